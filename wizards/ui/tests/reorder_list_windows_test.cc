// The reorder list in a window of its own, driven by mouse and key messages as a user
// would (the pointer put where each message says it is), photographed while dragging.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "screenshot.h"
#include "wizards/framework/reorder_drag.h"
#include "wizards/ui/reorder_list.h"

namespace dv::ui {
namespace {

void Pump() {
  MSG message;
  for (int round = 0; round < 3; ++round) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
}

std::wstring Cell(HWND list, int row, int column) {
  wchar_t text[64] = {};
  ListView_GetItemText(list, row, column, text, 64);
  return text;
}

class ReorderListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    frame_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                             360, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(frame_);
    Pump();
  }

  // A list of `rows` rows "pole0", ... with their type and the row's index as data, and
  // `height` pixels high.
  void MakeList(int rows, int height) {
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                            8, 8, 320, height, frame_, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
    ASSERT_NE(list_, nullptr);
    const wchar_t* headers[] = {L"n\u00e1zev", L"typ", L"form\u00e1t"};
    for (int column = 0; column < 3; ++column) {
      LVCOLUMNW header = {};
      header.mask = LVCF_TEXT | LVCF_WIDTH;
      header.pszText = const_cast<wchar_t*>(headers[column]);
      header.cx = 100;
      ListView_InsertColumn(list_, column, &header);
    }
    for (int row = 0; row < rows; ++row) {
      std::wstring name = L"pole" + std::to_wstring(row);
      std::wstring type = row % 2 == 0 ? L"Char(20)" : L"Money";
      LVITEMW item = {};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = row;
      item.pszText = name.data();
      item.lParam = row;
      ListView_InsertItem(list_, &item);
      ListView_SetItemText(list_, row, 1, type.data());
      ListView_SetItemText(list_, row, 2, const_cast<wchar_t*>(L"\u00fa\u010detn\u00ed ."));
      model_.push_back(name);
    }
    ASSERT_TRUE(InstallReorderList(list_, kOutputDragTimer, [this](int from, int to) {
      moves_.emplace_back(from, to);
      MoveEntry(model_, from, to);
    }));
    SetFocus(list_);
    Pump();
  }

  // The pointer put at `point` of the list's client area, then the message there.
  void Mouse(UINT message, POINT point, WPARAM keys) {
    POINT screen = point;
    ClientToScreen(list_, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageW(list_, message, keys, MAKELPARAM(point.x, point.y));
    Pump();
  }
  // Only the pointer moves (the system may tell the list of it).
  void PointerAt(POINT point) {
    POINT screen = point;
    ClientToScreen(list_, &screen);
    SetCursorPos(screen.x, screen.y);
    Pump();
  }
  void Tick() {
    SendMessageW(list_, WM_TIMER, kOutputDragTimer, 0);
    Pump();
  }
  POINT RowPoint(int row) {
    RECT rect = {};
    ListView_GetItemRect(list_, row, &rect, LVIR_BOUNDS);
    return POINT{40, (rect.top + rect.bottom) / 2};
  }
  POINT BottomEdge() {
    RECT client = {};
    GetClientRect(list_, &client);
    return POINT{40, client.bottom - 1};
  }
  // Presses on `row` and moves past the slack: the drag starts.
  void StartDrag(int row) {
    POINT press = RowPoint(row);
    Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, POINT{press.x, press.y + kDragSlackY}, MK_LBUTTON);
  }
  std::vector<std::wstring> Names() {
    std::vector<std::wstring> names;
    for (int row = 0; row < ListView_GetItemCount(list_); ++row)
      names.push_back(Cell(list_, row, 0));
    return names;
  }
  std::vector<std::wstring> Order(std::initializer_list<int> rows) {
    std::vector<std::wstring> names;
    for (int row : rows) names.push_back(L"pole" + std::to_wstring(row));
    return names;
  }
  int Focused() { return ListView_GetNextItem(list_, -1, LVNI_FOCUSED); }
  int DropMarked() { return ListView_GetNextItem(list_, -1, LVNI_DROPHILITED); }
  // After a drag: nothing captured, confined or marked, and the list shows the model.
  void ExpectDragEnded() {
    EXPECT_FALSE(IsReorderListDragging(list_));
    EXPECT_NE(GetCapture(), list_);
    EXPECT_EQ(DropMarked(), -1);
    RECT clip = {};
    GetClipCursor(&clip);
    EXPECT_GT(clip.right - clip.left, 400) << "the pointer is free again";
    EXPECT_EQ(Names(), model_);
  }

  HWND frame_ = nullptr;
  HWND list_ = nullptr;
  std::vector<std::wstring> model_;
  std::vector<std::pair<int, int>> moves_;
};

