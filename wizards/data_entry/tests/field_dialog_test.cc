// The rules of the field dialogs: kinds and groups, the exclusive rule boxes, possible
// values, and OK's checks in the order in which they refuse.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "wizards/data_entry/boolean_field_dialog.h"
#include "wizards/data_entry/field_dialog_controls.h"
#include "wizards/data_entry/form_field_dialog.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/value_range_dialog.h"
#include "wizards/data_entry/wizard_messages.h"

namespace dv {
namespace {

// Drives the field dialogs through their public members: a test sets texts and boxes, calls the
// click or choose methods, then calls Ok and compares the message and focus, or the field that Ok
// fills in. The fixture supplies four fields of different types; a dialog gets one of them, the
// whole list and its index, since names and conditions are checked against the other fields. State
// stays in a dialog between calls, so the order of steps inside a test matters. The range dialog
// is tested without the fixture, as it needs only a type.
class FieldDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mask table exists from here to TearDown; the tests that call ChooseMask(0) pick an entry
    // from it.
    CreateInputMaskTable();
    // The tests address the fields by position: 0 String, 1 Integer, 2 Char, 3 Boolean. A further
    // field belongs at the end. Each call also receives the fields made so far.
    fields.push_back(NewFormField(WizardColumn("name", 7, 254, 254), fields));
    fields.push_back(NewFormField(WizardColumn("price", 4, 0, 0), fields));
    fields.push_back(NewFormField(WizardColumn("code", 2, 1, 1), fields));
    fields.push_back(NewFormField(WizardColumn("paid", 1, 0, 0), fields));
  }
  void TearDown() override { ReleaseInputMaskTable(); }

  FormFieldList fields;
};

// Steps are cumulative: the dialog is never reset, so a fix leaves everything set by earlier steps
// in place, and moving a step changes what the later ones meet.
struct Step {
  std::function<void(FormFieldDialog&)> fix;  // makes the previous refusal pass
  const char* message;                        // the next refusal; null: OK ends
  // The control that gets the focus with the refusal; not compared when message is null.
  int focus;
};

// Runs OK after each fix and expects the refusals in order.
void ExpectRefusals(FormFieldDialog& dialog, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].fix(dialog);
    // A new result for each OK, so nothing written by an earlier attempt can carry over.
    FWI_selcol result;
    DialogAnswer answer = dialog.Ok(&result);
    if (steps[i].message == nullptr) {
      EXPECT_TRUE(answer.ok) << "step " << i << ": " << answer.message;
    } else {
      EXPECT_FALSE(answer.ok) << "step " << i;
      EXPECT_EQ(answer.message, steps[i].message) << "step " << i;
      EXPECT_EQ(answer.focus, steps[i].focus) << "step " << i;
    }
  }
}

