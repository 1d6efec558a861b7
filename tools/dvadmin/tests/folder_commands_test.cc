// dvadmin's folders: created at the top level or inside another, with the parent's index in
// the folder column and its name in the definition; objects filed into them; bad input
// changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dvadmin_fixture.h"
#include "dvkernel.h"

namespace dvadmin {
namespace {

class FolderCommands : public Dvadmin {
 protected:
  void SetUp() override {
    Dvadmin::SetUp();
    SetUpServer();
  }
  void TearDown() override {
    (void)ServerDisconnect(block_);
    Dvadmin::TearDown();
  }

  // The folder column of object `name` of `category`, and for folders the parent's name
  // at offset 14 of the definition; -1 when there is no such object.
  int FolderOf(const char* name, int category, std::string* parent_name = nullptr) {
    if (!connected_) {
      EXPECT_EQ(ConnectionInit(block_), 0);
      EXPECT_EQ(ServerConnect(block_, server_.c_str(), -1), 0);
      EXPECT_EQ(ApplicationSelect(block_, "Web", 0), 0);
      connected_ = true;
    }
    DvNumber number;
    if (ObjectFind(block_, name, category, &number) != 0) return -1;
    uint16_t folder = 0;
    EXPECT_EQ(AttributeRead(block_, 1, number, kDvObjColFolder, 0xFFFF, &folder), 0);
    if (parent_name != nullptr) {
      char field[DV_NAME_BUFFER] = {};
      uint32_t read = 0;
      EXPECT_EQ(VarPartRead(block_, 1, number, kDvObjColDefinition, 0xFFFF, 14, 31, field, &read), 0);
      EXPECT_EQ(read, 31u);
      EXPECT_EQ(StoredNameConvert(field), 0);
      *parent_name = field;
    }
    return folder;
  }

  int Number(const char* name, int category) {
    DvNumber number = 0;
    EXPECT_EQ(ObjectFind(block_, name, category, &number), 0);
    return number;
  }

  alignas(8) unsigned char block_[DV_CONNECTION_BLOCK_SIZE] = {};
  bool connected_ = false;
};

TEST_F(FolderCommands, FoldersAndObjectsFiledInThem) {
  ASSERT_EQ(Run({"folder", "create", "$S", "Web", "Reports"}).code, 0);
  Result inner = Run({"folder", "create", "$S", "Web", "Yearly", "reports"});
  ASSERT_EQ(inner.code, 0) << inner.err;
  ASSERT_EQ(Run({"sql", "$S", "Web", "CREATE TABLE Items (id INTEGER)"}).code, 0);

  std::string parent;
  EXPECT_EQ(FolderOf("Reports", kDvCategoryFolder, &parent), 0);
  EXPECT_EQ(parent, ".");
  EXPECT_EQ(FolderOf("Yearly", kDvCategoryFolder, &parent), Number("Reports", kDvCategoryFolder));
  EXPECT_EQ(NameCompare(parent.c_str(), "Reports"), 0);
  EXPECT_EQ(inner.out, "folder Yearly created with index " +
                           std::to_string(Number("Yearly", kDvCategoryFolder)) + "\n");

  Result filed = Run({"folder", "put", "$S", "Web", "Yearly", "table", "items"});
  ASSERT_EQ(filed.code, 0) << filed.err;
  EXPECT_EQ(FolderOf("Items", kDvCategoryTable), Number("Yearly", kDvCategoryFolder));
  ASSERT_EQ(Run({"folder", "put", "$S", "Web", ".", "table", "Items"}).code, 0);
  EXPECT_EQ(FolderOf("Items", kDvCategoryTable), 0);
  // A folder moved to the top level takes "." as its parent's name.
  ASSERT_EQ(Run({"folder", "put", "$S", "Web", ".", "folder", "Yearly"}).code, 0);
  EXPECT_EQ(FolderOf("Yearly", kDvCategoryFolder, &parent), 0);
  EXPECT_EQ(parent, ".");
}

TEST_F(FolderCommands, BadInputChangesNothing) {
  ASSERT_EQ(Run({"folder", "create", "$S", "Web", "A"}).code, 0);
  ASSERT_EQ(Run({"folder", "create", "$S", "Web", "B", "A"}).code, 0);
  struct Case {
    Arguments args;
    int code;
  };
  const Case cases[] = {
      {{"folder", "create", "$S", "Web"}, 2},
      {{"folder", "create", "$S", "Web", "C", "Nosuch"}, 1},
      {{"folder", "create", "$S", "Web", "A"}, 1},  // the name is taken
      {{"folder", "create", "$S", "Nosuch", "C"}, 1},
      {{"folder", "put", "$S", "Web", "A", "picture", "B"}, 2},
      {{"folder", "put", "$S", "Web", "A", "table", "Nosuch"}, 1},
      {{"folder", "put", "$S", "Web", "Nosuch", "folder", "B"}, 1},
      {{"folder", "put", "$S", "Web", "A", "folder", "A"}, 1},  // into itself
      {{"folder", "put", "$S", "Web", "B", "folder", "A"}, 1},  // into its own sub-folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args).code, c.code) << c.args.back();
  }
  EXPECT_EQ(FolderOf("A", kDvCategoryFolder), 0);
  EXPECT_EQ(FolderOf("B", kDvCategoryFolder), Number("A", kDvCategoryFolder));
  EXPECT_EQ(FolderOf("C", kDvCategoryFolder), -1);
}

}  // namespace
}  // namespace dvadmin
