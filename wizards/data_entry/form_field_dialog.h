// FormFieldDialog: the rules of the properties dialog of a field other than Boolean. The
// window shows the model's texts, boxes and groups and hands every user action to it; the
// model answers what the window must show, enable and focus, and whether OK may end.
//
// The dialog works on a copy of the field. While it is open the possible values belong to
// the rows of its value list; OK hands them to the result, Cancel and hiding the list
// destroy them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "wizards/data_entry/control_value.h"
#include "wizards/data_entry/dialog_answer.h"
#include "wizards/data_entry/form_fields.h"

namespace dv {

class FormFieldDialog {
 public:
  // `fields` is the form the field belongs to (borrowed for the dialog's life), `index` the
  // field's place in it (-1 for a field not in the form yet).
  FormFieldDialog(const FWI_selcol& field, const FormFieldList& fields, int index);
  FormFieldDialog(const FormFieldDialog&) = delete;
  FormFieldDialog& operator=(const FormFieldDialog&) = delete;

  // "Vlastnosti formulářového prvku typu " and the type name.
  std::string Caption() const;

  // The kind combo's selection (-1: none, which shows kind 0); hides and shows the groups.
  // Answers the control that takes the focus (0: none).
  int ApplyElementKind(int kind);

  // The groups the current kind shows.
  bool ValueListShown() const;
  bool CheckValuesShown() const;
  bool DefaultShown() const;
  bool MaxLengthShown() const;       // with the password box and the check group
  bool ValidationShown() const;      // the condition edit 1150 and the range button
  // What is enabled.
  bool RequiredEnabled() const;
  bool ErrorMessageEnabled() const;
  bool PasswordEnabled() const;
  bool MaskBoxEnabled() const;
  bool MaskComboEnabled() const;
  bool ConditionEditEnabled() const;
  bool AddEnabled() const;            // then the default button, else OK is
  bool DeleteEnabled(int selected_row) const;

  // A click on the password box, the mask box or the condition box: the three exclude
  // each other. Choosing a mask in the combo checks the mask box.
  void ClickPassword();
  void ClickMaskBox();
  void ClickConditionBox();
  void ChooseMask(int index);
  // The required box; checking it moves the focus to the error message (the answer).
  int ClickRequired();

  // Adds the typed text and value as the last row (not selected).
  DialogAnswer AddPossibleValue();
  // Deletes the selected row (-1: none) and puts its text and value back into the edits.
  DialogAnswer DeletePossibleValue(int selected_row);
  // The space bar or a double click on a row: toggles its mark; one row at most is marked.
  void ToggleSelectedValue(int row);
  // The texts of a row: shown text, the value as a constant of the type, "ano" or "ne".
  std::vector<std::string> RowTexts(int row) const;

  // Leaving the maximum length edit: checked as by OK; an accepted length cuts the default.
  DialogAnswer LeaveMaxLength();

  // OK: checks the controls in order; on success *result is the edited field (the possible
  // values moved into it) and the dialog may end; a refusal keeps everything.
  DialogAnswer Ok(FWI_selcol* result);
  // Cancel: the rows' values are destroyed.
  void Cancel() { rows.clear(); }

  // The controls' contents, as the window shows them and the user changes them.
  int kind_selection = 0;
  std::string label, element_name, error_message;
  std::string checked_value, unchecked_value;
  bool checked_box = false;
  std::string default_text;
  std::string validation;  // 1150
  std::string max_length_text;
  bool password_box = false, mask_box = false, condition_box = false, required_box = false;
  int mask_selection = -1;
  std::string condition_text;  // 1252
  std::string new_value_text, new_value_value;
  ControlValueArray rows;

 private:
  int ShownKind() const { return kind_selection < 0 ? 0 : kind_selection; }
  // The maximum length typed: ok with *length, or the refusal.
  DialogAnswer ParseMaxLength(int* length) const;

  FWI_selcol copy_;
  const FormFieldList& fields_;
  int index_;
};

}  // namespace dv
