// The control panel under Wine: the buttons that show for a view, a table and a server,
// pressed as a user presses them, the hints of the status line and a repeated update.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "oleserver/server_limits.h"
#include "oleserver/ui/source_panel.h"
#include "platform/wide_text.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

class RecordingPanelOwner : public SourcePanelOwner {
 public:
  void ExecuteCommand(int command) override { commands.push_back(command); }
  void ShowHint(const char* text) override { hint = text; }
  std::vector<int> commands;
  std::string hint = "<none>";
};

class SourcePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SourcePanel::RegisterPanelClass());
    parent_ = CreateWindowW(L"STATIC", L"Panel", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                            200, 220, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ASSERT_NE(panel_.Create(parent_, font), nullptr);
    panel_.set_owner(&owner_);
    RECT client;
    GetClientRect(parent_, &client);
    MoveWindow(panel_.handle(), 0, 0, client.right, client.bottom, TRUE);
    ShowWindow(parent_, SW_SHOW);
  }
  void TearDown() override { DestroyWindow(parent_); }

  // "id+" for a shown, enabled button, "id-" for a shown, disabled one.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (int id = kCmdUseCopy; id <= kCmdOpen; ++id) {
      HWND b = panel_.button(id);
      if (IsWindowVisible(b)) out.push_back(std::to_string(id) + (IsWindowEnabled(b) ? "+" : "-"));
    }
    return out;
  }

  std::string Caption(int id) {
    wchar_t text[128] = {};
    GetWindowTextW(panel_.button(id), text, 128);
    return platform::WideToUtf8(text);
  }

  void Show(const char* name) {
    UpdateWindow(parent_);
    EXPECT_TRUE(dvtest::CaptureWindow(parent_, name));
  }

  HWND parent_ = nullptr;
  SourcePanel panel_;
  RecordingPanelOwner owner_;
};

using Lines = std::vector<std::string>;

TEST_F(SourcePanelTest, ButtonsForTheSelectionPressedByTheUser) {
  EXPECT_EQ(Shown(), Lines{});
  panel_.UpdateButtons({kKindView, true, false, false}, 4);
  EXPECT_EQ(Shown(), (Lines{"10+", "11+", "12+"}));
  EXPECT_EQ(Caption(kCmdUseCopy), "Use &copy of a view");
  EXPECT_EQ(Caption(kCmdNewView), "Create &new view ...");
  Show("browser_panel_views");
  SendMessageW(panel_.button(kCmdUseLink), BM_CLICK, 0, 0);
  EXPECT_EQ(owner_.commands, (std::vector<int>{kCmdUseLink}));

  panel_.UpdateButtons({kKindTable, false, false, false}, 5);
  EXPECT_EQ(Shown(), (Lines{"13-"}));
  SendMessageW(panel_.button(kCmdDefaultView), BM_CLICK, 0, 0);  // disabled: nothing
  EXPECT_EQ(owner_.commands.size(), 1u);
  panel_.UpdateButtons({kKindServer, true, true, false}, 0);
  EXPECT_EQ(Shown(), (Lines{"14+"}));
  Show("browser_panel_server");
  panel_.UpdateButtons({kKindOpenServer, true, true, true}, 0);
  EXPECT_EQ(Shown(), (Lines{"15+"}));
  panel_.UpdateButtons({kKindFolder, true, true, true}, 3);
  EXPECT_EQ(Shown(), (Lines{"16-"}));  // the tree's expanded item is open already
  EXPECT_TRUE(dvtest::WriteGallery());
}

TEST_F(SourcePanelTest, HintsAndRepeatedUpdates) {
  panel_.UpdateButtons({kKindView, true, false, false}, 4);
  SendMessageW(panel_.handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(panel_.button(kCmdUseCopy)),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(owner_.hint, "Copy of selected view will be used as the object source");
  SendMessageW(panel_.handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(panel_.tab()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(owner_.hint, "");
  // The same kind and index again: the arrangement stays as it is.
  ShowWindow(panel_.button(kCmdUseCopy), SW_HIDE);
  panel_.UpdateButtons({kKindView, true, false, false}, 4);
  EXPECT_FALSE(IsWindowVisible(panel_.button(kCmdUseCopy)));
  panel_.UpdateButtons({kKindView, true, false, false}, 6);
  EXPECT_TRUE(IsWindowVisible(panel_.button(kCmdUseCopy)));
  // A command with a notification code other than 0 is no press.
  SendMessageW(panel_.handle(), WM_COMMAND, MAKEWPARAM(kCmdUseCopy, 1), 0);
  EXPECT_TRUE(owner_.commands.empty());
}

}  // namespace
}  // namespace dv::ole