TEST_F(FieldDialogTest, OkRefusesInOrderForAStringEditLine) {
  // The index tells the dialog which list entry is its own. That is why "Name" passes below
  // although field 0 is called "name", while "price" and "PRICE" clash with field 1.
  FormFieldDialog dialog(fields[0], fields, 0);
  // An empty name has its own message, so it must be caught before the identifier check, which
  // would refuse it as well. The length "0" is accepted, "-1" has its own message, and trailing
  // letters, a leading blank and a number too large to hold all count as no number.
  ExpectRefusals(dialog, {
      {[](FormFieldDialog& d) {
         // Everything is spoiled at once, so each refusal shows which check comes first. The later
         // steps then mend one thing at a time.
         d.kind_selection = -1;
         d.label.clear();
         d.element_name = "price";
         d.default_text = "a\"b";
         // Above the column's 254, but reported only after the kind, label, name and default are
         // in order.
         d.max_length_text = "300";
         // Checks the condition box while its text is still empty, which gives the first condition
         // refusal. Clicking the mask box near the end unchecks it again.
         d.ClickConditionBox();
       },
       kMsgChooseKind, kCtlElementKind},
      {[](FormFieldDialog& d) { d.ApplyElementKind(0); }, kMsgEnterLabel, kCtlLabel},
      {[](FormFieldDialog& d) { d.label = "Jméno"; }, kMsgNameTaken, kCtlElementName},
      {[](FormFieldDialog& d) { d.element_name = "PRICE"; }, kMsgNameTaken, kCtlElementName},
      {[](FormFieldDialog& d) { d.element_name = "2x"; }, kMsgNameNotIdentifier, kCtlElementName},
      {[](FormFieldDialog& d) { d.element_name = "a b"; }, kMsgNameNotIdentifier, kCtlElementName},
      {[](FormFieldDialog& d) { d.element_name = ""; }, kMsgEnterName, kCtlElementName},
      {[](FormFieldDialog& d) { d.element_name = "Name"; }, kMsgBadDefault, kCtlDefault},
      {[](FormFieldDialog& d) { d.default_text = "abc"; },
       "Zadejte nižší max. délku, protože do tohoto sloupce tabulky lze ukládat údaje max. "
       "délky 254.",
       kCtlMaxLength},
      {[](FormFieldDialog& d) { d.max_length_text = "-1"; }, kMsgMaxLengthNegative, kCtlMaxLength},
      {[](FormFieldDialog& d) { d.max_length_text = "12abc"; }, kMsgMaxLengthNotNumber,
       kCtlMaxLength},
      {[](FormFieldDialog& d) { d.max_length_text = "99999999999"; }, kMsgMaxLengthNotNumber,
       kCtlMaxLength},
      {[](FormFieldDialog& d) { d.max_length_text = " 5"; }, kMsgMaxLengthNotNumber,
       kCtlMaxLength},
      {[](FormFieldDialog& d) { d.max_length_text = "0"; }, kMsgEnterCondition,
       kCtlConditionEdit},
      {[](FormFieldDialog& d) { d.condition_text = "this <"; }, kMsgSyntaxError,
       kCtlConditionEdit},
      {[](FormFieldDialog& d) { d.condition_text = "price + 1"; }, kMsgNotBoolean,
       kCtlConditionEdit},
      {[](FormFieldDialog& d) { d.condition_text = "this"; }, kMsgNotBoolean, kCtlConditionEdit},
      {[](FormFieldDialog& d) { d.condition_text = "this <> \"x\" AND price > 0"; }, nullptr, 0},
      {[](FormFieldDialog& d) { d.ClickMaskBox(); }, kMsgChooseMask, kCtlMaskCombo},
      {[](FormFieldDialog& d) { d.ChooseMask(0); }, nullptr, 0},
  });
}

TEST_F(FieldDialogTest, OkRefusesInOrderForValuesAndCheckBoxes) {
  // An Integer field turned into a combo may not be accepted until it offers at least one value.
  FormFieldDialog combo(fields[1], fields, 1);
  ExpectRefusals(combo, {
      {[](FormFieldDialog& d) { d.ApplyElementKind(kElementCombo); }, kMsgEnterOneValue,
       kCtlValueText},
      {[](FormFieldDialog& d) {
         d.new_value_text = "jedna";
         d.new_value_value = "1";
         // Adding moves the two edit texts into the list; text left in the boxes alone would not
         // satisfy OK.
         EXPECT_TRUE(d.AddPossibleValue().ok);
       },
       nullptr, 0},
  });
  FormFieldDialog box(fields[2], fields, 2);
  // A Char check box needs a one-character constant on each side, so "YES" and "12" are refused.
  // Quotes are optional: 'Y' and a bare N both pass, and the checked side is examined first.
  ExpectRefusals(box, {
      {[](FormFieldDialog& d) {
         EXPECT_EQ(d.ApplyElementKind(kElementCheckBox), kCtlCheckedValue);
         d.required_box = true;  // disabled for a check box, left checked
       },
       kMsgEnterCheckedValue, kCtlCheckedValue},
      {[](FormFieldDialog& d) { d.checked_value = "YES"; }, kMsgBadCheckedValue, kCtlCheckedValue},
      {[](FormFieldDialog& d) { d.checked_value = "'Y'"; }, kMsgEnterUncheckedValue,
       kCtlUncheckedValue},
      {[](FormFieldDialog& d) { d.unchecked_value = "12"; }, kMsgBadUncheckedValue,
       kCtlUncheckedValue},
      {[](FormFieldDialog& d) { d.unchecked_value = "N"; }, nullptr, 0},
  });
  FWI_selcol result;
  // ExpectRefusals keeps its results to itself, so OK runs once more to look at the finished
  // field.
  ASSERT_TRUE(box.Ok(&result).ok);
  EXPECT_EQ(result.required, 0);
  // The quotes stay as typed here, unlike those of a possible value, which AddPossibleValue
  // strips.
  EXPECT_EQ(result.checked_value, "'Y'");
  EXPECT_EQ(result.element_kind, kElementCheckBox);
}

