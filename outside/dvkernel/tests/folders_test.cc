// Folders as the object server's browser reads them: the cached table of category 19 in
// index order, the index (the folder's number) kept while other folders come and go.
#include <string>

#include "conformance_fixture.h"

namespace dvtest {
namespace {

using Folders = KernelTest;

TEST_F(Folders, CachedTableInIndexOrderWithFreeIndexesUnnamed) {
  void* c = owner_.handle();
  DvNumber first = 0, second = 0, third = 0;
  ASSERT_EQ(ObjectCreate(c, "Zeta", kDvCategoryFolder, &first), 0);
  ASSERT_EQ(ObjectCreate(c, "Alfa", kDvCategoryFolder, &second), 0);
  ASSERT_EQ(ObjectCreate(c, "Mid", kDvCategoryFolder, &third), 0);
  uint16_t parent = first;
  ASSERT_EQ(AttributeWrite(c, 1, third, kDvObjColFolder, 0xFFFF, &parent), 0);
  ASSERT_EQ(RecordDelete(c, 1, second), 0);

  const DvObjectEntry* table = nullptr;
  ASSERT_EQ(ObjectCacheGet(c, kDvCategoryFolder, &table), 0);
  size_t count = 0;
  while (table[count].number != DV_NO_NUMBER) ++count;
  ASSERT_EQ(count, static_cast<size_t>(third) + 1);
  EXPECT_STREQ(table[0].name, "");
  EXPECT_STREQ(table[second].name, "");  // freed: no name, the others keep their places
  EXPECT_EQ(NameCompare(table[first].name, "Zeta"), 0);
  EXPECT_EQ(NameCompare(table[third].name, "Mid"), 0);
  EXPECT_EQ(table[third].folder, first);
  for (size_t i = 0; i < count; ++i) {
    if (table[i].name[0] != '\0') {
      EXPECT_EQ(table[i].number, i);
    }
  }
  // Other categories keep the order by name; getting them leaves the folders' table valid.
  const DvObjectEntry* views = nullptr;
  ASSERT_EQ(ObjectCacheGet(c, kDvCategoryView, &views), 0);
  EXPECT_EQ(NameCompare(table[first].name, "Zeta"), 0);
}

}  // namespace
}  // namespace dvtest
