// Property sheets in the wizard style.
#include "wizards/ui/wizard_sheet.h"

#include <vector>

namespace dv::ui {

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

}  // namespace dv::ui
