// The folder table of an application in index order.
#include "folder_table.h"

namespace dv::kernel {

std::vector<DvObjectEntry> FolderIndexTable(const std::vector<DvObjectEntry>& folders) {
  DvNumber highest = 0;
  for (const DvObjectEntry& folder : folders) {
    if (folder.number <= kFolderIndexMax && folder.number > highest) highest = folder.number;
  }
  std::vector<DvObjectEntry> table(static_cast<size_t>(highest) + 1);
  for (DvObjectEntry& free_entry : table) {
    free_entry.number = 0;
    free_entry.category = kDvCategoryFolder;
  }
  for (const DvObjectEntry& folder : folders) {
    if (folder.number == 0 || folder.number > kFolderIndexMax) continue;
    table[folder.number] = folder;
  }
  return table;
}

}  // namespace dv::kernel