TEST_F(FieldDialogTest, OkChecksTheValidationOfOtherTypes) {
  FormFieldDialog dialog(fields[1], fields, 1);
  // Outside the string types the validation text takes the place of the maximum length.
  EXPECT_TRUE(dialog.ValidationShown());
  EXPECT_FALSE(dialog.MaxLengthShown());
  ExpectRefusals(dialog, {
      {[](FormFieldDialog& d) {
         // Default and validation are both wrong, which shows that the default is checked first.
         d.default_text = "abc";
         d.validation = "this > ";
       },
       kMsgBadDefault, kCtlDefault},
      {[](FormFieldDialog& d) { d.default_text = "7"; }, kMsgSyntaxError, kCtlValidation},
      {[](FormFieldDialog& d) { d.validation = "this + 1"; }, kMsgNotBoolean, kCtlValidation},
      {[](FormFieldDialog& d) { d.validation = "this > 0 AND this < today"; }, kMsgSyntaxError,
       kCtlValidation},
      {[](FormFieldDialog& d) { d.validation = "(3<=this)AND(this<=3)"; }, nullptr, 0},
  });
  FWI_selcol result;
  ASSERT_TRUE(dialog.Ok(&result).ok);
  // The validation text ends up in the field's condition, in the same form that the range dialog
  // generates.
  EXPECT_EQ(result.condition, "(3<=this)AND(this<=3)");
  EXPECT_EQ(result.default_value, "7");
}

TEST_F(FieldDialogTest, CharDefaultsAreCheckedAsCharConstants) {
  FormFieldDialog dialog(fields[2], fields, 2);
  EXPECT_FALSE(dialog.PasswordEnabled());
  EXPECT_FALSE(dialog.MaskBoxEnabled());
  struct Row {
    const char* typed;
    bool ok;
  };
  // The typed text may be bare or in single quotes. A lone quote is itself one character and
  // passes, while two quotes enclose nothing and fail.
  for (Row row : {Row{"Y", true}, Row{"'Y'", true}, Row{"YN", false}, Row{"''", false}, Row{"'", true}}) {
    dialog.default_text = row.typed;
    dialog.max_length_text = "garbage";  // not read for Char
    FWI_selcol result;
    DialogAnswer answer = dialog.Ok(&result);
    EXPECT_EQ(answer.ok, row.ok) << row.typed << " " << answer.message;
    if (row.ok) {
      // The default is stored as typed, with its quotes if it had them.
      EXPECT_EQ(result.default_value, row.typed);
    }
  }
}

