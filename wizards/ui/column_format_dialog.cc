// Dialog 170 over the format rules: the combo's entries, the decimals shown only for the
// forms of Money and Real that take a number, and OK's checks.
#include "wizards/ui/column_format_dialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "common/value_kind.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/message_box.h"
#include "designer/ui/window_text.h"
#include "platform/wide_text.h"
#include "wizards/data_display/column_format.h"
#include "wizards/data_entry/column_types.h"
#include "wizards/data_entry/dialog_answer.h"
#include "wizards/ui/data_display_ids.h"
#include "wizards/ui/form_wizard_help.h"

namespace dv::ui {
namespace {

constexpr char kCaptionFormat[] = "Vlastnosti sloupce typu ";

bool IsRealType(int type) {
  return type == static_cast<int>(ValueKind::kMoney) || type == static_cast<int>(ValueKind::kReal);
}

bool TakesDigits(int entry) {
  return entry == kRealAccounting || entry == kRealExponent || entry == kRealFixed;
}

void ShowDigits(HWND dialog, bool shown) {
  for (int control : {IDC_FORMAT_DIGITS, IDC_FORMAT_DIGITS_LABEL})
    ShowWindow(GetDlgItem(dialog, control), shown ? SW_SHOW : SW_HIDE);
}

// FillFormatSamples and ShowFormatSettings.
void ShowColumn(HWND dialog, const FWO_selcol& column) {
  SetWindowTextUtf8(dialog, std::string(kCaptionFormat) + ColumnTypeName(column.type));
  HWND combo = GetDlgItem(dialog, IDC_FORMAT_COMBO);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& entry : FormatEntries(column.type)) {
    SendMessageW(combo, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(platform::Utf8ToWide(entry).c_str()));
  }
  if (column.type == static_cast<int>(ValueKind::kTimestamp))
    SendMessageW(combo, CB_SETDROPPEDWIDTH, kTimestampDropWidth, 0);
  bool no_format = column.type >= 1 && column.type <= 4;
  EnableWindow(combo, !no_format);
  EnableWindow(GetDlgItem(dialog, IDC_FORMAT_LABEL), !no_format);
  HWND query = GetDlgItem(dialog, IDC_FORMAT_QUERY_FIELD);
  ShowWindow(query, column.query_field != kQueryFieldNone ? SW_SHOW : SW_HIDE);
  CheckDlgButton(dialog, IDC_FORMAT_QUERY_FIELD,
                 column.query_field == kQueryFieldOn ? BST_CHECKED : BST_UNCHECKED);
  FormatSetting shown = ShowFormatSetting(column.type, column.format);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(shown.entry), 0);
  ShowDigits(dialog, shown.digits >= 0);
  if (shown.digits >= 0)
    SetDlgItemInt(dialog, IDC_FORMAT_DIGITS, static_cast<UINT>(shown.digits), FALSE);
}

// A form of Money or Real chosen: the decimals when it takes them.
void FormChosen(HWND dialog, const FWO_selcol& column) {
  if (!IsRealType(column.type)) return;
  int entry = static_cast<int>(SendDlgItemMessageW(dialog, IDC_FORMAT_COMBO, CB_GETCURSEL, 0, 0));
  bool digits = TakesDigits(entry);
  ShowDigits(dialog, digits);
  if (digits) {
    HWND edit = GetDlgItem(dialog, IDC_FORMAT_DIGITS);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
  }
}

// TakeFormatSettings: the query field first, then the format; false keeps the dialog.
bool TakeSettings(HWND dialog, FWO_selcol& column) {
  if (column.query_field != kQueryFieldNone) {
    column.query_field = IsDlgButtonChecked(dialog, IDC_FORMAT_QUERY_FIELD) == BST_CHECKED
                             ? kQueryFieldOn
                             : kQueryFieldOff;
  }
  int entry = static_cast<int>(SendDlgItemMessageW(dialog, IDC_FORMAT_COMBO, CB_GETCURSEL, 0, 0));
  std::string digits;
  if (IsWindowVisible(GetDlgItem(dialog, IDC_FORMAT_DIGITS)))
    digits = WindowText(GetDlgItem(dialog, IDC_FORMAT_DIGITS));
  int code = column.format;
  DialogAnswer answer = TakeFormatSetting(column.type, entry, digits, &code);
  if (!answer.ok) {
    ShowMessageBox(dialog, answer.message.c_str(), kWizardErrorCaption,
                   MB_OK | (answer.icon == MessageIcon::kError ? MB_ICONERROR : MB_ICONWARNING));
    if (answer.focus != 0) {
      HWND focus = GetDlgItem(dialog, answer.focus);
      SetFocus(focus);
      if (answer.focus == IDC_FORMAT_DIGITS) SendMessageW(focus, EM_SETSEL, 0, -1);
    }
    return false;
  }
  column.format = code;
  return true;
}

INT_PTR CALLBACK ColumnFormatDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  auto* column = DialogParameter<FWO_selcol>(dialog, message, lparam);
  if (column == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      ShowColumn(dialog, *column);
      return TRUE;
    case WM_COMMAND: {
      int command = LOWORD(wparam);
      if (command == IDC_FORMAT_COMBO && HIWORD(wparam) == CBN_SELCHANGE) {
        FormChosen(dialog, *column);
        return TRUE;
      }
      if (command == IDOK) {
        if (TakeSettings(dialog, *column)) EndDialog(dialog, 1);
        return TRUE;
      }
      if (command == IDCANCEL) {
        EndDialog(dialog, 2);
        return TRUE;
      }
      if (command == IDC_FORMAT_HELP) {
        ShowHelpTopic(kHelpColumnFormat);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace

int AskColumnFormat(HWND owner, HINSTANCE instance, FWO_selcol& column) {
  if (!column.HasFormatDialog()) return 2;
  INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_COLUMN_FORMAT), owner,
                                   ColumnFormatDialogProc, reinterpret_cast<LPARAM>(&column));
  return result == 1 ? 1 : 2;
}

}  // namespace dv::ui
