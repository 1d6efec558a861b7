// Dialog "DVC konektor", the connector text window: a thin layer over ConnectorTextWindow.
#include <windows.h>

#include <string>

#include "designer/connector.h"
#include "designer/connector_text_window.h"
#include "designer/library_state.h"
#include "designer/ui/connector_text_ids.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/win32_windows.h"
#include "designer/ui/window_text.h"
#include "platform/wide_text.h"

namespace dv::ui {

namespace {

// The smallest window, in dialog units.
constexpr int kMinWidth = 310;
constexpr int kMinHeight = 100;
// The band above the field and the column of buttons right of it, in dialog units.
constexpr int kBand = 21;
constexpr int kColumn = 59;
constexpr int kMargin = 7;

struct TextDialog {
  ConnectorTextWindow model;
  int designer_button = 0;
  HBITMAP paste = nullptr;
};

HINSTANCE Instance() {
  return static_cast<HINSTANCE>(Library().instance);
}

void Open(HWND dialog, TextDialog& state) {
  HICON icon = LoadIconW(Instance(), MAKEINTRESOURCEW(IDI_DESIGNER));
  SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  state.paste = static_cast<HBITMAP>(
      LoadImageW(Instance(), MAKEINTRESOURCEW(IDB_PASTE), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
  SendDlgItemMessageW(dialog, IDC_TEXT_PASTE, BM_SETIMAGE, IMAGE_BITMAP,
                      reinterpret_cast<LPARAM>(state.paste));
  HWND designer = GetDlgItem(dialog, IDC_TEXT_DESIGNER);
  HICON designer_icon = LoadIconW(Instance(), MAKEINTRESOURCEW(IDI_TEXT_DESIGNER_BUTTON));
  SendMessageW(designer, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(designer_icon));
  if (state.designer_button == 0) ShowWindow(designer, SW_HIDE);
  HWND combo = GetDlgItem(dialog, IDC_TEXT_VARIABLES);
  for (const std::string& name : state.model.FormVariables()) {
    std::wstring wide = platform::Utf8ToWide(name);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  SetWindowTextUtf8(GetDlgItem(dialog, IDC_TEXT_FIELD), state.model.ShownText());
}

void Paste(HWND dialog) {
  HWND combo = GetDlgItem(dialog, IDC_TEXT_VARIABLES);
  LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) return;
  LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, selected, 0);
  if (length == CB_ERR) return;
  std::wstring name(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<size_t>(length));
  std::string citation = ConnectorTextWindow::Citation(platform::WideToUtf8(name));
  if (citation.empty()) return;
  HWND field = GetDlgItem(dialog, IDC_TEXT_FIELD);
  std::wstring wide = platform::Utf8ToWide(citation);
  SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
  SendMessageW(field, EM_SCROLLCARET, 0, 0);
  SetFocus(field);
}

void End(HWND dialog, TextDialog& state, int code) {
  if (code != IDCANCEL) state.model.Take(WindowText(GetDlgItem(dialog, IDC_TEXT_FIELD)));
  if (state.paste != nullptr) DeleteObject(state.paste);
  state.paste = nullptr;
  EndDialog(dialog, code);
}

void Layout(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  auto ux = [dialog](int units) { return DialogUnitsX(dialog, units); };
  auto uy = [dialog](int units) { return DialogUnitsY(dialog, units); };
  int right = client.right - ux(kColumn);
  PlaceControl(dialog, IDC_TEXT_FIELD, ux(kMargin), uy(kBand), right - ux(kMargin),
               client.bottom - uy(kBand) - uy(kMargin));
  PlaceControl(dialog, IDC_TEXT_DESIGNER, client.right - ux(66 + kMargin), uy(3), ux(66), uy(14));
  const int kButtonTops[] = {21, 39, 61};
  const int kButtons[] = {IDOK, IDCANCEL, IDC_TEXT_HELP};
  for (int i = 0; i < 3; ++i) {
    PlaceControl(dialog, kButtons[i], right + ux(6), uy(kButtonTops[i]), ux(46), uy(14));
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

INT_PTR CALLBACK ConnectorTextDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = DialogParameter<TextDialog>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog, *state);
      Layout(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_TEXT_VARIABLES:
          // While the list has the focus, Enter pastes the name.
          if (HIWORD(wparam) == CBN_SETFOCUS) SendMessageW(dialog, DM_SETDEFID, IDC_TEXT_PASTE, 0);
          if (HIWORD(wparam) == CBN_KILLFOCUS) SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
          return TRUE;
        case IDC_TEXT_PASTE:
          Paste(dialog);
          return TRUE;
        case IDOK:
          End(dialog, *state, IDOK);
          return TRUE;
        case IDC_TEXT_DESIGNER:
          End(dialog, *state, IDC_TEXT_DESIGNER);
          return TRUE;
        case IDCANCEL:
          End(dialog, *state, IDCANCEL);
          return TRUE;
        case IDC_TEXT_HELP:
          ShowHelpTopic(kHelpConnectorText);
          return TRUE;
      }
      break;
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED) Layout(dialog);
      return TRUE;
    case WM_GETMINMAXINFO:
      // Asked before the dialog is made, too: dialog units exist only afterwards.
      if (state != nullptr)
        LimitDialogSize(dialog, reinterpret_cast<MINMAXINFO*>(lparam), kMinWidth, kMinHeight);
      return TRUE;
    case WM_HELP:
      return ShowControlHelp(kConnectorTextTopics, lparam);
  }
  return FALSE;
}

}  // namespace

int RunConnectorTextDialog(HWND owner, Connector& connector, int designer_button) {
  TextDialog state{ConnectorTextWindow(connector), designer_button, nullptr};
  INT_PTR end = DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_CONNECTOR_TEXT), owner,
                                ConnectorTextDialogProc, reinterpret_cast<LPARAM>(&state));
  return end == -1 ? kWindowCancel : static_cast<int>(end);
}

}  // namespace dv::ui
