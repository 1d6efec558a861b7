// Combo boxes over NameChoice and the source-text dialogs' common parts.
#include "designer/ui/choice_controls.h"

#include "designer/connector_text_window.h"
#include "designer/library_state.h"
#include "designer/ui/component_dialog_ids.h"
#include "designer/ui/connector_text_ids.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/list_view.h"
#include "designer/ui/window_text.h"
#include "platform/wide_text.h"

namespace dv::ui {
namespace {

// The band above the field and the column of buttons right of it, in dialog units.
constexpr int kBand = 21;
constexpr int kColumn = 58;
constexpr int kButtonInset = 4;
constexpr int kButtonWidth = 46;
constexpr int kButtonHeight = 14;
constexpr int kMargin = 7;
constexpr int kBottomMargin = 4;

}  // namespace

void AddComboStrings(HWND combo, const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    std::wstring wide = platform::Utf8ToWide(item);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
}

void FillCombo(HWND combo, const NameChoice& choice) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  AddComboStrings(combo, choice.entries());
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(choice.selected()), 0);
}

int ComboSelection(HWND combo) {
  LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  return selected == CB_ERR ? -1 : static_cast<int>(selected);
}

HBITMAP OpenSourceText(HWND dialog, const std::vector<std::string>& variables) {
  HWND combo = GetDlgItem(dialog, IDC_SOURCE_VARIABLES);
  AddComboStrings(combo, variables);
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  auto paste = static_cast<HBITMAP>(LoadImageW(static_cast<HINSTANCE>(Library().instance),
                                               MAKEINTRESOURCEW(IDB_PASTE), IMAGE_BITMAP, 0, 0,
                                               LR_LOADMAP3DCOLORS));
  SendDlgItemMessageW(dialog, IDC_SOURCE_PASTE, BM_SETIMAGE, IMAGE_BITMAP,
                      reinterpret_cast<LPARAM>(paste));
  return paste;
}

void PasteCitation(HWND dialog, int field) {
  HWND combo = GetDlgItem(dialog, IDC_SOURCE_VARIABLES);
  int selected = ComboSelection(combo);
  std::vector<std::string> entries = ComboEntries(combo);
  if (selected < 0 || selected >= static_cast<int>(entries.size())) return;
  std::string citation = ConnectorTextWindow::Citation(entries[static_cast<size_t>(selected)]);
  if (citation.empty()) return;
  HWND edit = GetDlgItem(dialog, field);
  std::wstring wide = platform::Utf8ToWide(citation);
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  SetFocus(edit);
}

void LayOutSourceText(HWND dialog, int field) {
  RECT client;
  GetClientRect(dialog, &client);
  int column = client.right - DialogUnitsX(dialog, kColumn);
  int band = DialogUnitsY(dialog, kBand);
  // Below the band, with a small margin at the bottom so that the frame shows whole.
  PlaceControl(dialog, field, DialogUnitsX(dialog, kMargin), band,
               column - DialogUnitsX(dialog, kMargin),
               client.bottom - band - DialogUnitsY(dialog, kBottomMargin));
  const int kTops[] = {21, 40, 62};
  const int kButtons[] = {IDOK, IDCANCEL, IDC_DIALOG_HELP};
  for (int i = 0; i < 3; ++i) {
    PlaceControl(dialog, kButtons[i], column + DialogUnitsX(dialog, kButtonInset),
                 DialogUnitsY(dialog, kTops[i]), DialogUnitsX(dialog, kButtonWidth),
                 DialogUnitsY(dialog, kButtonHeight));
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

void SwitchDefaultButton(HWND dialog, int notification) {
  if (notification == CBN_SETFOCUS) SendMessageW(dialog, DM_SETDEFID, IDC_SOURCE_PASTE, 0);
  if (notification == CBN_KILLFOCUS) SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
}

}  // namespace dv::ui
