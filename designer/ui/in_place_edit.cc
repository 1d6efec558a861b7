// The in-place cell edit of the parameters and sample values lists.
#include "designer/ui/in_place_edit.h"

#include <commctrl.h>

#include "designer/ui/window_text.h"
#include "platform/wide_text.h"

namespace dv::ui {
namespace {

// Where a double click is hit-tested: inside the first column whatever was clicked.
constexpr int kHitTestX = 10;

// Owned by the list window through GWLP_USERDATA from AttachInPlaceEdit until WM_NCDESTROY, so the
// list's user data is not free for other uses.
struct ListRecord {
  WNDPROC previous;
  HWND edit;
  InPlaceEditHooks hooks;
};

// Owned by the field in the same way. A `row` of -1 means that no edit is running.
struct EditRecord {
  HWND list;
  int row;
  WNDPROC previous;
};

ListRecord* ListOf(HWND list) { return reinterpret_cast<ListRecord*>(GetWindowLongPtrW(list, GWLP_USERDATA)); }

// Ends a running edit at most once. With row 3 and Enter, `row` becomes -1 first, then commit(3,
// text) runs and the focus moves to the list; the WM_KILLFOCUS this causes calls EndEdit again,
// which returns at the first test. Were the row cleared last, that nested call would end the same
// edit a second time.
void EndEdit(HWND edit, EditRecord* record, bool store) {
  if (record->row < 0) return;
  int row = record->row;
  record->row = -1;
  ShowWindow(edit, SW_HIDE);
  ListRecord* list = ListOf(record->list);
  if (store && list != nullptr && list->hooks.commit) list->hooks.commit(row, WindowText(edit));
  SetFocus(record->list);
}

}  // namespace

LRESULT InPlaceEditMessage(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* record = reinterpret_cast<EditRecord*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
  // Copied out because WM_NCDESTROY deletes the record and still has to forward the message.
  WNDPROC previous = record->previous;
  switch (message) {
    case WM_GETDLGCODE:
      // Without this the dialog would take Enter and Esc for its default and cancel buttons.
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
    case WM_CHAR:
      // Press and character are swallowed; the edit ends on the release, so no later part of the
      // keystroke reaches the list once it has the focus.
      if (wparam == VK_RETURN || wparam == VK_ESCAPE) return 0;
      break;
    case WM_KEYUP:
      if (wparam == VK_RETURN || wparam == VK_ESCAPE) {
        EndEdit(edit, record, wparam == VK_RETURN);
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      EndEdit(edit, record, false);
      break;
    case WM_NCDESTROY:
      // The old procedure goes back before the record is deleted, so no later message can reach
      // the freed record.
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      SetWindowLongPtrW(edit, GWLP_USERDATA, 0);
      delete record;
      return CallWindowProcW(previous, edit, message, wparam, lparam);
  }
  return CallWindowProcW(previous, edit, message, wparam, lparam);
}

LRESULT InPlaceListMessage(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  ListRecord* record = ListOf(list);
  WNDPROC previous = record->previous;
  switch (message) {
    case WM_KEYDOWN:
      if (wparam == VK_SPACE || wparam == VK_F2) {
        int row = SelectedListRow(list);
        // With no row selected nothing begins, but the key is still consumed.
        if (row >= 0 && record->hooks.begin) record->hooks.begin(row);
        return 0;
      }
      // Without a `remove` hook Delete goes on to the list's own handling.
      if (wparam == VK_DELETE && record->hooks.remove) {
        int row = SelectedListRow(list);
        if (row >= 0) record->hooks.remove(row);
        return 0;
      }
      break;
    case WM_LBUTTONDBLCLK: {
      LVHITTESTINFO hit = {};
      hit.pt.x = kHitTestX;
      // The cast keeps the sign: 0xFFFF becomes -1, not 65535. A click at (300, 40) is tested at
      // (10, 40).
      hit.pt.y = static_cast<short>(HIWORD(lparam));
      int row = static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      if (row >= 0) {
        LVITEMW item = {};
        // The row is selected before `begin` runs, so SelectedListRow already agrees with the row
        // passed to the hook.
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        if (record->hooks.begin) record->hooks.begin(row);
      }
      return 0;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      SetWindowLongPtrW(list, GWLP_USERDATA, 0);
      // Frees the hooks as well, with whatever they captured.
      delete record;
      return CallWindowProcW(previous, list, message, wparam, lparam);
  }
  return CallWindowProcW(previous, list, message, wparam, lparam);
}

// Null when the field cannot be created; the list is then left untouched. For both windows the
// record is stored before the procedure is swapped, because the message functions use the record
// without a null test.
HWND AttachInPlaceEdit(HWND list, int edit_id, int limit, InPlaceEditHooks hooks,
                       WNDPROC list_proc, WNDPROC edit_proc) {
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0,
                              list, reinterpret_cast<HMENU>(static_cast<INT_PTR>(edit_id)),
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(list, GWLP_HINSTANCE)),
                              nullptr);
  if (edit == nullptr) return nullptr;
  SendMessageW(edit, WM_SETFONT, SendMessageW(list, WM_GETFONT, 0, 0), FALSE);
  SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  // The field starts hidden and idle; `previous` is known only once the procedure has been
  // swapped.
  auto* edit_record = new EditRecord{list, -1, nullptr};
  SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(edit_record));
  edit_record->previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_proc)));
  auto* list_record = new ListRecord{nullptr, edit, std::move(hooks)};
  SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(list_record));
  list_record->previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(list_proc)));
  return edit;
}

void BeginInPlaceEdit(HWND edit, int row, const RECT& cell, const std::string& text) {
  auto* record = reinterpret_cast<EditRecord*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
  if (record == nullptr) return;
  // Set before the field takes the focus, so that any later loss of focus finds a running edit to
  // end.
  record->row = row;
  SetWindowPos(edit, HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
               SWP_SHOWWINDOW);
  SetWindowTextUtf8(edit, text);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
}

int SelectedListRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The reply does not tell a full buffer from a cut text, so a text is accepted only if it leaves
// room to spare: with 256 places 254 characters pass, while 255 may be cut and are read again with
// 512.
std::string ListCellText(HWND list, int row, int column) {
  std::wstring text(256, L'\0');
  while (true) {
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    auto length = static_cast<size_t>(
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    if (length + 1 < text.size()) {
      text.resize(length);
      return platform::WideToUtf8(text);
    }
    text.resize(text.size() * 2);
  }
}

void SetListCellText(HWND list, int row, int column, const std::string& text) {
  std::wstring wide = platform::Utf8ToWide(text);
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace dv::ui
