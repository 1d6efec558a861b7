// The browser's object list.
#include "oleserver/ui/object_list.h"

#include <commctrl.h>

#include "dvkernel.h"
#include "oleserver/item_param.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_strings.h"
#include "platform/wide_text.h"

namespace dv::ole {

namespace {

// The kernel's timestamp form of the time column.
constexpr int kTimeFormat = 3;

// The title is kept in a local string because the column structure needs a writable pointer; the
// list view copies the text during the call.
void AddColumn(HWND list, int index, const char* title, int width) {
  std::wstring text = platform::Utf8ToWide(title);
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = width;
  column.pszText = text.data();
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// Gives an empty text for a zero time and for one that can't be formatted, so the cell stays
// blank.
std::wstring TimeText(DvTimestamp time) {
  if (time == 0) return std::wstring();
  char buffer[DV_FORMAT_BUFFER] = {};
  if (TimestampFormat(time, buffer, kTimeFormat) != 0) return std::wstring();
  return platform::Utf8ToWide(buffer);
}

// Lists of applications and servers are not sorted by clicks.
bool HoldsObjects(int list_kind) { return list_kind != kKindOpenServer && list_kind != kKindServer; }

}  // namespace

// Returns null if the window can't be made. The size of 100 x 100 is only a start, until the split
// window lays out its panes.
HWND ObjectList::Create(HWND parent, HFONT font, int name_width, int time_width) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                              LVS_EDITLABELS,
                          0, 0, 100, 100, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdList)),
                          GetModuleHandleW(nullptr), nullptr);
  if (list_ == nullptr) return nullptr;
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetPropW(list_, L"CHECK_LIST", reinterpret_cast<HANDLE>(1));
  AddColumn(list_, 0, ServerString(kStringNameColumn), name_width);
  // The second column starts without a title; Fill adds it when a folder's contents are first
  // shown.
  AddColumn(list_, 1, "", time_width);
  return list_;
}

// Adds the row to the control and its sort data to rows_. The two must stay in step, because
// Compare sees only parameters. Rows with equal parameters share one entry, and the last one
// inserted wins.
void ObjectList::Insert(int at, const BrowserNode& row) {
  std::wstring name = platform::Utf8ToWide(row.text);
  LVITEMW item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = at;
  item.pszText = name.data();
  item.iImage = row.image;
  item.lParam = static_cast<LPARAM>(row.param);
  int index = static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  std::wstring time = TimeText(row.modified);
  LVITEMW sub = {};
  sub.iSubItem = 1;
  sub.pszText = time.data();
  // The time can only be set once the item exists, at the index the insertion returned.
  SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&sub));
  rows_[row.param] = {row.param, row.text, row.modified};
}

// Replaces all rows and shows them in the order given. The sort state is kept but not applied; it
// takes effect again at the next column click.
void ObjectList::Fill(const std::vector<BrowserNode>& rows, int list_kind) {
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  rows_.clear();
  list_kind_ = list_kind;
  // Once set, the time column's title stays, as no later fill clears it.
  if (list_kind == kKindFolder) {
    std::wstring title = platform::Utf8ToWide(ServerString(kStringTimeColumn));
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT;
    column.pszText = title.data();
    SendMessageW(list_, LVM_SETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
  }
  int at = 0;
  for (const BrowserNode& row : rows) Insert(at++, row);
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  // Turning drawing back on doesn't repaint what changed meanwhile, so the whole list is marked
  // for painting.
  InvalidateRect(list_, nullptr, TRUE);
}

void ObjectList::AddRowOnTop(const BrowserNode& row) { Insert(0, row); }

// LVM_SORTITEMS passes the items' parameters, not their row numbers, and the third value is the
// ObjectList that OnColumnClick handed over.
int CALLBACK ObjectList::Compare(LPARAM a, LPARAM b, LPARAM list) {
  auto* self = reinterpret_cast<ObjectList*>(list);
  const ListRow& left = self->rows_[static_cast<uint32_t>(a)];
  const ListRow& right = self->rows_[static_cast<uint32_t>(b)];
  return CompareListItems(left, right, self->sort_);
}

bool ObjectList::OnColumnClick(int column) {
  // A refused click returns before sort_ is touched, so clicking a header in the applications list
  // doesn't alter the order used later for objects.
  if (!HoldsObjects(list_kind_) || (column != 0 && column != 1)) return false;
  sort_.Click(column);
  SendMessageW(list_, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this),
               reinterpret_cast<LPARAM>(&ObjectList::Compare));
  return true;
}

// The search starts before the first row, and the result is -1 when nothing is selected.
int ObjectList::SelectedRow() const {
  return static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ObjectList::SelectOnly(int row) {
  LVITEMW clear = {};
  clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // Item -1 means every row: with the mask set and the state zero, selection and focus are cleared
  // throughout. A negative row therefore just clears the selection.
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
  if (row < 0) return;
  LVITEMW set = {};
  set.state = LVIS_SELECTED | LVIS_FOCUSED;
  set.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&set));
  SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

// Gives 0 when the row doesn't exist, for instance for -1.
uint32_t ObjectList::ParamOf(int row) const {
  LVITEMW item = {};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return static_cast<uint32_t>(item.lParam);
}

std::string ObjectList::TextOf(int row) const {
  wchar_t text[kSelectionTextMax + 1] = {};
  LVITEMW item = {};
  item.iSubItem = 0;
  item.pszText = text;
  // The limit counts the terminating null, so longer names are cut to kSelectionTextMax - 1
  // characters.
  item.cchTextMax = kSelectionTextMax;
  SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return platform::WideToUtf8(text);
}

int ObjectList::RowCount() const {
  return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
}

}  // namespace dv::ole
