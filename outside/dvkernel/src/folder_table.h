// The folder table of an application as ObjectCacheGet gives it for category 19: in index
// order, a folder's index being its object number, so that the index that objects keep in
// their folder column stays the same while folders come and go.
#pragma once

#include <vector>

#include "dvkernel.h"

namespace dv::kernel {

// The highest object number a folder may have: 0xFFFE and 0xFFFF mark the ".." row and
// "no folder" in the lists that show folders.
inline constexpr DvNumber kFolderIndexMax = 0xFFFD;

// Turns the folders of one application (any order) into the table: entry 0 stands for the
// top level, entry i is the folder numbered i, free indexes hold entries without a name
// (numbered 0). No end mark is added.
std::vector<DvObjectEntry> FolderIndexTable(const std::vector<DvObjectEntry>& folders);

}  // namespace dv::kernel
