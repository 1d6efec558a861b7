// FormFieldDialog: the rules of the field properties dialog.
#include "wizards/data_entry/form_field_dialog.h"

#include <charconv>
#include <cstdio>

#include "common/letters.h"
#include "common/value_kind.h"
#include "wizards/data_entry/boolean_field_dialog.h"
#include "wizards/data_entry/column_types.h"
#include "wizards/data_entry/condition_check.h"
#include "wizards/data_entry/field_constants.h"
#include "wizards/data_entry/field_dialog_controls.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/wizard_messages.h"

namespace dv {
namespace {

// Holds the state of the field properties dialog and decides what is shown, enabled and accepted.
// The constructor loads the controls from the field, user actions change the control members, and
// Ok checks those members and builds the result in copy_. The element kind and the column type
// decide which groups are shown; the enabling rules, the clicks and Ok ask the same predicates, so
// they agree on what counts. The constructor and the click methods keep at most one of the
// password, mask and condition boxes checked.
bool IsChar(int type) { return type == static_cast<int>(ValueKind::kChar); }

// The beginning of `text` that holds at most `characters` UTF-8 characters.
std::string CutCharacters(const std::string& text, int characters) {
  // Advances by whole characters, so the limit does not count bytes: "čaj" cut to 2 keeps the
  // three bytes of "ča".
  size_t at = 0;
  for (int n = 0; n < characters && at < text.size(); ++n) {
    char32_t code = 0;
    at += DecodeUtf8(std::string_view(text).substr(at), &code);
  }
  return text.substr(0, at);
}

// Ok when `text`, written as a constant of the type, is one.
bool IsTypedConstant(const std::string& text, int type) {
  // A text that could not be quoted for want of memory also answers false.
  auto quoted = QuoteConstantForType(text, type);
  return quoted && IsConstantOfColumnType(type, *quoted);
}

}  // namespace

FormFieldDialog::FormFieldDialog(const FWI_selcol& field, const FormFieldList& fields, int index)
    : copy_(field), fields_(fields), index_(index) {
  kind_selection = field.element_kind;
  label = field.label;
  element_name = field.element_name;
  error_message = field.error_message;
  checked_value = field.checked_value;
  unchecked_value = field.unchecked_value;
  checked_box = field.checked != 0;
  default_text = field.default_value;
  required_box = field.required != 0;
  // The rows are taken from the copy, so the caller's field keeps its own list whatever happens in
  // the dialog.
  rows = std::move(copy_.possible_values);
  copy_.possible_values.clear();
  validation = field.condition;
  // One stored condition fills both edits, because only one of them can apply: `validation` for a
  // type that is not a string, `condition_text` for a string type.
  condition_text = field.condition;
  condition_box = !field.condition.empty();
  max_length_text = std::to_string(field.max_length);
  // A Char field has neither a password display nor a mask, so their controls keep the unchecked
  // defaults.
  if (IsChar(field.type)) {
    copy_.password = 0;
    copy_.mask_index = -1;
  } else {
    password_box = field.password != 0;
    mask_selection = field.mask_index;
    mask_box = field.mask_index >= 0;
  }
  // A field keeps one rule: the password display, a mask or a condition, in that order.
  if (password_box) mask_box = condition_box = false;
  if (mask_box) condition_box = false;
  // Must follow the loading of the rows, since it empties them when the kind shows no value list.
  ApplyElementKind(kind_selection);
}

std::string FormFieldDialog::Caption() const {
  return std::string("Vlastnosti formulářového prvku typu ") + ColumnTypeName(copy_.type);
}

int FormFieldDialog::ApplyElementKind(int kind) {
  // A kind out of range becomes -1, which ShownKind displays as kind 0 but Ok refuses.
  kind_selection = kind < 0 || kind >= kElementKindCount ? -1 : kind;
  // Changing between combo, list and radio group keeps the rows; a detour through the edit kind
  // loses them.
  if (!ValueListShown()) rows.clear();
  if (ValueListShown()) return kCtlValueList;
  if (CheckValuesShown()) return kCtlCheckedValue;
  return 0;
}

bool FormFieldDialog::ValueListShown() const {
  int kind = ShownKind();
  return kind == kElementCombo || kind == kElementList || kind == kElementRadio;
}
bool FormFieldDialog::CheckValuesShown() const { return ShownKind() == kElementCheckBox; }
bool FormFieldDialog::DefaultShown() const { return ShownKind() == kElementEdit; }
bool FormFieldDialog::MaxLengthShown() const { return DefaultShown() && IsStringType(copy_.type); }
bool FormFieldDialog::ValidationShown() const {
  return DefaultShown() && !IsStringType(copy_.type);
}

bool FormFieldDialog::RequiredEnabled() const { return !CheckValuesShown(); }
bool FormFieldDialog::ErrorMessageEnabled() const {
  if (!RequiredEnabled()) return false;
  // The message needs a rule that can fail: a required field, a condition or a mask. The password
  // display alone does not enable it.
  return required_box || (ValidationShown() && !validation.empty()) ||
         (MaxLengthShown() && (condition_box || mask_box));
}
bool FormFieldDialog::PasswordEnabled() const {
  return MaxLengthShown() && !IsChar(copy_.type);
}
bool FormFieldDialog::MaskBoxEnabled() const { return PasswordEnabled(); }
bool FormFieldDialog::MaskComboEnabled() const {
  // With neither the mask nor the condition box checked the combo stays open, so that choosing a
  // mask can check the mask box by itself.
  if (!MaskBoxEnabled() || password_box) return false;
  return mask_box || !condition_box;
}
bool FormFieldDialog::ConditionEditEnabled() const {
  // The edit is open even while the condition box is unchecked; only a password or a mask closes
  // it.
  return MaxLengthShown() && !password_box && !mask_box;
}
bool FormFieldDialog::AddEnabled() const {
  return !new_value_text.empty() && !new_value_value.empty();
}
bool FormFieldDialog::DeleteEnabled(int selected_row) const {
  return selected_row >= 0 && static_cast<size_t>(selected_row) < rows.size();
}

void FormFieldDialog::ClickPassword() {
  if (!PasswordEnabled()) return;
  password_box = !password_box;
  // Only checking the box clears the other two; unchecking it leaves all three off.
  if (password_box) mask_box = condition_box = false;
}

void FormFieldDialog::ClickMaskBox() {
  if (!MaskBoxEnabled()) return;
  mask_box = !mask_box;
  if (mask_box) password_box = condition_box = false;
}

void FormFieldDialog::ClickConditionBox() {
  if (!MaxLengthShown()) return;
  condition_box = !condition_box;
  if (condition_box) password_box = mask_box = false;
}

void FormFieldDialog::ChooseMask(int index) {
  if (!MaskComboEnabled()) return;
  mask_selection = index;
  // Going through ClickMaskBox also clears the other boxes. It toggles, so calling it with the box
  // already checked would switch the mask off.
  if (!mask_box) ClickMaskBox();
}

int FormFieldDialog::ClickRequired() {
  if (!RequiredEnabled()) return 0;
  required_box = !required_box;
  return required_box ? kCtlErrorMessage : 0;
}

DialogAnswer FormFieldDialog::AddPossibleValue() {
  if (new_value_text.empty()) return DialogAnswer::Warning(kMsgEnterValueText, kCtlValueText);
  auto quoted = QuoteConstantForType(new_value_value, copy_.type);
  if (!quoted) return DialogAnswer::Error(kMsgOutOfMemoryQuote, kCtlValueValue);
  if (!IsConstantOfColumnType(copy_.type, *quoted)) {
    return DialogAnswer::Error(kMsgValueNotConstant, kCtlValueValue);
  }
  // The value is stored without its quotes, and RowTexts puts them back for display. For a Char
  // column, typing A or 'A' stores A in both cases.
  rows.push_back(std::make_unique<controlvalue>(
      new_value_text, StripConstantQuotes(new_value_value, copy_.type)));
  new_value_text.clear();
  new_value_value.clear();
  DialogAnswer answer;
  answer.focus = kCtlValueText;
  return answer;
}

DialogAnswer FormFieldDialog::DeletePossibleValue(int selected_row) {
  if (!DeleteEnabled(selected_row)) return DialogAnswer::Warning(kMsgSelectValueFirst, 0);
  // The value is taken out before the erase, which would otherwise destroy the texts needed for
  // the edits.
  std::unique_ptr<controlvalue> value = std::move(rows[selected_row]);
  rows.erase(rows.begin() + selected_row);
  new_value_text = value->text;
  new_value_value = value->value;
  DialogAnswer answer;
  answer.focus = kCtlValueText;
  return answer;
}

void FormFieldDialog::ToggleSelectedValue(int row) {
  // DeleteEnabled serves here as the range check of the row, as it does in RowTexts.
  if (!DeleteEnabled(row)) return;
  rows[row]->selected = rows[row]->selected ? 0 : 1;
  // Unmarking a row ends here, so a list with no marked value is allowed.
  if (!rows[row]->selected) return;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i != static_cast<size_t>(row)) rows[i]->selected = 0;
  }
}

