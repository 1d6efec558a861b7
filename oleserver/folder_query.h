// The folders of an application that is not the current one, read through the catalogue
// view OBJTAB: each folder's definition holds, at offset 14, the 31-byte name of its parent
// folder ("." for the application's top level).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "oleserver/browser_prompts.h"

namespace dv::ole {

// Where a folder's definition keeps its parent's name, and how long the name is.
inline constexpr uint32_t kParentNameOffset = 14;
inline constexpr uint32_t kParentNameLength = 31;
// The parent name of a top-level folder.
inline constexpr const char kTopFolderName[] = ".";

// The SELECT of the folders of `application`; its double quotes are doubled in the
// literal, so that no name ends it.
std::string FolderQueryText(std::string_view application);

struct FolderRecord {
  uint16_t record = 0;  // the cursor's record number: the index of the folder's items
  std::string name;     // in its display form
  std::string parent;   // the parent's stored name
};

// Opens the cursor of FolderQueryText (OpenFolderQuery) and reads its records. A record
// whose definition is too short for the parent's name is skipped. False on a failure
// (shown) and when the application has no folders.
bool ReadFolderRecords(void* connection, std::string_view application, BrowserPrompts& prompts,
                       std::vector<FolderRecord>* records);

struct FolderChild {
  uint16_t record;
  std::string name;
  bool has_children;  // another record names it as parent: the item gets a placeholder
  bool operator==(const FolderChild&) const = default;
};

// The records whose parent is `parent` (a folder item's text, or "." for the top level),
// compared without regard to case, in the records' order.
std::vector<FolderChild> FolderChildren(const std::vector<FolderRecord>& records,
                                        std::string_view parent);

}  // namespace dv::ole
