// Display formats both ways, the paging answers and the displayed column's record.
#include <gtest/gtest.h>

#include <string>

#include "wizards/data_display/column_format.h"
#include "wizards/data_display/fwo_selcol.h"
#include "wizards/data_display/listing_messages.h"
#include "wizards/data_display/paging.h"

namespace dv {
namespace {

// Tables of cases run through the format, paging and column record functions, which need no kernel
// connection here. A dialog answer becomes a code, and that same code is then shown as an entry, a
// text and a suffix, so an error in either direction breaks the round trip. Output variables start
// at values that no case expects, which shows whether a call wrote to them. The record test saves
// one column and loads it again, both whole and damaged.
TEST(ColumnFormatTest, EntriesToCodesAndBack) {
  struct Row {
    int type, entry;
    const char* digits;
    int code;
    const char* shown;
    const char* suffix;
  };
  // Types 5 and 6 pack the entry and its digits into one number. Entry 3 stores the digits as they
  // are, entry 4 negates them and entry 2 adds 100, so 3 digits give 103. Two digits of entry 2
  // are the exception and give -102, next to the codes -100 and -101 of the entries without
  // digits.
  const Row rows[] = {
      {5, 0, "", -100, "123,-", ";-100"},
      {6, 1, "", -101, "123.00", ";-101"},
      {5, 2, "2", -102, "účetní .2", ";-102"},
      {5, 2, "3", 103, "účetní .3", ";103"},
      {6, 3, "7", 7, "semilogaritmický .7", ";7"},
      {6, 3, "99", 99, "semilogaritmický .99", ";99"},
      {5, 4, "2", -2, "desetinný .2", ";-2"},
      {6, 4, "99", -99, "desetinný .99", ";-99"},
      {7, 0, "", 0, "normální", ""},
      {8, 1, "", 1, "s odřádkováním", ";nl2br"},
      {9, 2, "", 2, "bez diakritiky", ";ascii"},
      {20, 3, "", 3, "s odřádkováním a bez diakritiky", ";nl2br+ascii"},
      {11, 5, "", 5, nullptr, ";5"},
      {12, 3, "", 3, nullptr, ";3"},
      {13, 17, "", 17, nullptr, ";17"},
  };
  for (const Row& row : rows) {
    int code = 12345;
    DialogAnswer taken = TakeFormatSetting(row.type, row.entry, row.digits, &code);
    ASSERT_TRUE(taken.ok) << row.type << " " << taken.message;
    EXPECT_EQ(code, row.code) << row.type << " " << row.entry;
    FormatSetting shown = ShowFormatSetting(row.type, code);
    EXPECT_EQ(shown.entry, row.entry) << row.code;
    // An entry without digits must report -1, so an empty digits text in the row stands for -1
    // here.
    EXPECT_EQ(shown.digits, *row.digits ? std::stoi(row.digits) : -1) << row.code;
    // A null text leaves the description of the date and time rows unchecked, while their suffix
    // is still compared.
    if (row.shown != nullptr) {
      EXPECT_EQ(DescribeFormat(row.type, code), row.shown) << row.code;
    }
    EXPECT_EQ(FormatSuffix(row.type, code), row.suffix) << row.code;
  }
}

// From 101 up, the part above 100 becomes the digits, so 250 shows 150 digits of entry 2, more
// than the dialog itself accepts. Code 100 still belongs to entry 3. Codes 0 and -103 both show
// entry 4 with 0 digits, and -3 is an ordinary code of that entry.
TEST(ColumnFormatTest, StoredCodesOutsideTheEntriesShowAsTheirNeighbours) {
  struct Row {
    int code, entry, digits;
  };
  // Codes that other versions stored: 100 digits of exponent form, long accounting forms,
  // and codes below the fixed forms.
  for (Row row : {Row{100, 3, 100}, Row{250, 2, 150}, Row{0, 4, 0}, Row{-103, 4, 0},
                  Row{-3, 4, 3}}) {
    FormatSetting shown = ShowFormatSetting(5, row.code);
    EXPECT_EQ(shown.entry, row.entry) << row.code;
    EXPECT_EQ(shown.digits, row.digits) << row.code;
  }
}

TEST(ColumnFormatTest, RefusalsOfTheFormatDialog) {
  struct Row {
    int type, entry;
    const char* digits;
    const char* message;
  };
  // The digits may run from 1 to 99, so 100 is the first refused as too many. A number too long
  // for an int counts as not a number instead. Entry 6 is one past the last of the six entries of
  // type 11.
  const Row rows[] = {
      {5, -1, "", kMsgChooseFormat},        {11, -1, "", kMsgChooseFormat},
      {11, 6, "", kMsgChooseFormat},        {5, 2, "", kMsgEnterDecimals},
      {5, 3, "0", kMsgDecimalsNotPositive}, {5, 4, "-2", kMsgDecimalsNotPositive},
      {5, 4, "2x", kMsgDecimalsNotNumber},  {5, 4, "100", kMsgDecimalsTooMany},
      {5, 3, "101", kMsgDecimalsTooMany},   {5, 2, "99999999999", kMsgDecimalsNotNumber},
  };
  for (const Row& row : rows) {
    int code = 77;
    DialogAnswer answer = TakeFormatSetting(row.type, row.entry, row.digits, &code);
    EXPECT_FALSE(answer.ok) << row.type << " " << row.digits;
    EXPECT_EQ(answer.message, row.message) << row.type << " " << row.digits;
    // A refused answer must leave the caller's code untouched.
    EXPECT_EQ(code, 77);
  }
  // Entry -1, refused above for types 5 and 11, is accepted here. Starting from 9 tells a reset to
  // 0 from a code left alone.
  int code = 9;
  ASSERT_TRUE(TakeFormatSetting(4, -1, "", &code).ok);
  EXPECT_EQ(code, 0);  // types without a format
  code = 9;
  ASSERT_TRUE(TakeFormatSetting(10, -1, "", &code).ok);
  EXPECT_EQ(code, 9);  // other types keep theirs
}

TEST(ColumnFormatTest, DefaultsEntriesAndKernelSamples) {
  // The default -3 is entry 4 with three digits in the coding of types 5 and 6.
  for (auto [type, code] : {std::pair{5, -3}, {6, -3}, {11, 1}, {12, 1}, {13, 5}, {7, 0}, {4, 0}}) {
    EXPECT_EQ(DefaultFormat(type), code) << type;
  }
  EXPECT_EQ(FormatEntries(4).size(), 0u);
  EXPECT_EQ(FormatEntries(5).size(), 5u);
  EXPECT_EQ(FormatEntries(20).size(), 4u);
  std::vector<std::string> dates = FormatEntries(11);
  ASSERT_EQ(dates.size(), 6u);
  EXPECT_EQ(dates[1], "27.12.1995");
  // The suffix is 10 characters long, and the size check demands some text in front of it.
  for (int kernel : {4, 5}) {
    EXPECT_GT(dates[kernel].size(), std::string(" (Windows)").size());
    EXPECT_EQ(dates[kernel].substr(dates[kernel].size() - 10), " (Windows)");
    EXPECT_EQ(DescribeFormat(11, kernel), dates[kernel]);
  }
  EXPECT_EQ(FormatEntries(12).size(), 4u);
  std::vector<std::string> stamps = FormatEntries(13);
  ASSERT_EQ(stamps.size(), 18u);
  for (int kernel : {2, 3, 8, 9, 14, 15}) {
    EXPECT_EQ(stamps[kernel].substr(stamps[kernel].size() - 10), " (Windows)") << kernel;
  }
  EXPECT_EQ(DescribeFormat(4, 0), "--nelze--");
}

TEST(PagingTest, AnswersAndRanges) {
  struct Row {
    PagingMode mode;
    const char* number;
    bool ok;
    int paging;
  };
  // The sign of the paging value carries the mode: pages are positive, a first count is negative
  // and 0 means all. The number is ignored for kAll, so even "garbage" passes. 2147483647 is the
  // largest int, and one more is refused.
  const Row rows[] = {
      {PagingMode::kAll, "garbage", true, 0},  {PagingMode::kPages, "10", true, 10},
      {PagingMode::kFirst, "20", true, -20},   {PagingMode::kPages, "0", false, 0},
      {PagingMode::kPages, "-5", false, 0},    {PagingMode::kPages, "", false, 0},
      {PagingMode::kFirst, "1x", false, 0},    {PagingMode::kFirst, "2147483648", false, 0},
      {PagingMode::kPages, "2147483647", true, 2147483647},
  };
  for (const Row& row : rows) {
    int paging = 0;
    DialogAnswer answer = ReadPaging(row.mode, row.number, &paging);
    EXPECT_EQ(answer.ok, row.ok) << row.number;
    if (row.ok) {
      EXPECT_EQ(paging, row.paging);
      EXPECT_EQ(ModeOfPaging(paging), row.mode);
      EXPECT_EQ(RecordsOfPaging(paging), row.paging < 0 ? -row.paging : row.paging);
    } else {
      // The message follows from the mode alone, whether the number was empty, malformed or out of
      // range.
      EXPECT_EQ(answer.message,
                row.mode == PagingMode::kPages ? kMsgEnterPageSize : kMsgEnterFirstCount);
    }
  }
}

TEST(FwoSelcolTest, QueryFieldsFormatsAndStream) {
  FWO_selcol money(WizardColumn("cena", 5, 0, 0), true);
  EXPECT_EQ(money.format, -3);
  EXPECT_EQ(money.query_field, kQueryFieldOff);
  FWO_selcol from_query(WizardColumn("cena", 5, 0, 0), false);
  EXPECT_EQ(from_query.query_field, kQueryFieldNone);
  // Type 1 gets no query field even with the flag that gave the type 5 column one.
  FWO_selcol flag(WizardColumn("ok", 1, 0, 0), true);
  EXPECT_EQ(flag.query_field, kQueryFieldNone);
  EXPECT_FALSE(flag.HasFormatDialog());
  EXPECT_TRUE(FWO_selcol(WizardColumn("n", 4, 0, 0), true).HasFormatDialog());

  // Both values differ from the ones the constructor sets, so the load has to bring them back from
  // the stream.
  money.query_field = kQueryFieldOn;
  money.format = 103;
  ConfigWriter out;
  money.Save(out);
  FWO_selcol back;
  ConfigReader in(out.bytes());
  ASSERT_TRUE(back.Load(in));
  EXPECT_EQ(back.name, "cena");
  EXPECT_EQ(back.format, 103);
  EXPECT_EQ(back.query_field, kQueryFieldOn);
  // Every shorter prefix of the stream must fail, down to the empty one.
  for (size_t n = 0; n < out.bytes().size(); ++n) {
    ConfigReader cut(std::string_view(out.bytes()).substr(0, n));
    EXPECT_FALSE(back.Load(cut)) << n;
  }
  // Offsets counted from the end do not depend on the length of the column's name.
  for (size_t at : {out.bytes().size() - 12, out.bytes().size() - 4}) {
    std::string bad = out.bytes();
    bad[at] = 2;  // a newer version, a query field of 2
    ConfigReader bad_in(bad);
    EXPECT_FALSE(back.Load(bad_in)) << at;
  }
  back.Clear();
  // Clear leaves format 0 and not the default -3 that the constructor picks for type 5.
  EXPECT_EQ(back.format, 0);
  EXPECT_EQ(back.query_field, kQueryFieldOff);
}

}  // namespace
}  // namespace dv
