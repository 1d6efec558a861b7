/*
 * Drives wizard windows by sending or posting Windows messages, and reads list views back as UTF-8
 * text for comparison. Selections and texts are sent, so their effect is there when the call
 * returns, while key presses, mouse messages and clicks that open a window are posted and handled
 * after the step has returned. The functions that take a ModalScript only add steps to it: those
 * steps run later, on the window handed to them.
 */
#include "wizard_page_steps.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include "catalog_tree_steps.h"

#include "form_wizard_test_support.h"
#include "platform/wide_text.h"
#include "wizards/ui/final_sheet_ids.h"
#include "wizards/ui/form_wizard_ids.h"

namespace dvtest {

std::vector<std::string> ListColumn(HWND list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < ListView_GetItemCount(list); ++row) {
    // A fresh zeroed buffer for each row; a text longer than 255 characters is cut.
    wchar_t buffer[256] = {};
    ListView_GetItemText(list, row, column, buffer, 256);
    texts.push_back(platform::WideToUtf8(buffer));
  }
  return texts;
}

std::vector<bool> Checks(HWND list) {
  std::vector<bool> checks;
  for (int row = 0; row < ListView_GetItemCount(list); ++row)
    checks.push_back(ListView_GetCheckState(list, row) != 0);
  return checks;
}

void FocusRow(HWND list, int row) {
  SetFocus(list);
  ListView_SetItemState(list, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

void PressSpace(HWND list) {
  // The low word is the repeat count, 1, and 0x39 is the scan code in bits 16 to 23. The release
  // also sets bits 30 and 31, which say that the key was down and is now going up.
  PostMessageW(list, WM_KEYDOWN, VK_SPACE, 1 | (0x39 << 16));
  PostMessageW(list, WM_KEYUP, VK_SPACE, 1 | (0x39 << 16) | (3u << 30));
}

void SetText(HWND dialog, int control, const char* text) {
  SetDlgItemTextW(dialog, control, platform::Utf8ToWide(text).c_str());
}

void ChooseCombo(HWND dialog, int control, int index) {
  SendDlgItemMessageW(dialog, control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE to the dialog, so the notification is sent by hand after
  // the selection is in place.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, control)));
}

int ComboIndexOf(HWND dialog, int control, const char* text) {
  std::wstring wide = platform::Utf8ToWide(text);
  return static_cast<int>(SendDlgItemMessageW(dialog, control, CB_FINDSTRINGEXACT,
                                              static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(wide.c_str())));
}

void PostClick(HWND dialog, int control) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(control, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, control)));
}

void SetCheck(HWND dialog, int control, bool checked) {
  // A click toggles the box, so clicking one that already has the wanted state would undo it.
  if ((IsDlgButtonChecked(dialog, control) == BST_CHECKED) != checked) Click(dialog, control);
}

void PressMouse(HWND list, UINT message, POINT point) {
  // The message carries client pixels but SetCursorPos takes screen pixels, so the point is
  // converted in a copy.
  POINT screen = point;
  ClientToScreen(list, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageW(list, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
               MAKELPARAM(point.x, point.y));
}

POINT ListRowPoint(HWND list, int row) {
  RECT rect = {};
  ListView_GetItemRect(list, row, &rect, LVIR_BOUNDS);
  return POINT{40, (rect.top + rect.bottom) / 2};
}

POINT PastTheEnd(HWND list) {
  RECT client = {};
  GetClientRect(list, &client);
  // The bottom of the client rectangle is exclusive: with a height of 200 the last pixel row is
  // 199.
  return POINT{40, client.bottom - 1};
}

void OpenFromCatalogue(ModalScript& script, const std::string& title) {
  script.Then(kFormWizardCaption, [](HWND sheet) { PropSheet_PressButton(sheet, PSBTN_NEXT); })
      .Then(kFormWizardCaption, [title](HWND sheet) {
        HWND tree = GetDlgItem(CurrentPage(sheet), IDC_CATALOG_TREE);
        ASSERT_TRUE(SelectItem(tree, title));
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
      });
}

ModalScript::Action ExpectMessage(const std::string& text) {
  return [text](HWND box) {
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, 0xFFFF)), text);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  };
}

void ChooseWebserver(ModalScript& script) {
  script
      .Then("Webserver",
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              SetText(page, IDC_WEB_NAME, "127.0.0.1");
              ChooseCombo(page, IDC_WEB_OS, 5);  // Linux
              // The client is only selected; unlike ChooseCombo, this sends the page no change
              // notification.
              SendDlgItemMessageW(page, IDC_WEB_CLIENT, CB_SETCURSEL, 0, 0);
              SetText(page, IDC_WEB_ALIAS, "/cgi-bin");
              Click(page, IDC_WEB_NO_VERIFY);
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
            })
      .Then("Průvodce - dotaz", [](HWND box) { PostMessageW(box, WM_COMMAND, IDYES, 0); });
}

void LeaveFinalSheet(HWND sheet) {
  EXPECT_GT(ListView_GetItemCount(GetDlgItem(CurrentPage(sheet), IDC_OBJECTS_LIST)), 0);
  PropSheet_PressButton(sheet, PSBTN_CANCEL);
}

}  // namespace dvtest
