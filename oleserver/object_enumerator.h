// The objects of a category in a folder, as the browser lists them: from the kernel's
// cached object table (ObjectCacheGet), or, when the kernel has none, from a fresh list
// (ObjectListGet) copied onto the kernel heap and sorted by name.
#pragma once

#include <cstdint>

#include "dvkernel.h"
#include "oleserver/browser_prompts.h"

namespace dv::ole {

// A parent folder that matches every folder.
inline constexpr int kAnyFolder = -1;

// Where the enumerator takes its tables: the kernel, or a test's stand-in.
class ObjectTables {
 public:
  virtual ~ObjectTables() = default;
  virtual DvResult CacheGet(int category, const DvObjectEntry** table) = 0;
  virtual DvResult ListGet(int category, DvObjectEntry** list) = 0;
};

class KernelObjectTables : public ObjectTables {
 public:
  explicit KernelObjectTables(void* connection) : connection_(connection) {}
  DvResult CacheGet(int category, const DvObjectEntry** table) override;
  DvResult ListGet(int category, DvObjectEntry** list) override;

 private:
  void* connection_;
};

class ObjectEnumerator {
 public:
  // `table_filter`: the kernel context's table filter (only tables whose flags have bit 0).
  ObjectEnumerator(void* connection, ObjectTables& tables, BrowserPrompts& prompts,
                   bool table_filter = false);
  ~ObjectEnumerator() { Release(); }
  ObjectEnumerator(const ObjectEnumerator&) = delete;
  ObjectEnumerator& operator=(const ObjectEnumerator&) = delete;

  // The first entry of `category` in `parent_folder` (kAnyFolder: any), or null (also on a
  // failure, which is shown). The entries stay valid until Release or the next Start.
  const DvObjectEntry* Start(int category, int parent_folder);
  const DvObjectEntry* Next();
  // The folder index of the last entry of category 19: its place in the cached table,
  // which the kernel keeps in index order, or its number in a fetched list.
  uint16_t FolderIndex() const;
  // Frees a fetched list.
  void Release();

 private:
  bool Matches(const DvObjectEntry& entry, size_t at) const;

  void* connection_;
  ObjectTables& tables_;
  BrowserPrompts& prompts_;
  bool table_filter_;
  const DvObjectEntry* table_ = nullptr;
  DvObjectEntry* owned_ = nullptr;  // a fetched list on the kernel heap
  int category_ = 0;
  int parent_ = kAnyFolder;
  size_t at_ = 0;    // the next place to look at
  size_t last_ = 0;  // the place of the last entry returned
};

// True when neither a category of the browser nor a folder lies in `folder`.
bool IsFolderEmpty(ObjectEnumerator& enumerator, uint16_t folder);

}  // namespace dv::ole
