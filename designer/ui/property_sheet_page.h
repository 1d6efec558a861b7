// The page records of dvcedit's property sheets: every wizard of the library builds its
// pages with InitPropertySheetPage, so they all carry the help button and come from the
// library's own dialog templates.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

namespace dv::ui {

// The size the page records are given: the record with the header title and subtitle.
inline constexpr UINT kPropertySheetPageSize = 48;

// Fills `page` for dialog template `template_id` of `instance`, run by `procedure` with
// `parameter` as its lParam, with the help button.
void InitPropertySheetPage(PROPSHEETPAGEW* page, HINSTANCE instance, int template_id,
                           DLGPROC procedure, LPARAM parameter);

// The page's parameter (the lParam of its record): taken from WM_INITDIALOG and kept as the
// page's user data; null for the messages that come before it.
template <class T>
T* PageParameter(HWND page, UINT message, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<PROPSHEETPAGEW*>(lparam)->lParam);
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(page, DWLP_USER));
}

// The page records of one sheet, for a header with PSH_PROPSHEETPAGE. The sheet walks the
// array by each record's own size, which is smaller than the record type, so the records
// are packed one after another rather than kept in an array of the type.
class PackedPropertySheetPages {
 public:
  void Add(const PROPSHEETPAGEW& page);
  LPCPROPSHEETPAGEW data() const { return reinterpret_cast<LPCPROPSHEETPAGEW>(bytes_.data()); }
  UINT count() const { return count_; }

 private:
  std::vector<unsigned char> bytes_;  // the heap's alignment suits the record
  UINT count_ = 0;
};

}  // namespace dv::ui
