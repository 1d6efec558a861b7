// The column check list. The list view's own space bar handling toggles on every repeat
// of a held key; the list's procedure takes the key over and toggles on the first press
// only.
#include "wizards/ui/column_check_list.h"

#include <commctrl.h>

#include <new>

#include "platform/wide_text.h"

namespace dv::ui {
namespace {

using platform::Utf8ToWide;

constexpr wchar_t kNameHeader[] = L"n\u00e1zev";
constexpr wchar_t kTypeHeader[] = L"typ";
// Bit 30 of a key message: the key was already down (an automatic repeat).
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;

struct CheckListState {
  WNDPROC former = nullptr;
};

void ToggleFocusedRow(HWND list) {
  int row = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  if (row < 0) return;
  SetColumnRowChecked(list, row, !IsColumnRowChecked(list, row));
}

LRESULT CALLBACK ColumnCheckListProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = reinterpret_cast<CheckListState*>(GetWindowLongPtrW(list, GWLP_USERDATA));
  WNDPROC former = state->former;
  switch (message) {
    case WM_KEYDOWN:
      if (wparam == VK_SPACE) {
        if ((lparam & kKeyWasDown) == 0) ToggleFocusedRow(list);
        return 0;
      }
      break;
    case WM_CHAR:
      // The list would search for a row starting with a blank.
      if (wparam == L' ') return 0;
      break;
    case WM_KEYUP:
      if (wparam == VK_SPACE) return 0;
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(former));
      SetWindowLongPtrW(list, GWLP_USERDATA, 0);
      delete state;
      return CallWindowProcW(former, list, message, wparam, lparam);
  }
  return CallWindowProcW(former, list, message, wparam, lparam);
}

void AddHalfWidthColumn(HWND list, int index, const wchar_t* header, int width) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(header);
  column.cx = width;
  ListView_InsertColumn(list, index, &column);
}

}  // namespace

bool InstallColumnCheckList(HWND list) {
  if (list == nullptr || GetWindowLongPtrW(list, GWLP_USERDATA) != 0) return false;
  auto* state = new (std::nothrow) CheckListState;
  if (state == nullptr) return false;
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                                      LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  RECT client = {};
  GetClientRect(list, &client);
  int half = (client.right - client.left) / 2;
  AddHalfWidthColumn(list, 0, kNameHeader, half);
  AddHalfWidthColumn(list, 1, kTypeHeader, half);
  SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  state->former = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ColumnCheckListProc)));
  return true;
}

int AddColumnCheckRow(HWND list, const std::string& name, const std::string& type_name,
                      bool checked) {
  std::wstring wide_name = Utf8ToWide(name);
  std::wstring wide_type = Utf8ToWide(type_name);
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  item.iItem = ListView_GetItemCount(list);
  item.pszText = wide_name.data();
  int row = ListView_InsertItem(list, &item);
  if (row < 0) return -1;
  ListView_SetItemText(list, row, 1, wide_type.data());
  SetColumnRowChecked(list, row, checked);
  return row;
}

bool IsColumnRowChecked(HWND list, int row) {
  return ListView_GetCheckState(list, row) != 0;
}

void SetColumnRowChecked(HWND list, int row, bool checked) {
  ListView_SetCheckState(list, row, checked ? TRUE : FALSE);
}

void CheckAllColumnRows(HWND list, bool checked) {
  int count = ListView_GetItemCount(list);
  for (int row = 0; row < count; ++row) SetColumnRowChecked(list, row, checked);
}

}  // namespace dv::ui