TEST_F(FieldDialogTest, KindsShowTheirGroupsAndHidingTheListDropsItsValues) {
  FormFieldDialog dialog(fields[0], fields, 0);
  struct Row {
    int kind;
    bool list, check, deflt, maxlen, required;
    // The control to focus after the change; 0 when none is asked for.
    int focus;
  };
  // One dialog runs through all the rows, so a group shown by one kind must be hidden again by the
  // next. No selection (-1) shows the same groups as an edit line.
  const Row rows[] = {
      {-1, false, false, true, true, true, 0},
      {0, false, false, true, true, true, 0},
      {1, true, false, false, false, true, kCtlValueList},
      {2, true, false, false, false, true, kCtlValueList},
      {3, true, false, false, false, true, kCtlValueList},
      {4, false, true, false, false, false, kCtlCheckedValue},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(dialog.ApplyElementKind(row.kind), row.focus) << row.kind;
    EXPECT_EQ(dialog.ValueListShown(), row.list) << row.kind;
    EXPECT_EQ(dialog.CheckValuesShown(), row.check) << row.kind;
    EXPECT_EQ(dialog.DefaultShown(), row.deflt) << row.kind;
    EXPECT_EQ(dialog.MaxLengthShown(), row.maxlen) << row.kind;
    EXPECT_EQ(dialog.RequiredEnabled(), row.required) << row.kind;
  }
  dialog.ApplyElementKind(kElementCombo);
  dialog.new_value_text = "a";
  dialog.new_value_value = "\"a\"";
  ASSERT_TRUE(dialog.AddPossibleValue().ok);
  // Going from one list kind to another keeps the values already entered.
  dialog.ApplyElementKind(kElementRadio);
  EXPECT_EQ(dialog.rows.size(), 1u);
  dialog.ApplyElementKind(kElementEdit);
  // The edit line has no value list, so its rows are dropped at once and not only at OK.
  EXPECT_EQ(dialog.rows.size(), 0u);
  FWI_selcol result;
  ASSERT_TRUE(dialog.Ok(&result).ok);
  EXPECT_TRUE(result.possible_values.empty());
}

TEST_F(FieldDialogTest, RuleBoxesExcludeEachOther) {
  FormFieldDialog dialog(fields[0], fields, 0);
  struct Row {
    // A pointer to member, so that a row can name the click to perform.
    void (FormFieldDialog::*click)();
    bool password, mask, condition;
    // With no box checked both controls are enabled. Password disables both, the mask box disables
    // the condition text, and the condition box disables the mask combo.
    bool combo_enabled, edit_enabled;
  };
  // Every row starts from the state its predecessor left: the second click on the same box
  // unchecks it, and a click on another box moves the check there. Inserting a row changes the
  // meaning of those after it.
  const Row rows[] = {
      {&FormFieldDialog::ClickPassword, true, false, false, false, false},
      {&FormFieldDialog::ClickMaskBox, false, true, false, true, false},
      {&FormFieldDialog::ClickConditionBox, false, false, true, false, true},
      {&FormFieldDialog::ClickConditionBox, false, false, false, true, true},
      {&FormFieldDialog::ClickMaskBox, false, true, false, true, false},
      {&FormFieldDialog::ClickMaskBox, false, false, false, true, true},
      {&FormFieldDialog::ClickPassword, true, false, false, false, false},
      {&FormFieldDialog::ClickPassword, false, false, false, true, true},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    (dialog.*rows[i].click)();
    EXPECT_EQ(dialog.password_box, rows[i].password) << i;
    EXPECT_EQ(dialog.mask_box, rows[i].mask) << i;
    EXPECT_EQ(dialog.condition_box, rows[i].condition) << i;
    EXPECT_EQ(dialog.MaskComboEnabled(), rows[i].combo_enabled) << i;
    EXPECT_EQ(dialog.ConditionEditEnabled(), rows[i].edit_enabled) << i;
  }
  // The last row left all boxes clear, so this click checks the condition box.
  dialog.ClickConditionBox();
  dialog.ChooseMask(0);
  EXPECT_FALSE(dialog.mask_box);  // the combo is disabled while the condition box is checked
  dialog.ClickConditionBox();
  dialog.ChooseMask(0);
  // Choosing a mask while the combo is enabled checks the mask box by itself.
  EXPECT_TRUE(dialog.mask_box);
  EXPECT_EQ(dialog.mask_selection, 0);
}

