// The field dialogs as windows. Each keeps its rule model; every user action is handed to
// the model after the controls' texts were read into it, and the dialog then shows what
// the model answers.
#include "wizards/ui/field_dialogs.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "designer/ui/help.h"
#include "platform/wide_text.h"
#include "wizards/data_entry/boolean_field_dialog.h"
#include "wizards/data_entry/field_dialog_controls.h"
#include "wizards/data_entry/form_field_dialog.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/value_range_dialog.h"
#include "wizards/ui/data_entry_ids.h"
#include "wizards/ui/form_wizard_help.h"
#include "wizards/ui/page_controls.h"

namespace dv::ui {
namespace {

using platform::Utf8ToWide;

// Passed to EndDialog and returned by EditFormFieldProperties, where page 149 compares it with 1.
// Neither value is 0 or -1, which DialogBoxParamW returns when it fails.
enum DialogEnd : INT_PTR { kChanged = 1, kUnchanged = 2 };

// Keeps the pointer given to DialogBoxParamW in the dialog's user slot and returns it for later
// messages. Before WM_INITDIALOG the slot is zero, hence the callers' null tests. T must be the
// type the opening function passed, as nothing checks the cast.
template <class T>
T* DialogState(HWND dialog, UINT message, LPARAM lparam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  return reinterpret_cast<T*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// ---- 106 ----

struct FormFieldWindow {
  // Not owned: model and result are locals of EditFormFieldProperties, which stays in its modal
  // call while the window exists.
  FormFieldDialog* model = nullptr;
  HINSTANCE instance = nullptr;
  // Receives the answers from the model's Ok. It is apart from the field being edited, so a
  // refused or cancelled dialog leaves that field as it was.
  FWI_selcol* result = nullptr;
  // The column's type, needed to open the value range dialog.
  int type = 0;
  // While the dialog writes the edits itself their change notifications are not the
  // user's: reading the edits back then would take the ones not written yet.
  bool filling = false;
};

// The groups of the kinds: which controls each shows.
constexpr int kValueListControls[] = {IDC_FIELD_VALUES, IDC_FIELD_VALUE_TEXT_LABEL,
                                      IDC_FIELD_VALUE_TEXT, IDC_FIELD_VALUE_VALUE_LABEL,
                                      IDC_FIELD_VALUE_VALUE, IDC_FIELD_ADD, IDC_FIELD_DELETE};
// The labels belong to the groups too, so that no caption stays behind when its edit is hidden.
constexpr int kCheckValueControls[] = {IDC_FIELD_CHECKED_LABEL, IDC_FIELD_CHECKED_VALUE,
                                       IDC_FIELD_UNCHECKED_LABEL, IDC_FIELD_UNCHECKED_VALUE,
                                       IDC_FIELD_CHECKED};
constexpr int kDefaultControls[] = {IDC_FIELD_DEFAULT_LABEL, IDC_FIELD_DEFAULT};
// Password, mask and condition go with the length: the whole set appears or disappears by the
// model's MaxLengthShown.
constexpr int kMaxLengthControls[] = {IDC_FIELD_MAX_LENGTH_LABEL, IDC_FIELD_MAX_LENGTH,
                                      IDC_FIELD_PASSWORD, IDC_FIELD_CHECK_GROUP,
                                      IDC_FIELD_MASK_BOX, IDC_FIELD_MASK,
                                      IDC_FIELD_CONDITION_BOX, IDC_FIELD_CONDITION};
constexpr int kValidationControls[] = {IDC_FIELD_VALIDATION_LABEL, IDC_FIELD_VALIDATION,
                                       IDC_FIELD_RANGE, IDC_FIELD_VALIDATION_HELP,
                                       IDC_FIELD_VALIDATION_HELP2};

// The group's size comes from the array itself, so a control added to a group needs no count
// changed. Hiding leaves a control's text in place.
template <size_t N>
void ShowGroup(HWND dialog, const int (&controls)[N], bool shown) {
  for (int control : controls) ShowItem(dialog, control, shown);
}

// The controls' texts into the model.
void ReadFieldControls(HWND dialog, FormFieldDialog& model) {
  // Reads the hidden groups as well, since their controls keep their texts. The password, mask,
  // condition and required boxes are missing here because their clicks go to the model directly;
  // the chosen kind is read where it is needed.
  model.label = ItemText(dialog, IDC_FIELD_LABEL);
  model.element_name = ItemText(dialog, IDC_FIELD_ELEMENT_NAME);
  model.error_message = ItemText(dialog, IDC_FIELD_ERROR);
  model.checked_value = ItemText(dialog, IDC_FIELD_CHECKED_VALUE);
  model.unchecked_value = ItemText(dialog, IDC_FIELD_UNCHECKED_VALUE);
  model.checked_box = IsItemChecked(dialog, IDC_FIELD_CHECKED);
  model.default_text = ItemText(dialog, IDC_FIELD_DEFAULT);
  model.validation = ItemText(dialog, IDC_FIELD_VALIDATION);
  model.max_length_text = ItemText(dialog, IDC_FIELD_MAX_LENGTH);
  model.condition_text = ItemText(dialog, IDC_FIELD_CONDITION);
  model.new_value_text = ItemText(dialog, IDC_FIELD_VALUE_TEXT);
  model.new_value_value = ItemText(dialog, IDC_FIELD_VALUE_VALUE);
}

// Rebuilds the list from the model, row i showing model.rows[i]. The selection is lost with the
// old rows, so ShowFieldState has to follow to set the Delete button.
void ShowValueRows(HWND dialog, const FormFieldDialog& model) {
  HWND list = GetDlgItem(dialog, IDC_FIELD_VALUES);
  ListView_DeleteAllItems(list);
  for (size_t row = 0; row < model.rows.size(); ++row) {
    std::vector<std::string> texts = model.RowTexts(static_cast<int>(row));
    std::wstring cells[3];
    // Takes three texts at most; if the model gives fewer, the remaining cells stay empty.
    for (size_t i = 0; i < 3 && i < texts.size(); ++i) cells[i] = Utf8ToWide(texts[i]);
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    item.pszText = cells[0].data();
    ListView_InsertItem(list, &item);
    ListView_SetItemText(list, static_cast<int>(row), 1, cells[1].data());
    ListView_SetItemText(list, static_cast<int>(row), 2, cells[2].data());
  }
}

// Gives -1 when nothing is selected; the model's DeleteEnabled gets that value too.
int SelectedValueRow(HWND dialog) {
  return ListView_GetNextItem(GetDlgItem(dialog, IDC_FIELD_VALUES), -1, LVNI_SELECTED);
}

// What the model's state shows and enables.
void ShowFieldState(HWND dialog, const FormFieldDialog& model) {
  // Writes boxes, the mask choice, visibility and enabling, but no edit's text. So it can run on
  // each keystroke without disturbing what is being typed or causing another EN_CHANGE.
  ShowGroup(dialog, kValueListControls, model.ValueListShown());
  ShowGroup(dialog, kCheckValueControls, model.CheckValuesShown());
  ShowGroup(dialog, kDefaultControls, model.DefaultShown());
  ShowGroup(dialog, kMaxLengthControls, model.MaxLengthShown());
  ShowGroup(dialog, kValidationControls, model.ValidationShown());
  CheckItem(dialog, IDC_FIELD_PASSWORD, model.password_box);
  CheckItem(dialog, IDC_FIELD_MASK_BOX, model.mask_box);
  CheckItem(dialog, IDC_FIELD_CONDITION_BOX, model.condition_box);
  CheckItem(dialog, IDC_FIELD_REQUIRED, model.required_box);
  // Setting the choice from code sends no CBN_SELCHANGE, so this does not come back as a choice of
  // the user. An index of -1 leaves the combo without a choice.
  SendDlgItemMessageW(dialog, IDC_FIELD_MASK, CB_SETCURSEL,
                      static_cast<WPARAM>(model.mask_selection), 0);
  EnableItem(dialog, IDC_FIELD_REQUIRED, model.RequiredEnabled());
  EnableItem(dialog, IDC_FIELD_ERROR, model.ErrorMessageEnabled());
  EnableItem(dialog, IDC_FIELD_ERROR_LABEL, model.ErrorMessageEnabled());
  EnableItem(dialog, IDC_FIELD_PASSWORD, model.PasswordEnabled());
  EnableItem(dialog, IDC_FIELD_MASK_BOX, model.MaskBoxEnabled());
  EnableItem(dialog, IDC_FIELD_MASK, model.MaskComboEnabled());
  EnableItem(dialog, IDC_FIELD_CONDITION, model.ConditionEditEnabled());
  EnableItem(dialog, IDC_FIELD_MAX_LENGTH, model.PasswordEnabled());
  bool add = model.AddEnabled();
  EnableItem(dialog, IDC_FIELD_ADD, add);
  EnableItem(dialog, IDC_FIELD_DELETE, model.DeleteEnabled(SelectedValueRow(dialog)));
  // While a value can be added, Enter adds it instead of closing the dialog; otherwise Enter means
  // OK.
  SendMessageW(dialog, DM_SETDEFID, add ? IDC_FIELD_ADD : IDOK, 0);
}

void InitFormFieldDialog(HWND dialog, FormFieldWindow& window) {
  FormFieldDialog& model = *window.model;
  // Each SetItemText below makes an edit report EN_CHANGE. Without the flag, filling the
  // validation edit would read all controls into the model while the maximum length and the
  // condition are still empty, and the model's texts for them would be lost before they were
  // shown.
  window.filling = true;
  SetWindowTextW(dialog, Utf8ToWide(model.Caption()).c_str());
  HWND kinds = GetDlgItem(dialog, IDC_FIELD_KIND);
  // The position in the combo serves as the kind's number when the choice is read back, so the
  // names have to stay in this order and the combo must not sort them.
  for (int kind = 0; kind < kElementKindCount; ++kind) {
    std::wstring name = Utf8ToWide(ElementKindName(kind));
    SendMessageW(kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SendMessageW(kinds, CB_SETCURSEL, static_cast<WPARAM>(model.kind_selection), 0);
  HWND masks = GetDlgItem(dialog, IDC_FIELD_MASK);
  // The masks end at the first null. As with the kinds, the position in the combo is the number
  // given to ChooseMask.
  for (int index = 0; GetInputMask(index) != nullptr; ++index) {
    std::wstring name = Utf8ToWide(GetInputMask(index)->name());
    SendMessageW(masks, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SendDlgItemMessageW(dialog, IDC_FIELD_MAX_LENGTH, EM_LIMITTEXT, kMaxLengthTextMax, 0);
  HWND list = GetDlgItem(dialog, IDC_FIELD_VALUES);
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  RECT client = {};
  GetClientRect(list, &client);
  const wchar_t* headers[] = {L"zobrazen\u00fd text", L"hodnota", L"vybran\u00fd?"};
  // Two fifths, two fifths and one fifth of the list: a width of 300 gives 120, 120 and 60.
  // Whole-number division can leave a few pixels free at the right.
  const int widths[] = {client.right * 2 / 5, client.right * 2 / 5, client.right / 5};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(headers[i]);
    column.cx = widths[i];
    ListView_InsertColumn(list, i, &column);
  }
  SetItemText(dialog, IDC_FIELD_LABEL, model.label);
  SetItemText(dialog, IDC_FIELD_ELEMENT_NAME, model.element_name);
  SetItemText(dialog, IDC_FIELD_ERROR, model.error_message);
  SetItemText(dialog, IDC_FIELD_CHECKED_VALUE, model.checked_value);
  SetItemText(dialog, IDC_FIELD_UNCHECKED_VALUE, model.unchecked_value);
  CheckItem(dialog, IDC_FIELD_CHECKED, model.checked_box);
  SetItemText(dialog, IDC_FIELD_DEFAULT, model.default_text);
  SetItemText(dialog, IDC_FIELD_VALIDATION, model.validation);
  SetItemText(dialog, IDC_FIELD_MAX_LENGTH, model.max_length_text);
  SetItemText(dialog, IDC_FIELD_CONDITION, model.condition_text);
  // The rows come before the state, because the Delete button depends on the list's selection.
  ShowValueRows(dialog, model);
  ShowFieldState(dialog, model);
  window.filling = false;
}

// Common end of Add and Delete, run for a refusal as well, so the window shows the model's state
// before the message appears.
void AfterValueEdit(HWND dialog, FormFieldWindow& window, const DialogAnswer& answer) {
  FormFieldDialog& model = *window.model;
  // The model may have changed both new-value texts. Suppose it emptied them after adding "yes"
  // with value "1": writing the first edit would raise EN_CHANGE, and reading the controls then
  // would take the old "1" back into the model.
  window.filling = true;
  SetItemText(dialog, IDC_FIELD_VALUE_TEXT, model.new_value_text);
  SetItemText(dialog, IDC_FIELD_VALUE_VALUE, model.new_value_value);
  window.filling = false;
  ShowValueRows(dialog, model);
  ShowFieldState(dialog, model);
  ShowAnswer(dialog, answer);
  if (answer.ok && answer.focus != 0) FocusWithText(dialog, answer.focus);
}

// Returns whether the command was handled. A user action runs in a fixed order: texts into the
// model, the model's rule, then the model's state back to the window. Skipping the first step
// would let the rule work on outdated texts.
bool FormFieldCommand(HWND dialog, FormFieldWindow& window, int control, int code) {
  FormFieldDialog& model = *window.model;
  switch (control) {
    case IDC_FIELD_KIND: {
      if (code != CBN_SELCHANGE) return false;
      ReadFieldControls(dialog, model);
      int kind = static_cast<int>(SendDlgItemMessageW(dialog, IDC_FIELD_KIND, CB_GETCURSEL, 0, 0));
      int focus = model.ApplyElementKind(kind);
      ShowValueRows(dialog, model);
      ShowFieldState(dialog, model);
      // Comes after ShowFieldState, as the control to focus may have been hidden or disabled under
      // the former kind.
      if (focus != 0) SetFocus(GetDlgItem(dialog, focus));
      return true;
    }
    case IDC_FIELD_PASSWORD:
    case IDC_FIELD_MASK_BOX:
    case IDC_FIELD_CONDITION_BOX:
    case IDC_FIELD_REQUIRED: {
      if (code != BN_CLICKED) return false;
      int focus = 0;
      // The box's own mark is not read. The model decides what the click leads to and
      // ShowFieldState writes its answer back, so a click the model does not accept is undone on
      // the screen. Required is the one click that can name a control to focus.
      if (control == IDC_FIELD_PASSWORD) model.ClickPassword();
      if (control == IDC_FIELD_MASK_BOX) model.ClickMaskBox();
      if (control == IDC_FIELD_CONDITION_BOX) model.ClickConditionBox();
      if (control == IDC_FIELD_REQUIRED) focus = model.ClickRequired();
      ShowFieldState(dialog, model);
      if (focus != 0) FocusWithText(dialog, focus);
      return true;
    }
    case IDC_FIELD_MASK:
      if (code != CBN_SELCHANGE) return false;
      model.ChooseMask(
          static_cast<int>(SendDlgItemMessageW(dialog, IDC_FIELD_MASK, CB_GETCURSEL, 0, 0)));
      ShowFieldState(dialog, model);
      return true;
    case IDC_FIELD_VALUE_TEXT:
    case IDC_FIELD_VALUE_VALUE:
    case IDC_FIELD_VALIDATION:
      // Follows the typing, so that Add and the controls depending on the validation text are
      // enabled at once. Changes made while the dialog fills its edits itself are passed over.
      if (code != EN_CHANGE || window.filling) return false;
      ReadFieldControls(dialog, model);
      ShowFieldState(dialog, model);
      return true;
    case IDC_FIELD_MAX_LENGTH: {
      // Checked on leaving the edit rather than per keystroke, as a half-typed number is not yet
      // an answer.
      if (code != EN_KILLFOCUS) return false;
      ReadFieldControls(dialog, model);
      DialogAnswer answer = model.LeaveMaxLength();
      if (!answer.ok) {
        ShowAnswer(dialog, answer);
        return true;
      }
      int length = atoi(model.max_length_text.c_str());
      // A length of "20" limits typing in the default edit to 20 characters. An empty text gives
      // 0, which for an edit control means its own largest length, not none at all. The limit does
      // not shorten text already there, so the model's default is written back after it.
      SendDlgItemMessageW(dialog, IDC_FIELD_DEFAULT, EM_LIMITTEXT, length > 0 ? length : 0, 0);
      SetItemText(dialog, IDC_FIELD_DEFAULT, model.default_text);
      return true;
    }
    case IDC_FIELD_ADD:
      if (code != BN_CLICKED) return false;
      ReadFieldControls(dialog, model);
      // The model's Add runs first, as the argument, and AfterValueEdit then shows its result.
      AfterValueEdit(dialog, window, model.AddPossibleValue());
      return true;
    case IDC_FIELD_DELETE:
      if (code != BN_CLICKED) return false;
      ReadFieldControls(dialog, model);
      // The selected row is read before AfterValueEdit rebuilds the list, when the selection would
      // be gone.
      AfterValueEdit(dialog, window, model.DeletePossibleValue(SelectedValueRow(dialog)));
      return true;
    case IDC_FIELD_RANGE: {
      if (code != BN_CLICKED) return false;
      std::string condition;
      // Writing the condition raises EN_CHANGE with `filling` off, and that case reads it into the
      // model and refreshes the window. If the user cancels or the type has no range, the text
      // stays as it is.
      if (AskValueRange(dialog, window.instance, window.type, &condition))
        SetItemText(dialog, IDC_FIELD_VALIDATION, condition);
      return true;
    }
    case IDOK: {
      // Enter can press OK while an edit still has the focus, so the texts are read here again
      // instead of relying on earlier notifications. The kind is not among them and is read
      // separately.
      ReadFieldControls(dialog, model);
      model.kind_selection =
          static_cast<int>(SendDlgItemMessageW(dialog, IDC_FIELD_KIND, CB_GETCURSEL, 0, 0));
      DialogAnswer answer = model.Ok(window.result);
      // On success the model has written the answers to window.result. After a refusal the dialog
      // stays open with everything the user typed.
      if (!answer.ok) {
        ShowAnswer(dialog, answer);
        return true;
      }
      EndDialog(dialog, kChanged);
      return true;
    }
    // Esc and the window's close button arrive here too, as a dialog turns both into IDCANCEL.
    case IDCANCEL:
      model.Cancel();
      EndDialog(dialog, kUnchanged);
      return true;
    case IDHELP:
      ShowHelpTopic(kHelpFormField);
      return true;
  }
  return false;
}

void ToggleValueRow(HWND dialog, FormFieldDialog& model) {
  HWND list = GetDlgItem(dialog, IDC_FIELD_VALUES);
  // Goes by the focused row, the one the space key and a double click act on, whereas Delete goes
  // by the selected one.
  int row = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  if (row < 0) return;
  model.ToggleSelectedValue(row);
  // Marks of all rows are written again, since toggling one may change others. Only the third cell
  // is touched and the rows are kept, so focus and selection stay where they are. RowTexts must
  // give three texts here.
  for (size_t i = 0; i < model.rows.size(); ++i) {
    std::wstring mark = Utf8ToWide(model.RowTexts(static_cast<int>(i))[2]);
    ListView_SetItemText(list, static_cast<int>(i), 2, mark.data());
  }
}

INT_PTR CALLBACK FormFieldDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  auto* window = DialogState<FormFieldWindow>(dialog, message, lparam);
  if (window == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      InitFormFieldDialog(dialog, *window);
      return TRUE;
    case WM_COMMAND:
      return FormFieldCommand(dialog, *window, LOWORD(wparam), HIWORD(wparam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (header->idFrom != IDC_FIELD_VALUES) return FALSE;
      // A double click and the space key both toggle the "selected" mark of a value.
      if (header->code == NM_DBLCLK ||
          (header->code == LVN_KEYDOWN &&
           reinterpret_cast<NMLVKEYDOWN*>(lparam)->wVKey == VK_SPACE)) {
        ToggleValueRow(dialog, *window->model);
      } else if (header->code == LVN_ITEMCHANGED) {
        // A new selection changes whether Delete is possible, so the state is shown again.
        ShowFieldState(dialog, *window->model);
      }
      return FALSE;
    }
  }
  return FALSE;
}

// ---- 162 ----

struct BooleanFieldWindow {
  BooleanFieldDialog* model = nullptr;
  FWI_selcol* result = nullptr;
};

// Simpler than the form field dialog: no control depends on another, so the texts and the box are
// read into the model on OK alone and Cancel has nothing to undo.
INT_PTR CALLBACK BooleanFieldDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                        LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  auto* window = DialogState<BooleanFieldWindow>(dialog, message, lparam);
  if (window == nullptr) return FALSE;
  BooleanFieldDialog& model = *window->model;
  if (message == WM_INITDIALOG) {
    SetItemText(dialog, IDC_FIELD_LABEL, model.label);
    SetItemText(dialog, IDC_FIELD_ELEMENT_NAME, model.element_name);
    CheckItem(dialog, IDC_BOOLEAN_CHECKED, model.checked_box);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK: {
      model.label = ItemText(dialog, IDC_FIELD_LABEL);
      model.element_name = ItemText(dialog, IDC_FIELD_ELEMENT_NAME);
      model.checked_box = IsItemChecked(dialog, IDC_BOOLEAN_CHECKED);
      DialogAnswer answer = model.Ok(window->result);
      if (!answer.ok) {
        ShowAnswer(dialog, answer);
        return TRUE;
      }
      EndDialog(dialog, kChanged);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, kUnchanged);
      return TRUE;
    case IDHELP:
      ShowHelpTopic(kHelpBooleanField);
      return TRUE;
  }
  return FALSE;
}

// ---- 163 ----

struct RangeWindow {
  ValueRangeDialog* model = nullptr;
  // The caller's string, written by the model's Ok.
  std::string* condition = nullptr;
};

// Ends with IDOK or IDCANCEL rather than with DialogEnd, and AskValueRange tests for IDOK. The
// edits start empty of any stored range: only the type's text is filled in.
INT_PTR CALLBACK ValueRangeDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                      LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  auto* window = DialogState<RangeWindow>(dialog, message, lparam);
  if (window == nullptr) return FALSE;
  ValueRangeDialog& model = *window->model;
  if (message == WM_INITDIALOG) {
    SetItemText(dialog, IDC_RANGE_TYPE, model.TypeText());
    SendDlgItemMessageW(dialog, IDC_RANGE_FROM, EM_LIMITTEXT, kRangeTextMax, 0);
    SendDlgItemMessageW(dialog, IDC_RANGE_TO, EM_LIMITTEXT, kRangeTextMax, 0);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK: {
      model.from = ItemText(dialog, IDC_RANGE_FROM);
      model.to = ItemText(dialog, IDC_RANGE_TO);
      DialogAnswer answer = model.Ok(window->condition);
      if (!answer.ok) {
        ShowAnswer(dialog, answer);
        return TRUE;
      }
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case IDHELP:
      ShowHelpTopic(kHelpValueRange);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

int EditFormFieldProperties(HWND owner, HINSTANCE instance, FormFieldList& fields, int index) {
  // Guards the index before it is used. The sign is tested first, as the cast would turn a
  // negative number into a huge one.
  if (index < 0 || static_cast<size_t>(index) >= fields.size()) return kUnchanged;
  FWI_selcol& field = fields[static_cast<size_t>(index)];
  DialogAnswer refusal;
  // Picks the dialog by the column's type. If the type has neither dialog, the refusal explains it
  // to the user and the field counts as unchanged.
  int which = PropertiesDialogFor(field.type, &refusal);
  // Model, window record and result are locals. That is enough because DialogBoxParamW returns
  // after the dialog has ended, so no pointer outlives its target.
  FWI_selcol result;
  INT_PTR end = kUnchanged;
  if (which == kDialogBooleanField) {
    BooleanFieldDialog model(field, fields, index);
    BooleanFieldWindow window{&model, &result};
    end = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_BOOLEAN_FIELD), owner,
                          BooleanFieldDialogProc, reinterpret_cast<LPARAM>(&window));
  } else if (which == kDialogFormField) {
    FormFieldDialog model(field, fields, index);
    FormFieldWindow window{&model, instance, &result, field.type};
    end = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_FORM_FIELD), owner, FormFieldDialogProc,
                          reinterpret_cast<LPARAM>(&window));
  } else {
    ShowAnswer(owner, refusal);
    return kUnchanged;
  }
  // Covers Cancel and also the 0 or -1 of a dialog that could not be opened. The field is assigned
  // in one step after OK, so it never holds half of an edit.
  if (end != kChanged) return kUnchanged;
  field.Assign(result);
  return kChanged;
}

bool AskValueRange(HWND owner, HINSTANCE instance, int type, std::string* condition) {
  // A type without ranges opens no window. The caller gets the same false as for Cancel, and
  // `condition` is left untouched.
  if (!ValueRangeDialog::OffersRange(type)) return false;
  ValueRangeDialog model(type);
  RangeWindow window{&model, condition};
  return DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_VALUE_RANGE), owner,
                         ValueRangeDialogProc, reinterpret_cast<LPARAM>(&window)) == IDOK;
}

}  // namespace dv::ui
