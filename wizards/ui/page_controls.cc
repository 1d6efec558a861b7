// Controls of the data wizards' pages and dialogs.
#include "wizards/ui/page_controls.h"

#include <commctrl.h>

#include "platform/wide_text.h"
#include "wizards/framework/form_wizard.h"

namespace dv::ui {
namespace {

using platform::Utf8ToWide;
using platform::WideToUtf8;

// CB_GETLBTEXTLEN may report more than the entry's real length, so the buffer is cut at its first
// null and not at the reported length. An index that names no entry gives an empty text.
std::string ComboEntry(HWND combo, LRESULT index) {
  LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return "";
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(text.find(L'\0'));
  return WideToUtf8(text);
}

bool IsClass(HWND window, const wchar_t* name) {
  wchar_t found[32] = {};
  GetClassNameW(window, found, 32);
  return lstrcmpiW(found, name) == 0;
}

}  // namespace

// The buffer has one place more than the text for the terminator GetWindowTextW writes. The call
// returns the units copied without it, so the second resize drops it; a missing control gives an
// empty text.
std::string ItemText(HWND dialog, int control) {
  HWND window = GetDlgItem(dialog, control);
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(
      GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return WideToUtf8(text);
}

void SetItemText(HWND dialog, int control, const std::string& text) {
  SetDlgItemTextW(dialog, control, Utf8ToWide(text).c_str());
}

// The third, indeterminate state of a check box counts as not checked.
bool IsItemChecked(HWND dialog, int control) {
  return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

void CheckItem(HWND dialog, int control, bool checked) {
  CheckDlgButton(dialog, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

void EnableItem(HWND dialog, int control, bool enabled) {
  EnableWindow(GetDlgItem(dialog, control), enabled ? TRUE : FALSE);
}

void ShowItem(HWND dialog, int control, bool shown) {
  ShowWindow(GetDlgItem(dialog, control), shown ? SW_SHOW : SW_HIDE);
}

std::string ComboChoice(HWND dialog, int control) {
  HWND combo = GetDlgItem(dialog, control);
  LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? std::string() : ComboEntry(combo, index);
}

std::vector<std::string> ComboItems(HWND dialog, int control) {
  HWND combo = GetDlgItem(dialog, control);
  std::vector<std::string> items;
  LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  // A count of CB_ERR is -1, so the loop does not run and the list stays empty.
  for (LRESULT i = 0; i < count; ++i) items.push_back(ComboEntry(combo, i));
  return items;
}

bool SelectComboItem(HWND dialog, int control, const std::string& text) {
  HWND combo = GetDlgItem(dialog, control);
  // Starting at -1 makes the search cover the whole list from its first entry.
  LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(Utf8ToWide(text).c_str()));
  // Without a match the selection is cleared, so an earlier choice does not survive. CB_SETCURSEL
  // sends no CBN_SELCHANGE: a caller with controls that depend on the choice updates them itself.
  SendMessageW(combo, CB_SETCURSEL, index == CB_ERR ? static_cast<WPARAM>(-1) : index, 0);
  return index != CB_ERR;
}

void FocusWithText(HWND dialog, int control) {
  HWND window = GetDlgItem(dialog, control);
  if (window == nullptr) return;
  SetFocus(window);
  if (IsClass(window, L"Edit")) SendMessageW(window, EM_SETSEL, 0, -1);
  // The combo takes both ends of the selection packed in one parameter, unlike the edit; 0 to -1
  // is the whole text in either.
  if (IsClass(window, L"ComboBox")) SendMessageW(window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void ShowAnswer(HWND owner, const DialogAnswer& answer) {
  if (answer.ok) return;
  UINT icon = answer.icon == MessageIcon::kError     ? MB_ICONERROR
              : answer.icon == MessageIcon::kWarning ? MB_ICONWARNING
                                                     : 0;
  MessageBoxW(owner, Utf8ToWide(answer.message).c_str(), Utf8ToWide(kWizardErrorCaption).c_str(),
              MB_OK | icon);
  // The focus moves after the box has closed, because closing it gives the focus back to the
  // owner.
  if (answer.focus != 0) FocusWithText(owner, answer.focus);
}

// WM_INITDIALOG brings the sheet's page structure, whose lParam is put in DWLP_USER for later
// messages to read. Messages that come before it, such as WM_SETFONT, get 0, so callers must
// expect a null record.
LPARAM PageRecordParameter(HWND page, UINT message, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* record = reinterpret_cast<PROPSHEETPAGEW*>(lparam);
    SetWindowLongPtrW(page, DWLP_USER, record->lParam);
  }
  return GetWindowLongPtrW(page, DWLP_USER);
}

// A dialog procedure hands a notification's result over in DWLP_MSGRESULT; TRUE only says that it
// was handled. Here -1 refuses the page change, where LeavePage accepts it with 0.
INT_PTR StayOnPage(HWND page) {
  SetWindowLongPtrW(page, DWLP_MSGRESULT, -1);
  return TRUE;
}

INT_PTR LeavePage(HWND page) {
  SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
  return TRUE;
}

INT_PTR ReturnToCatalogueFrom(HWND page, FormWizard* wizard) {
  wizard->ReturnToCatalogue();
  // The press is posted, so the sheet cancels only after the current notification has returned;
  // until then the -1 answer keeps the page where it is.
  PostMessageW(GetParent(page), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  return StayOnPage(page);
}

}  // namespace dv::ui
