// Form fields: new fields, copies, their stream layout, list texts, constants and the
// bindings of conditions.
#include <gtest/gtest.h>

#include <string>

#include "wizards/data_entry/config_stream.h"
#include "wizards/data_entry/field_constants.h"
#include "wizards/data_entry/form_fields.h"
#include "wizards/data_entry/fwi_selcol.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/tests/stream_checks.h"

namespace dv {
namespace {

// Checks the wizard's form fields with no kernel connection: how they are made from columns,
// copied, stored, loaded, described in the field list and bound to names in conditions. Most tests
// run a table of rows through the same few calls and compare the results. Tests under this fixture
// have the shared input mask table created before them and released after them, since a field
// refers to a mask by its index in that table. Tests declared with plain TEST run without the
// table and leave the mask index as the constructor set it.
class MaskTable : public ::testing::Test {
 protected:
  void SetUp() override { CreateInputMaskTable(); }
  void TearDown() override { ReleaseInputMaskTable(); }
};

// Sets the properties by hand after construction, so that a copy or a stored field that loses one
// of them differs visibly from the source. Mask index 0 needs the mask table, so callers run under
// the MaskTable fixture. The element name is left as the constructor derived it.
FWI_selcol FullField() {
  FWI_selcol field(WizardColumn("unit price", 7, 40, 254));
  field.password = 0;
  field.required = 1;
  field.condition = "this <> \"x\"";
  field.error_message = "Špatně";
  field.default_value = "abc";
  field.element_kind = kElementCombo;
  field.label = "Cena za kus";
  field.possible_values.push_back(std::make_unique<controlvalue>("jedna", "1"));
  field.possible_values.push_back(std::make_unique<controlvalue>("dvě", "2", 1));
  field.mask_index = 0;
  return field;
}

TEST(FwiSelcolTest, NewFieldsFromColumns) {
  // Type 1 alone brings the check box and its TRUE and FALSE texts; the type 4 column below gets
  // an edit box and an empty checked value.
  FWI_selcol flag(WizardColumn("paid", 1, 0, 0));
  EXPECT_EQ(flag.element_kind, kElementCheckBox);
  EXPECT_EQ(flag.checked_value, "TRUE");
  EXPECT_EQ(flag.unchecked_value, "FALSE");
  FWI_selcol price(WizardColumn("unit price", 4, 0, 0));
  EXPECT_EQ(price.element_kind, kElementEdit);
  // The space of the column name becomes an underscore in the element name, while the label keeps
  // the column name as it is.
  EXPECT_EQ(price.element_name, "unit_price");
  EXPECT_EQ(price.label, "unit price");
  EXPECT_EQ(price.checked_value, "");
  EXPECT_EQ(price.mask_index, -1);

  FormFieldList fields;
  // The new field is built before push_back adds it, so NewFormField sees just the earlier fields.
  // "name" collides with "Name" because case is ignored, and becomes "name_2"; "2name" collides
  // with nothing but gets an underscore in front of its leading digit.
  fields.push_back(NewFormField(WizardColumn("Name", 7, 0, 0), fields));
  fields.push_back(NewFormField(WizardColumn("name", 7, 0, 0), fields));
  fields.push_back(NewFormField(WizardColumn("2name", 7, 0, 0), fields));
  EXPECT_EQ(fields[1].element_name, "name_2");
  EXPECT_EQ(fields[2].element_name, "_2name");
  EXPECT_EQ(FindFieldByElementName(fields, "NAME_2"), 1);
  EXPECT_EQ(FindFieldByElementName(fields, "name_3"), -1);
}

TEST_F(MaskTable, CopiesAreDeepAndClearDropsEverything) {
  FWI_selcol field = FullField();
  FWI_selcol copy(field);
  // The text is changed through the source's pointer before its list is emptied. A copy that
  // shared the controlvalue objects would now read "changed", so this line tells a deep copy from
  // a copied list of pointers.
  field.possible_values[0]->text = "changed";
  field.possible_values.clear();
  ASSERT_EQ(copy.possible_values.size(), 2u);
  EXPECT_EQ(copy.possible_values[0]->text, "jedna");
  FWI_selcol assigned(WizardColumn("x", 2, 1, 1));
  assigned.Assign(copy);
  // Assigning a field to itself must leave its values in place; an Assign that emptied its own
  // list before copying would end with none instead of two.
  assigned.Assign(assigned);
  EXPECT_EQ(assigned.name, "unit price");
  EXPECT_EQ(assigned.possible_values.size(), 2u);
  copy.Clear();
  EXPECT_EQ(copy.possible_values.size(), 0u);
  // Clear resets what the user entered, such as the label, the required flag, the mask and the
  // values. What came from the column stays: the element name is still "unit_price" and the length
  // is still 40.
  EXPECT_EQ(copy.element_name, "unit_price");
  EXPECT_EQ(copy.label, "");
  EXPECT_EQ(copy.required, 0);
  EXPECT_EQ(copy.mask_index, -1);
  EXPECT_EQ(copy.max_length, 40);
}

TEST_F(MaskTable, StreamRoundTripAndEveryTruncationFails) {
  FWI_selcol back;
  testing_support::ExpectRoundTripAndTruncationsFail(FullField(), back);
  // The second value of FullField was built with its selected flag at 1, so the loaded field must
  // carry the flag and not just the right texts.
  EXPECT_EQ(back.possible_values[1]->selected, 1);
}

// A field stored by hand in the layout, with the parts a test changes given.
std::string StoredField(int version, int kind, int count, int mask, bool with_name) {
  ConfigWriter out;
  // The version goes in twice, here for the column part and again after the column's four numbers
  // for the field part. Both places get the same number, so a row with version 3 is too new in
  // both.
  out.WriteInt(version);
  out.WriteString("unit price");
  for (int value : {7, 40, 254, 0}) out.WriteInt(value);
  out.WriteInt(version);
  for (int value : {0, 1, 0}) out.WriteInt(value);
  // The third text is the default value, which the load test reads back as "abc". A shift in the
  // order of these writes would show up there.
  for (const char* text : {"", "", "abc"}) out.WriteString(text);
  out.WriteInt(kind);
  for (const char* text : {"Cena", "", ""}) out.WriteString(text);
  out.WriteInt(count);
  // At most one value is written, whatever the count says. Count 2 or 0x7FFFFFFF therefore
  // promises values that the bytes do not hold, and count -1 writes none at all.
  for (int i = 0; i < 1 && count > 0; ++i) {
    out.WriteInt(1);
    out.WriteString("jedna");
    out.WriteString("1");
    out.WriteInt(0);
  }
  out.WriteInt(mask);
  // Left out for version 1, whose layout ends with the mask. The loader then has to derive the
  // element name from the column, so "unit price" gives "unit_price".
  if (with_name) out.WriteString("cena_2");
  return out.bytes();
}

TEST_F(MaskTable, LoadChecksKindMaskCountAndVersion) {
  struct Row {
    int version, kind, count, mask;
    bool with_name;
    bool loads;
    const char* element_name;
  };
  // Each refused row differs from the first row in a single part, so its refusal points to that
  // part. The limits are tried from both sides: kind 4 loads while 5 and -1 do not, and masks 0
  // and -1 load while 1 and -2 do not.
  const Row rows[] = {
      {2, 1, 1, -1, true, true, "cena_2"},
      {1, 1, 1, -1, false, true, "unit_price"},  // version 1: the name from the column
      {2, 4, 1, 0, true, true, "cena_2"},
      {3, 1, 1, -1, true, false, ""},   // newer
      {0, 1, 1, -1, true, false, ""},
      {2, 5, 1, -1, true, false, ""},   // no such kind
      {2, -1, 1, -1, true, false, ""},
      {2, 1, 1, 1, true, false, ""},    // no such mask
      {2, 1, 1, -2, true, false, ""},
      {2, 1, -1, -1, true, false, ""},  // negative count
      {2, 1, 2, -1, true, false, ""},   // more values than stored
      {2, 1, 0x7FFFFFFF, -1, true, false, ""},
  };
  for (const Row& row : rows) {
    std::string bytes = StoredField(row.version, row.kind, row.count, row.mask, row.with_name);
    ConfigReader in(bytes);
    FWI_selcol field;
    EXPECT_EQ(field.Load(in), row.loads) << row.version << " " << row.kind << " " << row.count;
    // For a refused row just the return value counts; what Load leaves in the field after a
    // failure is not checked, so callers should not rely on it.
    if (row.loads) {
      EXPECT_EQ(field.element_name, row.element_name);
      EXPECT_EQ(field.possible_values.size(), 1u);
      EXPECT_EQ(field.default_value, "abc");
    }
  }
}

TEST_F(MaskTable, PropertyColumns) {
  struct Row {
    int type, kind;
    int required, password, max_length, mask;
    const char* default_value;
    const char* condition;
    const char* properties;
    const char* shown;
  };
  // In the properties text "+ " marks a required field, and each further part ends with a space.
  // The length appears for types 7 and 2, but not for the type 4 row although its length is 5. The
  // last column shows the condition or the mask for an edit box, but the name of the kind for
  // other kinds: the combo row has the condition "this>0" and still shows "combo".
  const Row rows[] = {
      {7, 0, 1, 1, 30, -1, "abc", "this<>\"\"", "+ def=abc maxlen=30 password ", "this<>\"\""},
      {7, 0, 0, 0, 0, 0, "", "", "", "Maska: E-mail"},
      {2, 0, 0, 0, 1, 0, "", "this=\"a\"", "maxlen=1 ", "this=\"a\""},
      {4, 0, 1, 0, 5, -1, "7", "this>0", "+ def=7 ", "this>0"},
      {13, 0, 0, 0, 0, -1, "", "", "", ""},
      {10, 0, 0, 0, 0, -1, "", "", "", "-- nelze zadat --"},
      {4, 1, 0, 0, 0, -1, "", "this>0", "", "combo"},
      {4, 2, 0, 0, 0, -1, "", "", "", "seznam"},
      {4, 3, 0, 0, 0, -1, "", "", "", "skupina přepínačů"},
      {1, 4, 0, 0, 0, -1, "", "", "", "označovací čtverec"},
  };
  for (const Row& row : rows) {
    FWI_selcol field(WizardColumn("c", row.type, 0, 0));
    // The kind chosen by the constructor is overwritten, so a row can pair a column type with a
    // kind that it would not get by default.
    field.element_kind = row.kind;
    field.required = row.required;
    field.password = row.password;
    field.max_length = row.max_length;
    field.mask_index = row.mask;
    field.default_value = row.default_value;
    field.condition = row.condition;
    FieldProperties shown = field.DescribeProperties();
    EXPECT_EQ(shown.properties, row.properties) << row.type;
    EXPECT_EQ(shown.condition, row.shown) << row.type;
  }
  FWI_selcol long_condition(WizardColumn("c", 7, 0, 0));
  // This condition is 107 bytes long: 6 before the x characters, 100 of them and the closing
  // quote. The shown text has to be cut to exactly kPropertyColumnMaxBytes.
  long_condition.condition = "this=\"" + std::string(100, 'x') + "\"";
  EXPECT_EQ(long_condition.DescribeProperties().condition.size(), kPropertyColumnMaxBytes);
}

TEST(FwiSelcolTest, KindWordsAndValueExpressions) {
  struct Row {
    int type, kind, values;
    const char* word;
    const char* expression;
  };
  // The word depends on the kind and, for kind 3, on the number of values: two give RADIO, one
  // gives SINGLE_VALUE_RADIO. The expression follows the column type instead: types 4 and 11 are
  // read from the variable "_tmp_e", types 7 and 2 straight from the element, and type 1 from its
  // checked state.
  const Row rows[] = {
      {7, 0, 0, "TEXT", "thisform.e.value"},
      {2, 1, 2, "SELECT", "thisform.e.value"},
      {4, 2, 2, "SELECT", "_tmp_e"},
      {11, 3, 2, "RADIO", "_tmp_e"},
      {7, 3, 1, "SINGLE_VALUE_RADIO", "thisform.e.value"},
      {1, 4, 0, "SINGLE_VALUE_CHECKBOX", "thisform.e.checked"},
  };
  for (const Row& row : rows) {
    FWI_selcol field(WizardColumn("e", row.type, 0, 0));
    field.element_kind = row.kind;
    for (int i = 0; i < row.values; ++i) {
      // The values may be identical because the rows depend on how many there are, not on what
      // they hold.
      field.possible_values.push_back(std::make_unique<controlvalue>("t", "v"));
    }
    std::string word, expression;
    field.WriteElementKind(word);
    field.WriteValueExpression(expression);
    EXPECT_EQ(word, row.word);
    EXPECT_EQ(expression, row.expression);
  }
}

TEST(FieldConstantsTest, QuotingStrippingAndTypeChecks) {
  struct Row {
    int type;
    const char* typed;
    const char* quoted;
    const char* stripped;
    bool constant;  // the quoted text is a constant of the type
  };
  // Types 7 and 20 take double quotes, type 2 single quotes, and the others none. Text already in
  // the quotes of its type is not quoted again, so "abc" typed with or without them gives the same
  // constant. Quotes of another type count as content: a double-quoted Y for type 2 becomes three
  // characters inside single quotes and is no longer a Char constant.
  const Row rows[] = {
      {7, "abc", "\"abc\"", "abc", true},
      {7, "\"abc\"", "\"abc\"", "abc", true},
      {20, "", "\"\"", "", true},
      {2, "Y", "'Y'", "Y", true},
      {2, "'Y'", "'Y'", "Y", true},
      {2, "\"Y\"", "'\"Y\"'", "\"Y\"", false},  // a Char constant is one character
      {2, "YN", "'YN'", "YN", false},
      {4, "abc", "abc", "abc", false},
      {4, "12", "12", "12", true},
      {4, "'12'", "'12'", "'12'", false},
      {6, "1.5", "1.5", "1.5", true},
      {6, "7", "7", "7", true},
      {1, "TRUE", "TRUE", "TRUE", true},
      {1, "1", "1", "1", false},
  };
  for (const Row& row : rows) {
    auto quoted = QuoteConstantForType(row.typed, row.type);
    // Must be an ASSERT, because the lines below dereference the optional, which is undefined when
    // it is empty.
    ASSERT_TRUE(quoted.has_value());
    EXPECT_EQ(*quoted, row.quoted) << row.typed;
    EXPECT_EQ(StripConstantQuotes(row.typed, row.type), row.stripped) << row.typed;
    EXPECT_EQ(IsConstantOfColumnType(row.type, *quoted), row.constant) << row.typed;
  }
}

TEST(FormFieldsTest, BindingsInLookupOrder) {
  FormFieldList fields;
  fields.push_back(NewFormField(WizardColumn("price", 4, 0, 0), fields));
  fields.push_back(NewFormField(WizardColumn("name", 7, 0, 0), fields));
  JsBindingArray bindings;
  ASSERT_TRUE(MakeConditionBindings(fields[0], fields, bindings));
  // The order is part of the contract: "this" first, then the five date and time names, then every
  // field in list order, which makes 1 + 5 + 2 = 8 here.
  const char* names[] = {"this", "today", "now", "current_date", "current_time",
                         "current_timestamp", "price", "name"};
  ASSERT_EQ(bindings.Count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(bindings.At(i)->name(), names[i]);
  // "this" stands for the field whose condition is being compiled. The price is type 4, so it is
  // read from its variable, while the type 7 name at the end is read from the form element.
  EXPECT_STREQ(bindings.At(0)->direct_text(), "_tmp_price");
  EXPECT_EQ(bindings.At(0)->value_type(), 2);
  EXPECT_STREQ(bindings.At(1)->constructor_text(), "new _fwDate_nowdate()");
  EXPECT_EQ(bindings.At(5)->value_type(), 7);
  EXPECT_STREQ(bindings.At(7)->direct_text(), "thisform.name.value");
}

TEST(FormFieldsTest, CheckedColumnsJoinAtTheEndAndANewTableDropsTheRest) {
  FormFieldList fields;
  WizardColumn a("a", 7, 0, 0), b("b", 4, 0, 0), b_text("b", 20, 0, 0);
  SetFieldSelected(fields, a, true);
  SetFieldSelected(fields, b, true);
  fields[0].label = "kept";
  SetFieldSelected(fields, a, true);      // already there: kept as it is
  SetFieldSelected(fields, b_text, false);  // another type: not its field
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].label, "kept");
  // Unchecking deletes the field with its properties. Checking again builds a new one behind b, so
  // the label is "a" again and no longer "kept".
  SetFieldSelected(fields, a, false);
  SetFieldSelected(fields, a, true);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[1].name, "a");
  EXPECT_EQ(fields[1].label, "a");
  // A field survives when a column has both its name and its type. Here b is type 4 and the new
  // column b is type 20, so b goes and a stays.
  DropFieldsWithoutColumn(fields, {b_text, a});
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].name, "a");
}

}  // namespace
}  // namespace dv
