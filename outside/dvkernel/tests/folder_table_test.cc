// The folder table in index order: entry 0 the top level, a folder at its number, free
// indexes without a name, and numbers that lists reserve left out.
#include <gtest/gtest.h>

#include <cstring>

#include "../src/folder_table.h"

namespace dv::kernel {
namespace {

DvObjectEntry Folder(const char* name, DvNumber number, uint16_t parent) {
  DvObjectEntry entry{};
  std::strncpy(entry.name, name, DV_NAME_MAX);
  entry.number = number;
  entry.category = kDvCategoryFolder;
  entry.folder = parent;
  return entry;
}

TEST(FolderTableTest, FoldersSitAtTheirIndexes) {
  std::vector<DvObjectEntry> table =
      FolderIndexTable({Folder("b", 5, 0), Folder("a", 2, 5), Folder("x", 0xFFFE, 0)});
  ASSERT_EQ(table.size(), 6u);
  struct Case {
    size_t index;
    const char* name;
    DvNumber number;
    uint16_t parent;
  };
  const Case cases[] = {
      {0, "", 0, 0}, {1, "", 0, 0}, {2, "a", 2, 5}, {3, "", 0, 0}, {4, "", 0, 0}, {5, "b", 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(table[c.index].name, c.name) << c.index;
    EXPECT_EQ(table[c.index].number, c.number) << c.index;
    EXPECT_EQ(table[c.index].folder, c.parent) << c.index;
  }
  EXPECT_EQ(FolderIndexTable({}).size(), 1u);  // the top level alone
}

}  // namespace
}  // namespace dv::kernel
