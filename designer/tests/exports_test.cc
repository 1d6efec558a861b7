// Tests of dvcedit's exports as the development environment calls them, through the shared
// library over the SQLite kernel: versions, the classification table of
// get_www_object_type, loading and saving, the referenced objects, and the connector object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/www_object_kind.h"
#include "designer/exports.h"
#include "designer/www_object_editor.h"
#include "dvkernel.h"
#include "kernel_fixture.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

std::string TakeProcessText(char* text) {
  if (text == nullptr) return "<null>";
  std::string copy(text);
#if defined(_WIN32)
  HeapFree(GetProcessHeap(), 0, text);
#else
  std::free(text);
#endif
  return copy;
}

class ExportsTest : public dvtest::KernelFixture {};

TEST_F(ExportsTest, Versions) {
  EXPECT_EQ(GetDllVersion(), 0x20000u);
  EXPECT_EQ(get_dvcedit_version(), 0x70000u);
  EXPECT_NE(get_dvcedit_hinstance(), nullptr);
  ShutdownSQLServer();
#if !defined(_WIN32)
  // Without windows the new object dialog answers cancelled: no kind, and a new object is
  // done with. (The Windows library shows the dialog: dvcedit_windows_test drives it.)
  EXPECT_EQ(get_new_www_object_type(nullptr), -1);
  EXPECT_EQ(modify_www_object(connection(), -1, nullptr, 0), 1);
  // An object that does not exist cannot be edited (Windows shows why in a message box,
  // which dvcedit_windows_test answers).
  EXPECT_EQ(modify_www_object(connection(), 999, nullptr, 1), 0);
#endif
}

TEST_F(ExportsTest, ClassificationTable) {
  const struct {
    const char* text;
    int kind;
  } cases[] = {
      {"[submit]\r\nSubmitName=go\r\n", 2},
      {"  \r\n[DVCList]\r\na=b\r\n", 2},
      {"// a comment\r\n", 1},
      {"; a comment\r\n", 1},
      {"\t\r\nSQLStatement: s\r\n", 1},
      {"template: main", 1},
      {"ERRORTEMPLATE: x", 1},
      {"#repeat var=a\r\n#endrepeat\r\n", 1},
      {"#if a\r\n#endif\r\n", 1},
      {"Error page, written by hand", 1},  // only the prefix counts
      {"Set-cookie: a = 'b'", 1},
      {"HTTPHeader: 'X: y'", 1},
      {"GetVariable: a:=`b`\r\n", 0},
      {"Start_transaction;\r\n", 0},
      {"<html><body>x</body></html>", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    std::string name = "c" + std::to_string(&c - cases);
    DvNumber number = PutObject(name.c_str(), c.text);
    EXPECT_EQ(get_www_object_type(connection(), static_cast<int16_t>(number)), c.kind) << c.text;
    EXPECT_EQ(GetWWWObjectType(nullptr, connection(), name.c_str()), c.kind) << c.text;
  }
  // A text of 13 characters without a header is a template even when it begins with a
  // keyword; the same text behind a header is long enough to count.
  DvNumber bare = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), "short", kDvCategoryWww, &bare), 0);
  const char shorter[] = "Template: abc";
  ASSERT_EQ(
      VarPartWrite(connection(), 1, bare, kDvObjColDefinition, 0xFFFF, 0, sizeof(shorter), shorter),
      0);
  EXPECT_EQ(get_www_object_type(connection(), static_cast<int16_t>(bare)), 0);
  DvNumber headed = PutObject("headed", shorter);
  EXPECT_EQ(get_www_object_type(connection(), static_cast<int16_t>(headed)), 1);
  EXPECT_EQ(get_www_object_type(connection(), 999), -1);
  EXPECT_EQ(GetWWWObjectType(nullptr, connection(), "missing"), -1);
}

TEST_F(ExportsTest, SaveAndLoadThroughTheLibrary) {
  char name[32] = "Welcome";
  char header[47] = {};
  const char* page = "<html><%dvc%>\r\nTemplate: `Next`.htd\r\n<%/dvc%></html>";
  ASSERT_EQ(SaveWWWObject(nullptr, connection(), name, header, page), 1);
  EXPECT_EQ(ExistsWWWObject(connection(), "WELCOME"), 1);
  EXPECT_EQ(ExistsWWWObject(connection(), "Next"), 0);
  char loaded[47] = {};
  char* text = nullptr;
  ASSERT_EQ(LoadWWWObject(nullptr, connection(), "welcome", loaded, &text), 1);
  EXPECT_EQ(TakeProcessText(text), page);
  EXPECT_EQ(std::strncmp(loaded, "<!--DVH1 c=", 11), 0);
  DvNumber number = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(connection(), "Welcome", kDvCategoryWww, &number), 0);
  EXPECT_EQ(dv::WwwObjectKindFromFlags(Flags(number)), dv::WwwObjectKind::kTemplate);
  // A new connector is stored with its kind bits, so dvcgi runs it as a connector.
  char connector_name[32] = "Next";
  char new_header[47] = {};
  ASSERT_EQ(SaveWWWObject(nullptr, connection(), connector_name, new_header,
                          "SQLStatement: s\r\n+ SELECT 1\r\n"),
            1);
  ASSERT_EQ(ObjectFind(connection(), "Next", kDvCategoryWww, &number), 0);
  EXPECT_EQ(dv::WwwObjectKindFromFlags(Flags(number)), dv::WwwObjectKind::kConnector);
#if !defined(_WIN32)
  // Without a name the environment is asked; the stand-in cancels and nothing is stored.
  // (Windows reports it in a message box: dvcedit_windows_test answers it.)
  char empty[32] = "";
  EXPECT_EQ(SaveWWWObject(nullptr, connection(), empty, new_header, "x"), 0);
#endif
  EXPECT_EQ(LoadWWWObject(nullptr, connection(), "missing", loaded, &text), 0);
}

TEST_F(ExportsTest, ReferencedObjects) {
  DvNumber target = PutObject("Target", "<html></html>");
  DvNumber connector = PutObject("Conn", "Template: `Target`.htd\r\n");
  dv::ChildWwwObject* list = nullptr;
  ASSERT_EQ(get_child_www_objects(connection(), static_cast<int16_t>(connector), 0x11, &list), 1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(list);
  EXPECT_EQ(bytes[0] | bytes[1] << 8, target);
  EXPECT_EQ(bytes[2], 1);
  EXPECT_EQ(bytes[6] | bytes[7] << 8, 0xFFFF);    // the error template: none
  EXPECT_EQ(bytes[12] | bytes[13] << 8, 0xFFFF);  // the end mark
  EXPECT_EQ(bytes[14] | bytes[15] | bytes[16] | bytes[17], 0);
  destroy_child_www_objects(list);
  destroy_child_www_objects(nullptr);
  EXPECT_EQ(get_child_www_objects(connection(), static_cast<int16_t>(connector), 3, &list), 0);
}

TEST_F(ExportsTest, ConnectorObject) {
  dv::WwwObjectEditor* editor = Create_DVCEdit();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetState(), 4);
  ASSERT_EQ(editor->Load(connection(), nullptr, nullptr, "x", "Commit;\r\n", 1), 1);
  EXPECT_EQ(TakeProcessText(editor->WriteText()), "Commit;\r\n");
  EXPECT_EQ(editor->GetTypeOfExpression(nullptr, nullptr, "1 < 2"), 2);
  Destroy_DVCEdit(editor);
  Destroy_DVCEdit(nullptr);
}

}  // namespace