std::vector<std::string> FormFieldDialog::RowTexts(int row) const {
  if (!DeleteEnabled(row)) return {};
  const controlvalue& value = *rows[row];
  auto quoted = QuoteConstantForType(value.value, copy_.type);
  return {value.text, quoted ? *quoted : value.value, value.selected ? "ano" : "ne"};
}

DialogAnswer FormFieldDialog::ParseMaxLength(int* length) const {
  const std::string& text = max_length_text;
  int value = 0;
  // An empty edit counts as 0.
  if (!text.empty()) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end refuses trailing characters, as in "12a"; a number too large for an int
    // comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) {
      return DialogAnswer::Warning(kMsgMaxLengthNotNumber, kCtlMaxLength);
    }
  }
  if (value < 0) return DialogAnswer::Warning(kMsgMaxLengthNegative, kCtlMaxLength);
  // A column length of 0 sets no upper limit. With a length of 30, "30" passes and "31" is
  // refused.
  if (copy_.column_length != 0 && value > copy_.column_length) {
    char message[sizeof(kMsgMaxLengthAboveColumn) + 16];
    std::snprintf(message, sizeof(message), kMsgMaxLengthAboveColumn, copy_.column_length);
    return DialogAnswer::Warning(message, kCtlMaxLength);
  }
  *length = value;
  return DialogAnswer::Ok();
}

