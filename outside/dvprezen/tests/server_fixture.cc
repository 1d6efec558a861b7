// The scratch server of the program services tests: created per test, registration and
// files removed at its end.
#include "server_fixture.h"

#include <cstdlib>
#include <cstring>

#include "dvprezen.h"

namespace dvtest {

void ServerTest::TearDown() {
  OpenProject(nullptr, "");  // no project outlives its connection
  ConnectedServerTest::TearDown();
}

DvNumber ServerTest::PutProgram(const char* name, const std::string& text) {
  DvNumber number = dv::scratch::StoreObject(connection(), name, kDvCategoryProgram, text, false);
  EXPECT_NE(number, DV_NO_NUMBER) << name;
  return number;
}

void ServerTest::Sql(const std::string& text) {
  uint32_t result = 0;
  ASSERT_EQ(SqlExecute(connection(), text.c_str(), &result), 0)
      << text << ": " << ErrorNumberGet(connection());
  // Cleanup: a cursor that does not close goes with its connection.
  if (DV_RESULT_IS_CURSOR(result)) (void)CursorClose(connection(), static_cast<DvNumber>(result));
}

std::string ServerTest::FirstText(const std::string& select) {
  DvNumber cursor = DV_NO_NUMBER;
  EXPECT_EQ(CursorOpen(connection(), select.c_str(), &cursor), 0) << select;
  uint32_t count = 0;
  EXPECT_EQ(RecordCountGet(connection(), cursor, &count), 0);
  std::string text = "<none>";
  if (count > 0) {
    char buffer[1024] = {};
    EXPECT_EQ(CursorAttributeRead(connection(), cursor, 0, 1, 0xFFFF, buffer, sizeof(buffer)), 0);
    text = buffer;
  }
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(connection(), cursor);
  return text;
}

int ServerTest::CountRows(const std::string& table) {
  DvNumber cursor = DV_NO_NUMBER;
  EXPECT_EQ(CursorOpen(connection(), ("SELECT * FROM " + table).c_str(), &cursor), 0);
  uint32_t count = 0;
  EXPECT_EQ(RecordCountGet(connection(), cursor, &count), 0);
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(connection(), cursor);
  return static_cast<int>(count);
}

std::string ServerTest::ScratchPath(const std::string& name) const {
  return scratch_.PathIn(name);
}

}  // namespace dvtest
