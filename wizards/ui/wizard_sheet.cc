// Property sheets in the wizard style.
#include "wizards/ui/wizard_sheet.h"

#include <vector>

namespace dv::ui {
namespace {

// The wizard buttons of a property sheet.
constexpr int kSheetNextButton = 0x3024;
constexpr int kSheetFinishButton = 0x3025;
constexpr int kButtonCaptionMax = 64;

}  // namespace

bool RunWizardSheet(HWND parent, PROPSHEETPAGEW* pages, int count, int start) {
  std::vector<HPROPSHEETPAGE> handles;
  for (int i = 0; i < count; ++i) {
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&pages[i]);
    if (handle == nullptr) {
      for (HPROPSHEETPAGE made : handles) DestroyPropertySheetPage(made);
      return false;
    }
    handles.push_back(handle);
  }
  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_WIZARD | PSH_HASHELP | PSH_NOAPPLYNOW;
  header.hwndParent = parent;
  header.hInstance = pages[0].hInstance;
  header.nPages = static_cast<UINT>(count);
  header.nStartPage = static_cast<UINT>(start);
  header.phpage = handles.data();
  PropertySheetW(&header);
  return true;
}

void LabelFinishAsNext(HWND page) {
  HWND sheet = GetParent(page);
  HWND next = GetDlgItem(sheet, kSheetNextButton);
  HWND finish = GetDlgItem(sheet, kSheetFinishButton);
  if (next == nullptr || finish == nullptr) return;
  wchar_t caption[kButtonCaptionMax] = {};
  GetWindowTextW(next, caption, kButtonCaptionMax);
  SetWindowTextW(finish, caption);
}

}  // namespace dv::ui
