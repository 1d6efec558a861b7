// The data entry wizard's stored answers: a round trip, and streams that must not load.
#include <gtest/gtest.h>

#include <string>

#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/input_settings.h"
#include "wizards/data_entry/tests/stream_checks.h"

namespace dv {
namespace {

// Saves a filled settings record and loads it back, then feeds Load streams written by hand to see
// which counts and layouts it refuses. Sample supplies the filled record, with the key column
// id000 listed among the columns but given no field.
InputSettings Sample() {
  InputSettings s;
  s.table_name = "zboží";
  s.columns = {WizardColumn("id000", 4, 0, 0), WizardColumn("název", 7, 40, 40),
               WizardColumn("zaplaceno", 1, 0, 0)};
  s.fields.push_back(NewFormField(s.columns[1], s.fields));
  s.fields.push_back(NewFormField(s.columns[2], s.fields));
  s.fields[0].element_kind = kElementRadio;
  s.fields[0].possible_values.push_back(std::make_unique<controlvalue>("a", "a", 1));
  s.another_record = 1;
  s.layout = 1;
  s.title = "Nové zboží";
  s.show_inserted = 1;
  s.key_column = "id000";
  s.sequence_name = "zbozi_seq";
  return s;
}

TEST(InputSettingsTest, RoundTripAndEveryTruncationFails) {
  CreateInputMaskTable();
  InputSettings back;
  testing_support::ExpectRoundTripAndTruncationsFail(Sample(), back);
  // Sample sets no kind for this field, so the check box is what NewFormField chose for the type 1
  // column, carried through the stream.
  EXPECT_EQ(back.fields[1].element_kind, kElementCheckBox);
  EXPECT_EQ(back.fields[0].possible_values.size(), 1u);
  ReleaseInputMaskTable();
}

TEST(InputSettingsTest, CountsAndLayoutAreChecked) {
  struct Row {
    int columns, fields, layout;
    bool loads;
  };
  for (Row row : {Row{0, 0, 1, true}, Row{1000, 0, 0, false}, Row{-1, 0, 0, false},
                  Row{0, 0x40000000, 0, false}, Row{0, 0, 2, false}, Row{0, 0, -1, false}}) {
    // The stream holds counts but no column or field records, so only rows with both counts 0 are
    // complete. Among those the layout alone decides: 1 loads, 2 and -1 do not.
    ConfigWriter out;
    out.WriteString("t");
    out.WriteInt(row.columns);
    out.WriteInt(row.fields);
    for (int value : {0, row.layout}) out.WriteInt(value);
    out.WriteString("");
    out.WriteInt(0);
    out.WriteString("");
    out.WriteString("");
    InputSettings back;
    ConfigReader in(out.bytes());
    EXPECT_EQ(back.Load(in), row.loads) << row.columns << " " << row.fields << " " << row.layout;
  }
}

}  // namespace
}  // namespace dv
