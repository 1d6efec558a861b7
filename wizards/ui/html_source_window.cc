// The HTML source window (dialog 157): modeless, without owner, resizable; it shows the
// generated HTML code in the library's edit control and saves the edited text as a page.
#include <windows.h>

#include <new>
#include <string>

#include "designer/dvcedit_settings.h"
#include "designer/library_state.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/message_box.h"
#include "designer/ui/window_text.h"
#include "wizards/framework/final_pages.h"
#include "wizards/ui/final_sheet.h"
#include "wizards/ui/final_sheet_ids.h"
#include "wizards/ui/form_wizard_help.h"

namespace dv::ui {
namespace {

// The column of the buttons at the right, and the smallest client area, in dialog units.
constexpr int kButtonColumnUnits = 55;
// The minimum must stay above the button column: 110 - 55 leaves 55 units for the text and its
// left margin.
constexpr int kMinimumWidthUnits = 110;
// Dialog units scale with the dialog's font, so these limits fit larger fonts without a change.
constexpr int kMinimumHeightUnits = 80;
constexpr const char kSourceErrorCaption[] = "Chyba";

// The buttons keep their distance from the right edge; the text fills the rest.
void LayOut(HWND window) {
  // Works from the current positions of the controls, so it can run after any size change. It
  // reads the text's left and top and keeps them; only the width and height are new.
  RECT client = {};
  GetClientRect(window, &client);
  int column = DialogUnitsX(window, kButtonColumnUnits);
  HWND text = GetDlgItem(window, IDC_SOURCE_TEXT);
  RECT placed = {};
  GetWindowRect(text, &placed);
  // GetWindowRect gives screen coordinates while placing needs client ones. A RECT is mapped as
  // two points, its corners.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&placed), 2);
  // The top margin is repeated at the bottom. With a client area of 400 by 300 pixels, a column of
  // 90 and the text at (8, 8), the text becomes 400 - 90 - 8 = 302 wide and 300 - 16 = 284 high.
  PlaceControl(window, IDC_SOURCE_TEXT, placed.left, placed.top,
               client.right - column - placed.left, client.bottom - 2 * placed.top);
  // Four units separate the text from the buttons. The buttons move sideways only: each keeps its
  // own top, and SWP_NOSIZE makes the two zeros for the size ignored.
  int button_left = client.right - column + DialogUnitsX(window, 4);
  for (int control : {IDC_SOURCE_CLOSE, IDC_SOURCE_SAVE_AS}) {
    HWND button = GetDlgItem(window, control);
    RECT rect = {};
    GetWindowRect(button, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    SetWindowPos(button, nullptr, button_left, rect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Repaints the whole client area with its background, so no traces of the buttons' old places
  // remain.
  InvalidateRect(window, nullptr, TRUE);
}

void SaveAs(HWND window) {
  DvceditSettings& settings = LibrarySettings();
  std::string path;
  // The proposal is a folder followed by a pattern, for example "C:\web\*.htm". A cancel leaves
  // the settings unchanged.
  if (!AskHtmlFileName(window, settings.fw_folder_for_html + "*.htm", &path)) return;
  // Set before the file is written, so the next proposal starts in this folder even when the save
  // fails. LibrarySettings() is held by reference, and page 155 reads the same field.
  settings.fw_folder_for_html = FolderOfPath(path);
  std::string text;
  try {
    text = SourceWindowFileText(WindowText(GetDlgItem(window, IDC_SOURCE_TEXT)));
  } catch (const std::bad_alloc&) {
    ShowMessageBox(window,
                   "Nedostatek paměti. Ukončete některé běžící aplikace a zkuste operaci znovu.",
                   kSourceErrorCaption, MB_OK | MB_ICONERROR);
    return;
  }
  // Success is silent. After a failure the window stays open as well, so the user can save again
  // under another name.
  switch (WriteTextFile(path, text)) {
    case HtmlFileResult::kWritten:
      break;
    case HtmlFileResult::kCannotCreate:
      ShowMessageBox(window,
                     "Soubor, do kterého má být uložen vygenerovaný HTML kód, nelze vytvořit.",
                     kSourceErrorCaption, MB_OK | MB_ICONERROR);
      break;
    case HtmlFileResult::kWriteFailed:
      ShowMessageBox(window, "Chyba při zápisu vygenerovaného HTML kódu do souboru.",
                     kSourceErrorCaption, MB_OK | MB_ICONERROR);
      break;
  }
}

// Keeps no data per window: the text lives in the edit control after WM_INITDIALOG. So messages
// that arrive before it, such as WM_GETMINMAXINFO, need no parameter check.
INT_PTR CALLBACK HtmlSourceWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      // LR_SHARED leaves the icon to the system, so it must not be destroyed here, and several
      // windows can use the same handle.
      auto* icon = static_cast<HICON>(LoadImageW(static_cast<HINSTANCE>(Library().instance),
                                                 MAKEINTRESOURCEW(IDI_HTML_SOURCE), IMAGE_ICON, 0,
                                                 0, LR_DEFAULTSIZE | LR_SHARED));
      SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
      SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
      // lparam is the generated code. A null pointer shows an empty text.
      SetWindowTextUtf8(GetDlgItem(window, IDC_SOURCE_TEXT),
                        lparam != 0 ? reinterpret_cast<const char*>(lparam) : "");
      LayOut(window);
      return TRUE;
    }
    case WM_SIZE:
      LayOut(window);
      return TRUE;
    case WM_GETMINMAXINFO:
      LimitDialogSize(window, reinterpret_cast<MINMAXINFO*>(lparam), kMinimumWidthUnits,
                      kMinimumHeightUnits);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SOURCE_CLOSE:
        case IDCANCEL:
          // The dialog is modeless, so it is closed with DestroyWindow; EndDialog belongs to modal
          // dialogs. Edited text is dropped without a question.
          DestroyWindow(window);
          return TRUE;
        case IDC_SOURCE_SAVE_AS:
          SaveAs(window);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      DestroyWindow(window);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND ShowHtmlSourceWindow(HWND owner, const char* text) {
  // WM_INITDIALOG runs inside this call and fills the edit control, so text need not stay valid
  // after the return.
  HWND window = CreateDialogParamW(static_cast<HINSTANCE>(Library().instance),
                                   MAKEINTRESOURCEW(IDD_HTML_SOURCE), owner, HtmlSourceWindowProc,
                                   reinterpret_cast<LPARAM>(text));
  // Makes the window visible even if its template lacks the visible style.
  if (window != nullptr) ShowWindow(window, SW_SHOW);
  return window;
}

}  // namespace dv::ui
