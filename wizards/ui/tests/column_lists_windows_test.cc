// The wizards' column lists in a window of their own, driven by key messages as a user
// would, photographed into the screenshot folder.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenshot.h"
#include "wizards/ui/column_check_list.h"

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

// The key message's long parameter: repeat count 1, the space bar's scan code, and the
// previous key state of an automatic repeat.
LPARAM KeyBits(bool repeat, bool up) {
  LPARAM bits = 1 | (LPARAM{0x39} << 16);
  if (repeat || up) bits |= LPARAM{1} << 30;
  if (up) bits |= LPARAM{1} << 31;
  return bits;
}

// Posts the space bar's key messages to the list and lets it handle them (the character
// message comes from the translation, as from the keyboard).
void Space(HWND list, bool repeat, bool up) {
  PostMessageW(list, up ? WM_KEYUP : WM_KEYDOWN, VK_SPACE, KeyBits(repeat, up));
  Pump();
}

std::vector<bool> Checks(HWND list) {
  std::vector<bool> checks;
  for (int row = 0; row < ListView_GetItemCount(list); ++row)
    checks.push_back(IsColumnRowChecked(list, row));
  return checks;
}

class ColumnCheckListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    frame_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                             320, 220, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(frame_, nullptr);
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                            8, 8, 280, 160, frame_, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(list_, nullptr);
    ASSERT_TRUE(InstallColumnCheckList(list_));
    const char* rows[][2] = {{"jméno", "Char(20)"}, {"příjmení", "Char(30)"},
                             {"narozen", "Date"}, {"účet", "Money"}};
    for (auto& row : rows) ASSERT_GE(AddColumnCheckRow(list_, row[0], row[1], false), 0);
    SetFocus(list_);
    Pump();
  }
  void TearDown() override { DestroyWindow(frame_); }
  void Focus(int row) {
    ListView_SetItemState(list_, row, LVIS_FOCUSED | LVIS_SELECTED,
                          LVIS_FOCUSED | LVIS_SELECTED);
    Pump();
  }

  HWND frame_ = nullptr;
  HWND list_ = nullptr;
};

TEST_F(ColumnCheckListTest, SpaceTogglesTheFocusedRowOncePerPress) {
  EXPECT_FALSE(InstallColumnCheckList(list_)) << "a list is made a check list once";
  Focus(1);
  // Each step: the key message and the boxes after it.
  struct Step {
    bool repeat, up;
    std::vector<bool> checks;
  } steps[] = {
      {false, false, {false, true, false, false}},  // the press toggles
      {true, false, {false, true, false, false}},   // the held key repeats: nothing more
      {true, false, {false, true, false, false}},
      {false, true, {false, true, false, false}},   // released
      {false, false, {false, false, false, false}}, // the next press toggles back
      {false, true, {false, false, false, false}},
  };
  int index = 0;
  for (const Step& step : steps) {
    Space(list_, step.repeat, step.up);
    EXPECT_EQ(Checks(list_), step.checks) << "step " << index;
    ++index;
  }
  Focus(3);
  Space(list_, false, false);
  Space(list_, false, true);
  EXPECT_EQ(Checks(list_), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), 3) << "the blank searched no row";
}

TEST_F(ColumnCheckListTest, AllAndNoneAndTheColumns) {
  SetColumnRowChecked(list_, 2, true);
  CheckAllColumnRows(list_, true);
  EXPECT_EQ(Checks(list_), (std::vector<bool>{true, true, true, true}));
  wchar_t header[32] = {};
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = header;
  column.cchTextMax = 32;
  ASSERT_TRUE(ListView_GetColumn(list_, 0, &column));
  EXPECT_EQ(std::wstring(header), L"n\u00e1zev");
  RECT client = {};
  GetClientRect(list_, &client);
  EXPECT_EQ(column.cx, client.right / 2);
  ASSERT_TRUE(ListView_GetColumn(list_, 1, &column));
  EXPECT_EQ(std::wstring(header), L"typ");
  Focus(0);
  EXPECT_TRUE(dvtest::CaptureWindow(frame_, "column_check_list"));
  CheckAllColumnRows(list_, false);
  EXPECT_EQ(Checks(list_), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(dvtest::WriteGallery());
}

}  // namespace
}  // namespace dv::ui
