// dvadmin program put: the file's text becomes a program object's definition, which the
// program services compile; a second put replaces it; bad input changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "dvadmin_fixture.h"
#include "dvkernel.h"
#include "dvprezen.h"

namespace dvadmin {
namespace {

class ProgramPut : public Dvadmin {
 protected:
  // The definition of program `name` of application Web, or "<none>".
  std::string Definition(const std::string& name) {
    alignas(8) static unsigned char block[DV_CONNECTION_BLOCK_SIZE];
    EXPECT_EQ(ConnectionInit(block), 0);
    EXPECT_EQ(ServerConnect(block, server_.c_str(), -1), 0);
    EXPECT_EQ(ApplicationSelect(block, "Web", 0), 0);
    std::string text = "<none>";
    DvNumber number;
    if (ObjectFind(block, name.c_str(), kDvCategoryProgram, &number) == 0) {
      if (char* stored = DefinitionLoad(block, number, kDvCategoryProgram)) {
        text = stored;
        KernelFree(stored);
      }
      // The program services compile what was stored.
      compiles_ = OpenProject(block, name.c_str());
      OpenProject(nullptr, "");
    }
    // Cleanup: the connection is finished with either way.
    (void)ServerDisconnect(block);
    return text;
  }
  int compiles_ = -1;
};

TEST_F(ProgramPut, StoresAndReplacesAProgramsText) {
  SetUpServer();
  const std::string source = "var Qty : Integer;\nprocedure RunProgram\n  Qty := 1\nend\n";
  std::string file = WriteFile("shop.prg", source);
  Result stored = Run({"program", "put", "$S", "Web", "shop", file});
  ASSERT_EQ(stored.code, 0) << stored.err;
  EXPECT_EQ(stored.out, "program shop stored (" + std::to_string(source.size()) + " bytes)\n");
  EXPECT_EQ(Definition("shop"), source);
  EXPECT_EQ(compiles_, 1);
  std::string other = WriteFile("other.prg", "var Broken : Whole;");
  ASSERT_EQ(Run({"program", "put", "$S", "Web", "SHOP", other}).code, 0);
  EXPECT_EQ(Definition("shop"), "var Broken : Whole;");
  EXPECT_EQ(compiles_, 0);
  // A program is no WWW object: the object list stays empty.
  EXPECT_EQ(Run({"object", "list", "$S", "Web"}).out, "");
}

TEST_F(ProgramPut, BadProgramInputGivesOneClearLineAndStoresNothing) {
  SetUpServer();
  std::string file = WriteFile("shop.prg", "var Qty : Integer;");
  std::string with_nul = WriteFile("zero-byte.prg", std::string("var A : Integer;\0", 17));
  struct Case {
    Arguments args;
    int code;
    const char* message;
  } cases[] = {
      {{"program", "put", "$S", "Web", "shop"}, 2, "program put takes"},
      {{"program", "put", "$S", "Nikde", "shop", file}, 1, "no application Nikde"},
      {{"program", "put", "$S", "Web", "shop", Path("missing.prg")}, 1, "cannot read"},
      {{"program", "put", "$S", "Web", "shop", with_nul}, 1, "holds a NUL byte"},
      {{"program", "put", "$S", "Web", "bad`name", file}, 1, "cannot create program"},
  };
  for (const Case& c : cases) {
    Result result = Run(c.args);
    EXPECT_EQ(result.code, c.code) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(Definition("shop"), "<none>");
  Result usage = Run({"program", "put"});
  EXPECT_NE(usage.err.find("program put SERVER APP NAME FILE"), std::string::npos);
}

}  // namespace
}  // namespace dvadmin
