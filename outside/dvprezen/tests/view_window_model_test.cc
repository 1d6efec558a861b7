// The served object's view window: the source record it reads, the lines it shows, the
// buttons and their answers.
#include "view_window_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvprezen_frame.h"

namespace dvprezen {
namespace {

// The tests build source records byte by byte, pass them to ReadViewSourceRecord and check the
// lines that DescribeViewSource makes of them; the button answers are tested apart from any
// record. A record is the letters DVVS, a version, a kind and a mode byte, then the server,
// application and object names, each behind one length byte, so {"S", "A", "T"} gives 7 + 3 * 2 =
// 13 bytes. Record checks nothing, which lets the same helper build records that must be refused.
std::vector<uint8_t> Record(int kind, int mode, const std::vector<std::string>& names) {
  std::vector<uint8_t> bytes = {'D', 'V', 'V', 'S', kViewSourceVersion, static_cast<uint8_t>(kind),
                                static_cast<uint8_t>(mode)};
  for (const std::string& name : names) {
    bytes.push_back(static_cast<uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  return bytes;
}

TEST(ViewWindowModelTest, ReadsAWholeRecordAndDescribesIt) {
  std::vector<uint8_t> bytes = Record(2, 2, {"Sklad", "Obchod", "Přehled"});
  ViewSourceRecord record;
  ASSERT_TRUE(ReadViewSourceRecord(bytes.data(), bytes.size(), &record));
  EXPECT_EQ(record.server, "Sklad");
  EXPECT_EQ(record.application, "Obchod");
  EXPECT_EQ(record.object, "Přehled");
  EXPECT_EQ(DescribeViewSource(record),
            (std::vector<std::string>{"Server: Sklad", "Aplikace: Obchod", "Pohled: Přehled",
                                      "Zdroj dat: kopie objektu"}));
  // The longest name still accepted; the next test refuses one byte more.
  bytes = Record(0, 1, {"S", "A", std::string(kViewSourceNameMax, 'x')});
  ASSERT_TRUE(ReadViewSourceRecord(bytes.data(), bytes.size(), &record));
  EXPECT_EQ(DescribeViewSource(record)[2], "Tabulka: " + std::string(kViewSourceNameMax, 'x'));
  EXPECT_EQ(DescribeViewSource(record)[3], "Zdroj dat: odkaz na objekt");
  bytes = Record(3, 0, {"S", "A", "K"});
  ASSERT_TRUE(ReadViewSourceRecord(bytes.data(), bytes.size(), &record));
  EXPECT_EQ(DescribeViewSource(record)[2], "Kurzor: K");
  EXPECT_EQ(DescribeViewSource(record)[3], "Zdroj dat: nový pohled");
}

TEST(ViewWindowModelTest, RefusesDamagedRecordsAndKeepsTheOldOne) {
  std::vector<uint8_t> good = Record(0, 2, {"S", "A", "T"});
  std::vector<uint8_t> wrong_magic = good;
  wrong_magic[0] = 'X';
  std::vector<uint8_t> wrong_version = good;
  wrong_version[4] = 2;
  std::vector<uint8_t> trailing = good;
  trailing.push_back('!');
  // Drops the T but keeps its length byte, which then promises one byte that is not there.
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  std::vector<uint8_t> length_past_end = good;
  // The byte before the final T is its length; 5 claims five bytes where one is left.
  length_past_end[length_past_end.size() - 2] = 5;
  const std::vector<uint8_t> cases[] = {
      {},
      {'D', 'V', 'V'},
      wrong_magic,
      wrong_version,
      trailing,
      cut,
      length_past_end,
      Record(1, 2, {"S", "A", "T"}),                                // no such kind
      Record(0, 3, {"S", "A", "T"}),                                // no such mode
      Record(0, 2, {"S", "A"}),                                     // no object
      Record(0, 2, {"S", "", "T"}),                                 // an empty name
      Record(0, 2, {"S", "A", std::string(kViewSourceNameMax + 1, 'x')}),
      Record(0, 2, {"S", "A\nB", "T"}),                             // a control character
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ViewSourceRecord record;
    // A marker: the output may be filled only once the whole record has passed, even if the damage
    // lies behind the server name.
    record.server = "kept";
    EXPECT_FALSE(ReadViewSourceRecord(cases[i].data(), cases[i].size(), &record)) << i;
    EXPECT_EQ(record.server, "kept") << i;
  }
  ViewSourceRecord record;
  // A null pointer is refused whatever length comes with it.
  EXPECT_FALSE(ReadViewSourceRecord(nullptr, 10, &record));
}

TEST(ViewWindowModelTest, ButtonsAnswerAndBackOnlyWhereOffered) {
  EXPECT_TRUE(ViewWindowOffersBack(DVPREZEN_VIEW_FROM_BROWSER));
  EXPECT_FALSE(ViewWindowOffersBack(2));  // the view control's activation
  EXPECT_FALSE(ViewWindowOffersBack(0));
  struct Case {
    ViewWindowButton button;
    bool back_offered;
    int answer;
  };
  // Closing the window counts as cancelling. Back depends on the offer: without one it answers -1,
  // which is no result for the caller.
  const Case cases[] = {
      {ViewWindowButton::kOk, true, DVPREZEN_VIEW_ACCEPTED},
      {ViewWindowButton::kOk, false, DVPREZEN_VIEW_ACCEPTED},
      {ViewWindowButton::kCancel, true, DVPREZEN_VIEW_CANCELLED},
      {ViewWindowButton::kClose, false, DVPREZEN_VIEW_CANCELLED},
      {ViewWindowButton::kBack, true, DVPREZEN_VIEW_BACK},
      {ViewWindowButton::kBack, false, -1},  // stays open
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewWindowAnswer(c.button, c.back_offered), c.answer)
        << static_cast<int>(c.button) << " " << c.back_offered;
  }
}

}  // namespace
}  // namespace dvprezen
