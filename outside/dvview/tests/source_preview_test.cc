// The served view object's picture content on a fixture server: a table's columns and
// first records, a cursor's through its stored query, a view's through the source its
// definition holds; a damaged view definition or a missing object fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/source_preview.h"
#include "outside/dvkernel/testing/connected_server.h"

namespace dvview {
namespace {

// Runs ReadSourcePreview against a scratch server that holds a table of ten records and a stored
// query over it. Source builds the description to read, with kind 0 for a table, 2 for a view and
// 3 for a cursor. View stores raw bytes as a view's definition, so a test can supply either an
// encoded source or damaged data. Each test starts from the objects that SetUp makes, and adds its
// own views.
class SourcePreviewTest : public dv::scratch::ConnectedServerTest {
 protected:
  SourcePreviewTest() : ConnectedServerTest("preview", "Shop") {}

  void SetUp() override {
    ConnectedServerTest::SetUp();
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), "CREATE TABLE Items (id INTEGER, name CHAR(20))", &result), 0);
    for (int i = 1; i <= 10; ++i) {
      std::string insert = "INSERT INTO Items VALUES (" + std::to_string(i) + ", 'item " +
                           std::to_string(i) + "')";
      ASSERT_EQ(SqlExecute(connection(), insert.c_str(), &result), 0);
    }
    ASSERT_NE(dv::scratch::StoreObject(connection(), "Late", 3,
                                       "SELECT name FROM Items WHERE id > 8", false),
              DV_NO_NUMBER);
  }

  // A view whose definition is `bytes`.
  void View(const char* name, const std::vector<uint8_t>& bytes) {
    DvNumber number = 0;
    ASSERT_EQ(ObjectCreate(connection(), name, 2, &number), 0);
    // With empty bytes the view object exists but has no definition written, which is the "Empty"
    // case below.
    if (!bytes.empty()) {
      ASSERT_EQ(VarPartWrite(connection(), 1, number, 6, 0xFFFF, 0,
                             static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
    }
  }

  ViewSource Source(const char* object, int kind) { return {server_, "Shop", object, kind, 2}; }
};

TEST_F(SourcePreviewTest, TableCursorAndView) {
  SourcePreview preview;
  // The table was created as "Items", so this also needs the name to match regardless of case.
  ASSERT_EQ(ReadSourcePreview(connection(), Source("items", 0), &preview), 0);
  EXPECT_EQ(preview.columns.size(), 2u);
  // Ten records are stored, so this can hold only while kPreviewRecordsMax is at most ten.
  ASSERT_EQ(preview.rows.size(), static_cast<size_t>(kPreviewRecordsMax));
  EXPECT_EQ(preview.rows[0], (std::vector<std::string>{"1", "item 1"}));

  ASSERT_EQ(ReadSourcePreview(connection(), Source("Late", 3), &preview), 0);
  ASSERT_EQ(preview.columns.size(), 1u);
  // The query keeps id > 8, so of ids 1 to 10 only 9 and 10 remain.
  EXPECT_EQ(preview.rows, (std::vector<std::vector<std::string>>{{"item 9"}, {"item 10"}}));

  // The definition is the encoded cursor source, so reading the view must go on to "Late" and
  // return its two records.
  View("Orders", EncodeSource(Source("Late", 3)));
  ASSERT_EQ(ReadSourcePreview(connection(), Source("Orders", 2), &preview), 0);
  EXPECT_EQ(preview.rows.size(), 2u);
}

TEST_F(SourcePreviewTest, FailuresLeaveNothing) {
  View("Empty", {});
  View("Garbage", {'x', 'y', 'z'});
  View("Loop", EncodeSource(Source("Garbage", 2)));  // a view of a view is refused
  struct Case {
    ViewSource source;
    int error;
  };
  const Case cases[] = {
      {Source("Empty", 2), 30},
      {Source("Garbage", 2), 30},
      {Source("Loop", 2), 30},
      {Source("Nosuch", 0), 31},
      {Source("Nosuch", 3), 30},
      {{server_, "Noapp", "Items", 0, 2}, 150},
  };
  for (const Case& c : cases) {
    SourcePreview preview;
    // Filled beforehand so that the checks below prove a failed read clears the caller's preview
    // instead of leaving old content in it.
    preview.columns = {"stale"};
    EXPECT_EQ(ReadSourcePreview(connection(), c.source, &preview), c.error) << c.source.object;
    EXPECT_TRUE(preview.columns.empty());
    EXPECT_TRUE(preview.rows.empty());
  }
}

}  // namespace
}  // namespace dvview