TEST_F(FieldDialogTest, PossibleValuesAddDeleteAndPreselect) {
  FWI_selcol field = fields[0];
  field.element_kind = kElementList;
  field.possible_values.push_back(std::make_unique<controlvalue>("první", "1", 1));
  FormFieldDialog dialog(field, fields, 0);
  EXPECT_TRUE(field.possible_values.empty() || dialog.rows.size() == 1u);
  // The row shows the value in the quotes of a String constant, although it is stored as a bare 1,
  // and "ano" for the preselected row.
  EXPECT_EQ(dialog.RowTexts(0), (std::vector<std::string>{"první", "\"1\"", "ano"}));
  // Add becomes available only when both the text and the value are filled in.
  EXPECT_FALSE(dialog.AddEnabled());
  dialog.new_value_text = "druhý";
  EXPECT_FALSE(dialog.AddEnabled());
  dialog.new_value_value = "\"2\"";
  EXPECT_TRUE(dialog.AddEnabled());
  EXPECT_TRUE(dialog.DeleteEnabled(0));
  EXPECT_FALSE(dialog.DeleteEnabled(-1));
  DialogAnswer added = dialog.AddPossibleValue();
  ASSERT_TRUE(added.ok);
  // The focus returns to the text box, ready for the next pair.
  EXPECT_EQ(added.focus, kCtlValueText);
  EXPECT_EQ(dialog.rows[1]->value, "2");  // one pair of the type's quotes stripped
  EXPECT_EQ(dialog.new_value_text, "");
  // Preselecting row 1 clears row 0, as at most one row is preselected even in a list. Toggling
  // the same row again leaves none.
  dialog.ToggleSelectedValue(1);
  EXPECT_EQ(dialog.rows[0]->selected, 0);
  EXPECT_EQ(dialog.rows[1]->selected, 1);
  dialog.ToggleSelectedValue(1);
  EXPECT_EQ(dialog.rows[1]->selected, 0);

  // Both boxes were emptied by the successful add, and the missing text is reported first.
  EXPECT_EQ(dialog.AddPossibleValue().message, kMsgEnterValueText);
  FormFieldDialog numbers(fields[1], fields, 1);
  numbers.ApplyElementKind(kElementCombo);
  numbers.new_value_text = "x";
  // The value has to be a constant of the column's type, so "abc" is refused for an Integer.
  numbers.new_value_value = "abc";
  DialogAnswer refused = numbers.AddPossibleValue();
  EXPECT_EQ(refused.message, kMsgValueNotConstant);
  EXPECT_EQ(refused.icon, MessageIcon::kError);
  EXPECT_EQ(refused.focus, kCtlValueValue);

  EXPECT_EQ(dialog.DeletePossibleValue(-1).message, kMsgSelectValueFirst);
  ASSERT_TRUE(dialog.DeletePossibleValue(0).ok);
  // Deleting puts the pair back into the edit boxes, where it can be changed and added again. OK
  // ignores what is left there: the result holds only the remaining row.
  EXPECT_EQ(dialog.new_value_text, "první");
  EXPECT_EQ(dialog.new_value_value, "1");
  ASSERT_EQ(dialog.rows.size(), 1u);
  FWI_selcol result;
  ASSERT_TRUE(dialog.Ok(&result).ok);
  ASSERT_EQ(result.possible_values.size(), 1u);
  EXPECT_EQ(result.possible_values[0]->text, "druhý");
}

TEST_F(FieldDialogTest, LeavingTheMaximumLengthCutsTheDefault) {
  FormFieldDialog dialog(fields[0], fields, 0);
  dialog.default_text = "žluťoučký";
  dialog.max_length_text = "4";
  ASSERT_TRUE(dialog.LeaveMaxLength().ok);
  // The limit counts letters and not bytes: the four letters kept here take six bytes.
  EXPECT_EQ(dialog.default_text, "žluť");
  dialog.max_length_text = "0";
  ASSERT_TRUE(dialog.LeaveMaxLength().ok);
  // Zero sets no limit, so the default is left alone and not emptied.
  EXPECT_EQ(dialog.default_text, "žluť");
  dialog.max_length_text = "x";
  EXPECT_EQ(dialog.LeaveMaxLength().message, kMsgMaxLengthNotNumber);
}

