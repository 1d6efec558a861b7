// The nodes of the wizard catalogue: groups with their level markers, wizards and kept
// configurations, in one null-terminated list that exists for one form wizard run.
#pragma once

#include "wizards/framework/wizard_limits.h"

namespace dv {

enum CatalogNodeKind : int {
  kCatalogWizard = 1,
  kCatalogGroup = 2,
  kCatalogEnd = 3,
  kCatalogBegin = 4,
  kCatalogSaved = 5,
};

class CatalogNode {
 public:
  explicit CatalogNode(int kind) : kind_(kind) {}
  virtual ~CatalogNode() = default;
  CatalogNode(const CatalogNode&) = delete;
  CatalogNode& operator=(const CatalogNode&) = delete;
  int kind() const { return kind_; }

 private:
  int kind_;
};

// The begin (kCatalogBegin) or the end (kCatalogEnd) of a group's children.
class CatalogLevelMarker : public CatalogNode {
 public:
  explicit CatalogLevelMarker(int kind) : CatalogNode(kind) {}
};

// A titled node: the title (at most 50 bytes) and a description (or none).
class WizardCatalogItem : public CatalogNode {
 public:
  WizardCatalogItem(int kind, const char* title, const char* description);
  ~WizardCatalogItem() override;
  const char* title() const { return title_; }
  const char* description() const { return description_; }  // null when none
  void SetTitle(const char* title);
  // False when the copy cannot be had (the node then has none).
  bool SetDescription(const char* description);

 private:
  char title_[kCatalogTitleMax + 1] = {};
  unsigned char flag_ = 0;
  char* description_ = nullptr;
};

class CatalogGroupItem : public WizardCatalogItem {
 public:
  CatalogGroupItem(const char* title, const char* description)
      : WizardCatalogItem(kCatalogGroup, title, description) {}
};

// A kept configuration: its name and description, and its index in the run's list.
class SavedConfigurationItem : public WizardCatalogItem {
 public:
  SavedConfigurationItem(const char* title, const char* description, int index)
      : WizardCatalogItem(kCatalogSaved, title, description), index_(index) {}
  int index() const { return index_; }
  void set_index(int index) { index_ = index; }

 private:
  int index_;
};

}  // namespace dv
