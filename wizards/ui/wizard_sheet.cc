// Property sheets in the wizard style.
#include "wizards/ui/wizard_sheet.h"

#include "designer/ui/property_sheet_page.h"

namespace dv::ui {
namespace {

// The wizard buttons of a property sheet.
constexpr int kSheetNextButton = 0x3024;
constexpr int kSheetFinishButton = 0x3025;
// Counts the terminator: a caption longer than 63 characters is cut.
constexpr int kButtonCaptionMax = 64;

}  // namespace

bool RunWizardSheet(HWND parent, PROPSHEETPAGEW* pages, int count, int start) {
  PackedPropertySheetPages packed;
  for (int i = 0; i < count; ++i) packed.Add(pages[i]);
  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_HASHELP | PSH_NOAPPLYNOW;
  header.hwndParent = parent;
  // Reads the first record, so `count` must be at least 1; ShowWizardPagesOf turns away an empty
  // list before the call.
  header.hInstance = pages[0].hInstance;
  header.nPages = packed.count();
  header.nStartPage = static_cast<UINT>(start);
  header.ppsp = packed.data();
  // A cancelled sheet returns 0 and still counts as shown; only a failure gives -1. `packed` must
  // live until this call returns, because `ppsp` points into it.
  return PropertySheetW(&header) >= 0;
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