TEST_F(FieldDialogTest, BooleanFieldsAndWhichDialogEditsAType) {
  BooleanFieldDialog dialog(fields[3], fields, 3);
  // The checks come in the same order as in the other dialog: label, name clash without regard to
  // case, then identifier.
  dialog.label.clear();
  FWI_selcol result;
  EXPECT_EQ(dialog.Ok(&result).message, kMsgEnterLabel);
  dialog.label = "Zaplaceno";
  dialog.element_name = "Name";
  EXPECT_EQ(dialog.Ok(&result).message, kMsgNameTaken);
  dialog.element_name = "1paid";
  EXPECT_EQ(dialog.Ok(&result).message, kMsgNameNotIdentifier);
  dialog.element_name = "paid";
  dialog.checked_box = true;
  ASSERT_TRUE(dialog.Ok(&result).ok);
  EXPECT_EQ(result.checked, 1);
  // TRUE is filled in by the dialog; the test never types it.
  EXPECT_EQ(result.checked_value, "TRUE");

  struct Row {
    int type;
    int dialog;
  };
  // A dialog number of 0 means that the type has no properties dialog, and only then is the
  // refusal compared.
  for (Row row : {Row{1, 162}, Row{2, 106}, Row{7, 106}, Row{11, 106}, Row{20, 106},
                  Row{10, 0}, Row{45, 0}, Row{46, 0}, Row{21, 0}}) {
    DialogAnswer refusal;
    EXPECT_EQ(PropertiesDialogFor(row.type, &refusal), row.dialog) << row.type;
    if (row.dialog == 0) {
      EXPECT_EQ(refusal.message, kMsgNoProperties);
    }
  }
}

TEST(ValueRangeDialogTest, RangesOfEachType) {
  struct Row {
    int type;
    const char* from;
    const char* to;
    const char* message;  // null: the condition below
    int focus;
    const char* condition;
  };
  // Equal bounds are allowed. The order is judged by value: as text "10" would sort before "9.5"
  // and "1.1.2000" before "31.12.1999", and both reversed ranges would pass. A reversed pair puts
  // the focus on the lower bound.
  const Row rows[] = {
      {4, "3", "3", nullptr, 0, "(3<=this)AND(this<=3)"},
      {4, "5", "3", kMsgRangeReversed, kCtlRangeFrom, ""},
      {4, "x", "3", kMsgRangeNotConstant, kCtlRangeFrom, ""},
      {4, "1", "x", kMsgRangeNotConstant, kCtlRangeTo, ""},
      {6, "-1.5", "2", nullptr, 0, "(-1.5<=this)AND(this<=2)"},
      {6, "10", "9.5", kMsgRangeReversed, kCtlRangeFrom, ""},
      {11, "1.1.2000", "31.12.1999", kMsgRangeReversed, kCtlRangeFrom, ""},
      {11, "31.12.1999", "1.1.2000", nullptr, 0, "(31.12.1999<=this)AND(this<=1.1.2000)"},
      {12, "10:30", "9:00", kMsgRangeReversed, kCtlRangeFrom, ""},
  };
  for (const Row& row : rows) {
    ValueRangeDialog dialog(row.type);
    dialog.from = row.from;
    dialog.to = row.to;
    std::string condition;
    DialogAnswer answer = dialog.Ok(&condition);
    if (row.message == nullptr) {
      EXPECT_TRUE(answer.ok) << row.from << " " << answer.message;
      // The bounds enter the condition exactly as typed.
      EXPECT_EQ(condition, row.condition);
    } else {
      EXPECT_EQ(answer.message, row.message) << row.from;
      EXPECT_EQ(answer.focus, row.focus) << row.from;
    }
  }
  // Ranges are offered for Timestamp but not for String or Char.
  EXPECT_TRUE(ValueRangeDialog::OffersRange(13));
  EXPECT_FALSE(ValueRangeDialog::OffersRange(7));
  EXPECT_FALSE(ValueRangeDialog::OffersRange(2));
  EXPECT_EQ(ValueRangeDialog(11).TypeText(), "Typ údaje: Date");
}

}  // namespace
}  // namespace dv
