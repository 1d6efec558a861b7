// Report-style list views over the wide API.
#include "designer/ui/list_view.h"

#include <commctrl.h>

#include "platform/wide_text.h"

namespace dv::ui {

// These helpers drive list views and combo boxes purely through window messages, converting
// between the callers' UTF-8 strings and the controls' wide text; the controls hold all the state.
// Columns have to exist before rows are written, since cells address them by index. AddListColumns
// ends in SizeListColumns, which scales each share with integer division: a 301-pixel client with
// shares {1, 1} of 2 gets two columns of 150.
void SizeListColumns(HWND list, const std::vector<int>& shares, int total) {
  RECT client = {};
  GetClientRect(list, &client);
  for (size_t i = 0; i < shares.size(); ++i) {
    SendMessageW(list, LVM_SETCOLUMNWIDTH, i, client.right * shares[i] / total);
  }
}

void AddListColumns(HWND list, const std::vector<const char*>& names,
                    const std::vector<int>& shares, int total) {
  for (size_t i = 0; i < names.size(); ++i) {
    std::wstring name = platform::Utf8ToWide(names[i]);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = name.data();
    // This width lasts only until SizeListColumns runs below; a column without a share would keep
    // it.
    column.cx = 50;
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  SizeListColumns(list, shares, total);
}

void SetListRow(HWND list, int row, const std::vector<std::string>& cells, bool insert) {
  for (size_t i = 0; i < cells.size(); ++i) {
    std::wstring text = platform::Utf8ToWide(cells[i]);
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = static_cast<int>(i);
    item.pszText = text.data();
    // A row is created through its column 0 alone, as LVM_INSERTITEMW accepts no subitem; the
    // remaining cells are then set on the same index.
    UINT message = insert && i == 0 ? LVM_INSERTITEMW : LVM_SETITEMW;
    SendMessageW(list, message, 0, reinterpret_cast<LPARAM>(&item));
  }
}

std::string ListCell(HWND list, int row, int column) {
  // Room for 511 characters and the terminator; longer cell text comes back cut.
  std::wstring text(512, L'\0');
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  text.resize(static_cast<size_t>(length));
  return platform::WideToUtf8(text);
}

std::vector<int> SelectedListRows(HWND list) {
  std::vector<int> rows;
  // LVM_GETNEXTITEM searches after the given index, so -1 starts at row 0, and its own -1 ends the
  // loop.
  int row = -1;
  while ((row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                              LVNI_SELECTED))) >= 0) {
    rows.push_back(row);
  }
  return rows;
}

void SelectAllListRows(HWND list, bool select) {
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED;
  item.state = select ? LVIS_SELECTED : 0;
  // Index -1 addresses all rows at once, and the mask keeps their other state bits, such as the
  // focus, unchanged.
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

std::vector<std::string> ComboEntries(HWND combo) {
  std::vector<std::string> entries;
  int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // CB_GETLBTEXTLEN leaves out the terminator that CB_GETLBTEXT writes, hence one extra
    // character here, dropped again below.
    std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    entries.push_back(platform::WideToUtf8(text));
  }
  return entries;
}

}  // namespace dv::ui
