// The data display wizard's stored answers.
#include <gtest/gtest.h>

#include <string>

#include "wizards/data_display/output_settings.h"
#include "wizards/data_entry/tests/stream_checks.h"

namespace dv {
namespace {

// Checks that the wizard's settings survive saving and loading, and that the display list follows
// the column check list. The first test saves filled settings, loads them back, and then damages
// the saved bytes to see that Load refuses them. The second works on a bare display list, where a
// record belongs to a column of the same name and type.
TEST(OutputSettingsTest, RoundTripTruncationsAndKinds) {
  OutputSettings s;
  s.source_name = "lidé";
  s.source_kind = kSourceTable;
  s.paging = -20;
  s.columns = {WizardColumn("jméno", 7, 30, 30), WizardColumn("věk", 4, 0, 0)};
  s.display.emplace_back(s.columns[1], true);
  s.display.back().query_field = kQueryFieldOn;
  s.white_background = 1;
  OutputSettings back;
  testing_support::ExpectRoundTripAndTruncationsFail(s, back);
  EXPECT_EQ(back.display[0].query_field, kQueryFieldOn);
  ConfigWriter out;
  s.Save(out);
  // The nearest values on either side of the accepted kinds 0 to 3.
  for (int kind : {-1, 4}) {
    std::string bad = out.bytes();
    // The name is stored first with a one-byte terminator, and the kind follows as four bytes,
    // lowest first. The é takes two bytes in UTF-8, so the name has 5 bytes and the kind starts at
    // 6.
    size_t at = std::string("lidé").size() + 1;
    bad[at] = static_cast<char>(kind);
    bad[at + 1] = bad[at + 2] = bad[at + 3] = static_cast<char>(kind < 0 ? 0xFF : 0);
    ConfigReader bad_in(bad);
    EXPECT_FALSE(back.Load(bad_in)) << kind;
  }
}

TEST(OutputSettingsTest, DisplayListFollowsTheCheckedColumns) {
  std::vector<FWO_selcol> display;
  WizardColumn a("a", 1, 0, 0), b("b", 5, 0, 0);
  SetOutputColumnSelected(display, a, true, true);
  SetOutputColumnSelected(display, b, true, false);
  ASSERT_EQ(display.size(), 2u);
  EXPECT_EQ(display[0].query_field, kQueryFieldNone);  // Boolean
  EXPECT_EQ(display[1].query_field, kQueryFieldNone);  // from a query
  EXPECT_EQ(display[1].format, -3);
  // A format other than the default -3, so that checking the column again shows whether its record
  // was kept or made anew.
  display[1].format = 7;
  SetOutputColumnSelected(display, b, true, true);
  EXPECT_EQ(display[1].format, 7);
  SetOutputColumnSelected(display, a, false, true);
  ASSERT_EQ(display.size(), 1u);
  // The same name with type 6 instead of 5 is another column, so the record goes.
  DropDisplayedWithoutColumn(display, {WizardColumn("b", 6, 0, 0)});
  EXPECT_TRUE(display.empty());
}

}  // namespace
}  // namespace dv