TEST_F(ReorderListTest, DragsBetweenRows) {
  MakeList(4, 200);
  StartDrag(1);
  EXPECT_TRUE(IsReorderListDragging(list_));
  EXPECT_EQ(GetCapture(), list_);
  Mouse(WM_MOUSEMOVE, RowPoint(3), MK_LBUTTON);
  EXPECT_EQ(DropMarked(), 3);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_UPARROW));
  EXPECT_TRUE(dvtest::CaptureWindow(frame_, "reorder_list_drag"));
  Mouse(WM_MOUSEMOVE, RowPoint(1), MK_LBUTTON);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_NO)) << "over the dragged row itself";
  Mouse(WM_MOUSEMOVE, RowPoint(3), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, RowPoint(3), 0);
  EXPECT_EQ(Names(), Order({0, 2, 3, 1}));
  EXPECT_EQ(moves_, (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(Cell(list_, 3, 1), L"Money") << "the row moved with every column";
  LVITEMW item = {};
  item.mask = LVIF_PARAM;
  item.iItem = 3;
  ListView_GetItem(list_, &item);
  EXPECT_EQ(item.lParam, 1) << "and with its data";
  EXPECT_EQ(Focused(), 3);
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_SELECTED), 3);
  ExpectDragEnded();

  // Upwards, and onto the dragged row (no move).
  StartDrag(2);
  Mouse(WM_MOUSEMOVE, RowPoint(0), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, RowPoint(0), 0);
  StartDrag(1);
  Mouse(WM_MOUSEMOVE, RowPoint(1), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, RowPoint(1), 0);
  EXPECT_EQ(Names(), Order({3, 0, 2, 1}));
  EXPECT_EQ(moves_.size(), 2u);
  ExpectDragEnded();
}

TEST_F(ReorderListTest, APressWithinTheSlackOnlyFocuses) {
  MakeList(4, 200);
  POINT press = RowPoint(2);
  Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, POINT{press.x + kDragSlackX, press.y + kDragSlackY - 1}, MK_LBUTTON);
  EXPECT_FALSE(IsReorderListDragging(list_));
  Mouse(WM_LBUTTONUP, press, 0);
  EXPECT_EQ(Focused(), 2);
  EXPECT_TRUE(moves_.empty());
  ExpectDragEnded();
}

TEST_F(ReorderListTest, PastTheEndDropsAfterTheLastRow) {
  MakeList(4, 200);
  StartDrag(0);
  Mouse(WM_MOUSEMOVE, POINT{40, RowPoint(3).y + 40}, MK_LBUTTON);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_NO)) << "below the rows, above the edge";
  Mouse(WM_MOUSEMOVE, BottomEdge(), MK_LBUTTON);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_UPARROW));
  Mouse(WM_LBUTTONUP, BottomEdge(), 0);
  EXPECT_EQ(Names(), Order({1, 2, 3, 0}));
  EXPECT_EQ(moves_, (std::vector<std::pair<int, int>>{{0, 3}}));
  EXPECT_EQ(Focused(), 3);
  ExpectDragEnded();

  // The last row has nowhere to go past the end.
  StartDrag(3);
  Mouse(WM_MOUSEMOVE, BottomEdge(), MK_LBUTTON);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_NO));
  Mouse(WM_LBUTTONUP, BottomEdge(), 0);
  EXPECT_EQ(moves_.size(), 1u);
  ExpectDragEnded();
}

TEST_F(ReorderListTest, TheTimerScrollsPastTheEdges) {
  MakeList(12, 110);
  int per_page = ListView_GetCountPerPage(list_);
  ASSERT_GE(per_page, 2);
  ASSERT_LT(per_page, 10);
  StartDrag(0);
  // With the pointer resting at the bottom edge each tick of the timer scrolls a row and
  // marks the row after the last one shown (the pointer's own moves there scroll too).
  PointerAt(BottomEdge());
  for (int tick = 0; tick < 2; ++tick) {
    int top = ListView_GetTopIndex(list_);
    Tick();
    EXPECT_EQ(DropMarked(), top + per_page) << "tick " << tick;
    EXPECT_EQ(ListView_GetTopIndex(list_), top + 1);
  }
  EXPECT_TRUE(dvtest::CaptureWindow(frame_, "reorder_list_scrolled"));
  // Above the rows (over the header) it goes back a row before the first shown.
  int top = ListView_GetTopIndex(list_);
  RECT first = {};
  ListView_GetItemRect(list_, top, &first, LVIR_BOUNDS);
  POINT above = {40, first.top - 3};
  PointerAt(above);
  top = ListView_GetTopIndex(list_);
  Tick();
  int target = DropMarked();
  EXPECT_EQ(target, top - 1);
  EXPECT_EQ(ListView_GetTopIndex(list_), top - 1);
  Mouse(WM_LBUTTONUP, above, 0);
  EXPECT_EQ(moves_, (std::vector<std::pair<int, int>>{{0, target}}));
  EXPECT_EQ(Focused(), target);
  ExpectDragEnded();
  EXPECT_TRUE(dvtest::WriteGallery());
}

TEST_F(ReorderListTest, TheSpaceBarAndTheButtonsMoves) {
  MakeList(4, 200);
  ListView_SetItemState(list_, 2, LVIS_FOCUSED, LVIS_FOCUSED | LVIS_SELECTED);
  ListView_SetItemState(list_, 0, 0, LVIS_SELECTED);
  PostMessageW(list_, WM_KEYDOWN, VK_SPACE, 1 | (LPARAM{0x39} << 16));
  PostMessageW(list_, WM_KEYUP, VK_SPACE, 1 | (LPARAM{0x39} << 16) | (LPARAM{3} << 30));
  Pump();
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_SELECTED), -1) << "space selects nothing";
  EXPECT_EQ(Focused(), 2);
  // What the up and down buttons do: a neighbour swap, the moved row focused; the owner
  // moves its own entry.
  struct Case {
    int from, to;
    bool moves;
  } cases[] = {{2, 1, true}, {1, 2, true}, {3, 4, false}, {-1, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(MoveReorderRow(list_, c.from, c.to), c.moves) << c.from;
    if (c.moves) {
      EXPECT_EQ(Focused(), c.to);
    }
  }
  EXPECT_EQ(Names(), Order({0, 1, 2, 3}));
  EXPECT_TRUE(moves_.empty());
}

}  // namespace
}  // namespace dv::ui
