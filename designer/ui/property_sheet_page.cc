/*
 * Page records are filled with a dwSize of 48 and appended by exactly that many bytes, so two
 * pages take 96 bytes whatever the full size of PROPSHEETPAGEW.
 */
#include "designer/ui/property_sheet_page.h"

#include <cstring>

namespace dv::ui {

static_assert(sizeof(PROPSHEETPAGEW) >= kPropertySheetPageSize,
              "the page record holds the header title and subtitle");

void InitPropertySheetPage(PROPSHEETPAGEW* page, HINSTANCE instance, int template_id,
                           DLGPROC procedure, LPARAM parameter) {
  std::memset(page, 0, sizeof(*page));
  page->dwSize = kPropertySheetPageSize;
  page->dwFlags = PSP_HASHELP;
  page->hInstance = instance;
  page->pszTemplate = MAKEINTRESOURCEW(template_id);
  page->pfnDlgProc = procedure;
  page->lParam = parameter;
}

// The page's dwSize must be set beforehand. Adding may move the buffer, so take data() after the
// last page.
void PackedPropertySheetPages::Add(const PROPSHEETPAGEW& page) {
  const auto* record = reinterpret_cast<const unsigned char*>(&page);
  bytes_.insert(bytes_.end(), record, record + page.dwSize);
  ++count_;
}

}  // namespace dv::ui
