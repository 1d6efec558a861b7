// Error numbers and texts: 0 after success, the 128 path of engine errors with the
// number in ErrorDetailGet, texts cut safely and never left undefined.
#include <cstring>

#include "conformance_fixture.h"
#include "sqlite3.h"

namespace dvtest {
namespace {

using Errors = KernelTest;

TEST_F(Errors, EngineErrorsAre128WithTheNumberInTheDetail) {
  void* c = owner_.handle();
  ASSERT_EQ(ConnectionParamSet(c, 0), 0);  // no wait for the busy file
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  DvNumber number;
  EXPECT_EQ(ObjectCreate(c, "blokováno", kDvCategoryWww, &number), 128);
  EXPECT_EQ(ErrorNumberGet(c), 128);
  int detail = ErrorDetailGet(c);
  EXPECT_EQ(detail, 1000 + SQLITE_BUSY);
  char text[255];
  ASSERT_EQ(ErrorTextGet(c, detail, text, sizeof(text)), 0);
  EXPECT_NE(std::strstr(text, "locked"), nullptr) << text;
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // Nothing was created, and the next operation succeeds and clears the error.
  EXPECT_EQ(ObjectFind(c, "blokováno", kDvCategoryWww, &number), 30);
  EXPECT_EQ(ObjectCreate(c, "blokováno", kDvCategoryWww, &number), 0);
  EXPECT_EQ(ErrorNumberGet(c), 0);
  EXPECT_EQ(ErrorDetailGet(c), 0);
}

TEST_F(Errors, TextsAreAlwaysDefinedAndCutAtCharacterBoundaries) {
  void* c = owner_.handle();
  char text[255];
  std::memset(text, 'x', sizeof(text));
  ASSERT_EQ(ErrorTextGet(c, 4242, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "");
  ASSERT_EQ(ErrorTextGet(nullptr, 149, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "no such user");
  DvNumber number;
  ASSERT_EQ(ObjectFind(c, "žluťoučký kůň", kDvCategoryWww, &number), 30);
  ASSERT_EQ(ErrorTextGet(c, 30, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "object not found: žluťoučký kůň");
  char small[20];
  ASSERT_EQ(ErrorTextGet(c, 30, small, sizeof(small)), 0);
  EXPECT_STREQ(small, "object not found: ");  // "ž" would not fit whole
  char one[1] = {'x'};
  ASSERT_EQ(ErrorTextGet(c, 30, one, 1), 0);
  EXPECT_EQ(one[0], '\0');
  EXPECT_NE(ErrorTextGet(c, 30, nullptr, 10), 0);
}

TEST_F(Errors, ErrorSetRecordsALibrarysFailureAsTheLastError) {
  void* c = owner_.handle();
  EXPECT_EQ(ErrorSet(c, 50, "data import, line 3: 'x' is no value"), 50);
  EXPECT_EQ(ErrorNumberGet(c), 50);
  EXPECT_EQ(ErrorDetailGet(c), 50);
  char text[255];
  ASSERT_EQ(ErrorTextGet(c, 50, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "data import, line 3: 'x' is no value");
  EXPECT_EQ(ErrorSet(c, 30, nullptr), 30);  // no text: the catalogue's
  ASSERT_EQ(ErrorTextGet(c, 30, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "object not found");
  // Numbers outside the range, and the engine's 128, are refused and change nothing.
  const int kRefused[] = {0, -1, 128, 0x10000};
  for (int number : kRefused) EXPECT_EQ(ErrorSet(c, number, "x"), 2) << number;
  EXPECT_EQ(ErrorNumberGet(c), 30);
  Block unprepared;
  EXPECT_EQ(ErrorSet(unprepared.handle(), 50, "x"), 4);
}

}  // namespace
}  // namespace dvtest
