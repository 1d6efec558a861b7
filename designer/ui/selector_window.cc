// Dialog "Editace selektoru": a thin layer over Selector and SelectorEditor.
#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "designer/library_state.h"
#include "designer/selector_editor.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/list_view.h"
#include "designer/ui/selector_ids.h"
#include "designer/ui/win32_windows.h"
#include "designer/ui/window_text.h"
#include "dvprezen_services.h"
#include "platform/wide_text.h"

namespace dv::ui {

namespace {

// A selector's text form is edited in a modal dialog: RunSelectorDialog parses it into a Selector,
// the dialog changes that object through a SelectorEditor, and OK serializes it back into the
// caller's string. The list view mirrors the selector's entries row for row and the combo mirrors
// the editor's objects index for index, so a change to the model has to be repeated in the
// control. Selecting a row copies its pair into the value field and the combo; setting and
// deleting then work from those, not from the selected row.
constexpr int kHelpSelector = 3017;
constexpr int kSubmitNameMax = 31;

// The pointers are borrowed from RunSelectorDialog, whose frame outlives the modal dialog. The
// editor stays null until Open has filled the combo it is built from.
struct SelectorDialog {
  Selector* selector = nullptr;
  void* connection = nullptr;
  const char* name = nullptr;
  std::unique_ptr<SelectorEditor> editor;
};

std::string ItemText(HWND dialog, int control) { return WindowText(GetDlgItem(dialog, control)); }

// The combo's entries are the editor's objects, in the same order.
int ChosenObject(HWND dialog) {
  // With nothing chosen this is CB_ERR, -1, which is passed on to CanSet and Set as it is.
  return static_cast<int>(SendDlgItemMessageW(dialog, IDC_SELECTOR_OBJECT, CB_GETCURSEL, 0, 0));
}

// Setting depends on both the value and the chosen object, deleting on the value alone, so this
// has to run after a change to either and after the entries change.
void UpdateButtons(HWND dialog, const SelectorDialog& state) {
  std::string value = ItemText(dialog, IDC_SELECTOR_VALUE);
  EnableWindow(GetDlgItem(dialog, IDC_SELECTOR_SET), state.editor->CanSet(value, ChosenObject(dialog)));
  EnableWindow(GetDlgItem(dialog, IDC_SELECTOR_DELETE), state.editor->CanDelete(value));
}

void ShowPair(HWND list, int row, const SelectorEntry& entry, bool insert) {
  SetListRow(list, row, {entry.value, entry.object}, insert);
}

// A row became selected: its value to the field, its object chosen in the combo (added
// when the combo lacks it).
void TakeRow(HWND dialog, SelectorDialog& state, int row) {
  const SelectorEntry* entry = state.selector->entries.At(row);
  SetWindowTextUtf8(GetDlgItem(dialog, IDC_SELECTOR_VALUE), entry->value);
  // ShowObject may extend the editor's list, which shows only in the grown count. The combo then
  // gets the same text at the returned index; CB_INSERTSTRING never sorts, so the indices stay
  // equal.
  size_t before = state.editor->objects().size();
  int index = state.editor->ShowObject(entry->object);
  HWND combo = GetDlgItem(dialog, IDC_SELECTOR_OBJECT);
  if (state.editor->objects().size() > before) {
    std::wstring text = platform::Utf8ToWide(entry->object);
    SendMessageW(combo, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(combo, CB_SETCURSEL, index, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the buttons would otherwise still reflect the previous
  // object.
  UpdateButtons(dialog, state);
}

void SetPair(HWND dialog, SelectorDialog& state) {
  std::string value = ItemText(dialog, IDC_SELECTOR_VALUE);
  HWND list = GetDlgItem(dialog, IDC_SELECTOR_PAIRS);
  switch (state.editor->Set(dialog, value, ChosenObject(dialog))) {
    case SelectorSetResult::kAdded: {
      // The new pair is taken to be the last entry: with three entries after Set, row 2 is
      // inserted at the end of the list.
      int row = state.selector->entries.Count() - 1;
      ShowPair(list, row, *state.selector->entries.At(row), true);
      break;
    }
    case SelectorSetResult::kUpdated: {
      int row = state.editor->FindRow(value);
      // The last entry whose value equals the typed one exactly replaces the row from FindRow,
      // which stands only when there is no exact match.
      for (int i = 0; i < state.selector->entries.Count(); ++i) {
        if (state.selector->entries.At(i)->value == value) row = i;
      }
      ShowPair(list, row, *state.selector->entries.At(row), false);
      break;
    }
    default:
      break;
  }
  UpdateButtons(dialog, state);
}

void DeletePair(HWND dialog, SelectorDialog& state) {
  std::string value = ItemText(dialog, IDC_SELECTOR_VALUE);
  // The row is looked up first, since the entry can no longer be found once it is deleted. The
  // list loses its row only if Delete succeeds.
  int row = state.editor->FindRow(value);
  if (row >= 0 && state.editor->Delete(value)) {
    SendDlgItemMessageW(dialog, IDC_SELECTOR_PAIRS, LVM_DELETEITEM, row, 0);
  }
  UpdateButtons(dialog, state);
}

void Open(HWND dialog, SelectorDialog& state) {
  SetWindowTextUtf8(dialog, SelectorEditor::Caption(state.name));
  HWND submit = GetDlgItem(dialog, IDC_SELECTOR_SUBMIT);
  // The limit applies to typing only; a longer stored name set by the program is still shown
  // whole.
  SendMessageW(submit, EM_LIMITTEXT, kSubmitNameMax, 0);
  SetWindowTextUtf8(submit, state.selector->submit_name.value_or(""));
  HWND combo = GetDlgItem(dialog, IDC_SELECTOR_OBJECT);
  (void)FillObjectCombo(state.connection, 18, combo, 1, 2, nullptr);
  // Reading the entries back from the filled combo makes a combo index directly usable as the
  // editor's object index.
  state.editor = std::make_unique<SelectorEditor>(*state.selector, ComboEntries(combo));
  HWND list = GetDlgItem(dialog, IDC_SELECTOR_PAIRS);
  AddListColumns(list, {"hodnota tlačítka", "konektor/šablona"}, {1, 1}, 2);
  for (int i = 0; i < state.selector->entries.Count(); ++i) {
    ShowPair(list, i, *state.selector->entries.At(i), true);
  }
  // Both buttons stay off until a row is selected or one of the two fields changes.
  EnableWindow(GetDlgItem(dialog, IDC_SELECTOR_DELETE), FALSE);
  EnableWindow(GetDlgItem(dialog, IDC_SELECTOR_SET), FALSE);
}

INT_PTR CALLBACK SelectorDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = DialogParameter<SelectorDialog>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog, *state);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SELECTOR_VALUE:
          if (HIWORD(wparam) == EN_CHANGE) UpdateButtons(dialog, *state);
          return TRUE;
        case IDC_SELECTOR_OBJECT:
          if (HIWORD(wparam) == CBN_SELCHANGE) UpdateButtons(dialog, *state);
          return TRUE;
        case IDC_SELECTOR_SET:
          SetPair(dialog, *state);
          return TRUE;
        case IDC_SELECTOR_DELETE:
          DeletePair(dialog, *state);
          return TRUE;
        case IDOK:
          // When Confirm returns false the dialog stays open with the edits made so far.
          if (state->editor->Confirm(dialog, ItemText(dialog, IDC_SELECTOR_SUBMIT))) {
            EndDialog(dialog, IDOK);
          }
          return TRUE;
      }
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpSelector) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom != IDC_SELECTOR_PAIRS) return FALSE;
      if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lparam);
        // Only a change from unselected to selected counts. Moving from row 0 to row 2 reports
        // both rows: row 0 is ignored for losing the selection, and row 2 is taken. The range
        // check also drops index -1, which stands for a change to all rows.
        if ((change->uChanged & LVIF_STATE) != 0 && (change->uNewState & LVIS_SELECTED) != 0 &&
            (change->uOldState & LVIS_SELECTED) == 0 && change->iItem >= 0 &&
            change->iItem < state->selector->entries.Count()) {
          TakeRow(dialog, *state, change->iItem);
        }
      } else if (header->code == LVN_KEYDOWN &&
                 reinterpret_cast<const NMLVKEYDOWN*>(lparam)->wVKey == VK_DELETE) {
        DeletePair(dialog, *state);
      }
      return TRUE;
    }
    case WM_HELP:
      return ShowControlHelp(kCommonButtonTopics, lparam);
  }
  return FALSE;
}

}  // namespace

int RunSelectorDialog(HWND owner, void* connection, const char* name, std::string* text) {
  // Edits go to this local object, so a cancel or a failed Serialize leaves the caller's text
  // unchanged. Empty text is not parsed and starts from a default Selector.
  Selector selector;
  if (!text->empty()) (void)selector.Parse(text->c_str());
  SelectorDialog state;
  state.selector = &selector;
  state.connection = connection;
  state.name = name;
  INT_PTR end = DialogBoxParamW(static_cast<HINSTANCE>(Library().instance),
                                MAKEINTRESOURCEW(IDD_SELECTOR), owner, SelectorDialogProc,
                                reinterpret_cast<LPARAM>(&state));
  if (end != IDOK) return 0;
  std::optional<std::string> serialized = selector.Serialize();
  if (!serialized) return 0;
  *text = std::move(*serialized);
  return 1;
}

}  // namespace dv::ui