DialogAnswer FormFieldDialog::LeaveMaxLength() {
  if (!MaxLengthShown() || IsChar(copy_.type)) return DialogAnswer::Ok();
  int length = 0;
  DialogAnswer answer = ParseMaxLength(&length);
  // A length of 0 leaves the default as it is.
  if (answer.ok && length > 0) default_text = CutCharacters(default_text, length);
  return answer;
}

DialogAnswer FormFieldDialog::Ok(FWI_selcol* result) {
  // Several members below are set only when their group is shown, so the copy is cleared first, or
  // values of an earlier refused try could remain. The checks still read copy_.type and
  // copy_.column_length, so Clear has to keep them.
  copy_.Clear();
  if (kind_selection < 0) return DialogAnswer::Error(kMsgChooseKind, kCtlElementKind);
  copy_.element_kind = kind_selection;
  // The required box is disabled for a check box: its stale state never counts.
  copy_.required = RequiredEnabled() && required_box ? 1 : 0;
  copy_.error_message = error_message;
  copy_.label = label;
  if (label.empty()) return DialogAnswer::Warning(kMsgEnterLabel, kCtlLabel);
  DialogAnswer name = CheckElementName(element_name, fields_, index_);
  if (!name.ok) return name;
  copy_.element_name = element_name;
  // Tested before any row is moved, so the user can still add a value and press OK again.
  if (ValueListShown() && rows.empty()) {
    return DialogAnswer::Warning(kMsgEnterOneValue, kCtlValueText);
  }
  if (CheckValuesShown()) {
    if (checked_value.empty()) return DialogAnswer::Warning(kMsgEnterCheckedValue, kCtlCheckedValue);
    if (!IsTypedConstant(checked_value, copy_.type)) {
      return DialogAnswer::Warning(kMsgBadCheckedValue, kCtlCheckedValue);
    }
    if (unchecked_value.empty()) {
      return DialogAnswer::Warning(kMsgEnterUncheckedValue, kCtlUncheckedValue);
    }
    if (!IsTypedConstant(unchecked_value, copy_.type)) {
      return DialogAnswer::Warning(kMsgBadUncheckedValue, kCtlUncheckedValue);
    }
    copy_.checked_value = checked_value;
    copy_.unchecked_value = unchecked_value;
    copy_.checked = checked_box ? 1 : 0;
  }
  // An empty default is accepted and skips the type check.
  if (DefaultShown() && !default_text.empty()) {
    if (!IsTypedConstant(default_text, copy_.type)) {
      return DialogAnswer::Warning(kMsgBadDefault, kCtlDefault);
    }
    copy_.default_value = default_text;
  }
  if (ValidationShown() && !validation.empty()) {
    copy_.condition = validation;
    DialogAnswer checked = CheckFieldCondition(copy_, fields_, validation, kCtlValidation);
    if (!checked.ok) return checked;
  }
  if (MaxLengthShown()) {
    // For Char the typed length and the password box are not read.
    if (!IsChar(copy_.type)) {
      int length = 0;
      DialogAnswer parsed = ParseMaxLength(&length);
      if (!parsed.ok) return parsed;
      copy_.max_length = length;
      copy_.password = password_box ? 1 : 0;
    }
    if (condition_box) {
      if (condition_text.empty()) return DialogAnswer::Warning(kMsgEnterCondition, kCtlConditionEdit);
      copy_.condition = condition_text;
      DialogAnswer checked = CheckFieldCondition(copy_, fields_, condition_text, kCtlConditionEdit);
      if (!checked.ok) return checked;
    }
    if (mask_box) {
      // A checked box is not enough: the selection must also name an existing mask.
      if (GetInputMask(mask_selection) == nullptr) {
        return DialogAnswer::Warning(kMsgChooseMask, kCtlMaskCombo);
      }
      copy_.mask_index = mask_selection;
    }
  }
  // The rows move only after the last check has passed, so every refusal above leaves the list
  // intact. After this point the model is used up, since copy_ is moved out as well.
  if (ValueListShown()) copy_.possible_values = std::move(rows);
  rows.clear();
  *result = std::move(copy_);
  return DialogAnswer::Ok();
}

}  // namespace dv
