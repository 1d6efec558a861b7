// The object list under Wine: rows in the order they came, column clicks that sort objects
// by time and name while "..", folders and categories stay first, lists of applications
// that clicks leave alone, selection and a new object's row.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "oleserver/item_param.h"
#include "oleserver/server_limits.h"
#include "oleserver/ui/object_list.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

// Fills a real list control in a visible parent window and compares the rows it shows after Fill,
// after header clicks and after a row is put on top. Row builds the input nodes, and Texts reads
// the result back from the control. The sorting test is one sequence: each click starts from the
// order the previous one left, so its steps can't be swapped.
BrowserNode Row(uint32_t param, const char* text, int image, DvTimestamp time = 0) {
  return {param, text, image, false, time};
}

class ObjectListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowW(L"STATIC", L"List", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 60, 60,
                            360, 240, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ASSERT_NE(list_.Create(parent_, font, 150, 160), nullptr);
    RECT client;
    GetClientRect(parent_, &client);
    MoveWindow(list_.handle(), 0, 0, client.right, client.bottom, TRUE);
    ShowWindow(parent_, SW_SHOW);
  }
  // DestroyWindow takes child windows down with the parent, and it runs before list_ itself is
  // destroyed.
  void TearDown() override { DestroyWindow(parent_); }

  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (int i = 0; i < list_.RowCount(); ++i) out.push_back(list_.TextOf(i));
    return out;
  }

  HWND parent_ = nullptr;
  ObjectList list_;
};

using Lines = std::vector<std::string>;

TEST_F(ObjectListTest, ClicksSortObjectsOnly) {
  const DvTimestamp day = 86400;
  // Beta and Gama share a time on purpose, so a sort by time has to settle the tie by name.
  list_.Fill({Row(kParentRowParam, "..", 30), Row(MakeItemParam(kKindFolder, 3), "Reports", 30),
              Row(MakeItemParam(kKindCategory, kKindView), "Views", 12),
              Row(MakeObjectParam(0, 2, 7), "Beta", 12, 800000000 + 2 * day),
              Row(MakeObjectParam(1, 2, 8), "Alfa", 14, 800000000 + 3 * day),
              Row(MakeObjectParam(0, 2, 9), "Gama", 12, 800000000 + 2 * day)},
             kKindView);
  EXPECT_EQ(Texts(), (Lines{"..", "Reports", "Views", "Beta", "Alfa", "Gama"}));
  UpdateWindow(parent_);
  EXPECT_TRUE(dvtest::CaptureWindow(parent_, "browser_object_list"));
  ASSERT_TRUE(list_.OnColumnClick(1));  // newest first, equal times by name
  EXPECT_EQ(Texts(), (Lines{"..", "Reports", "Views", "Alfa", "Beta", "Gama"}));
  // The tie is not turned round with the times: Beta still precedes Gama, so this order is no
  // mirror image of the previous one.
  ASSERT_TRUE(list_.OnColumnClick(1));  // a second click: oldest first
  EXPECT_EQ(Texts(), (Lines{"..", "Reports", "Views", "Beta", "Gama", "Alfa"}));
  ASSERT_TRUE(list_.OnColumnClick(0));  // by name, reversed
  EXPECT_EQ(Texts(), (Lines{"..", "Reports", "Views", "Gama", "Beta", "Alfa"}));

  // After the name sort row 4 is Beta, so its param must have moved along with its text.
  list_.SelectOnly(4);
  EXPECT_EQ(list_.SelectedRow(), 4);
  EXPECT_EQ(list_.ParamOf(4), MakeObjectParam(0, 2, 7));
  // The oldest time of all still lands at row 0, even above "..": the row is placed, not sorted
  // in.
  list_.AddRowOnTop(Row(MakeObjectParam(0, 2, 10), "Nový", 12, 800000000));
  EXPECT_EQ(list_.TextOf(0), "Nový");
  EXPECT_TRUE(dvtest::WriteGallery());
}

TEST_F(ObjectListTest, ApplicationsAreNotSortedByClicks) {
  // Given in reverse name order, so that a sort would be noticed.
  list_.Fill({Row(MakeItemParam(kKindApplication, 2), "Zeta", 0),
              Row(MakeItemParam(kKindApplication, 1), "Alfa", 0)},
             kKindOpenServer);
  EXPECT_FALSE(list_.OnColumnClick(0));
  EXPECT_EQ(Texts(), (Lines{"Zeta", "Alfa"}));
  EXPECT_EQ(list_.SelectedRow(), -1);
}

}  // namespace
}  // namespace dv::ole
