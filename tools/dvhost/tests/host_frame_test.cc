// The host's frame under Wine: it lists a scratch application's WWW objects, edits a
// connector as text through the connector object's operations and stores it through
// dvcedit.dll, and opens the designer on Modify.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "host_session.h"
#include "host_test_support.h"
#include "modal_script.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "screenshot.h"
#include "ui/host_frame.h"

namespace dvhost {
namespace {

void Select(HWND list, int row) {
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

TEST(HostFrameTest, ListsEditsAsTextAndOpensTheDesigner) {
  dv::scratch::ScratchServer scratch;
  ASSERT_EQ(scratch.Create("hf", "dvhost.frame"), "");
  {
    HostSession session;
    ASSERT_TRUE(session.Open(scratch.server(), "", ""));
    DvNumber application = DV_NO_NUMBER;
    ASSERT_EQ(ObjectCreate(session.connection(), "Obchod", 7, &application), 0);
    ASSERT_TRUE(session.Select("Obchod"));
    dv::scratch::StoreObject(session.connection(), "Objednavka", kDvCategoryWww,
                             "Template: Stranka\r\n", true);
    dv::scratch::StoreObject(session.connection(), "Stranka", kDvCategoryWww,
                             "<html>stránka</html>", true);
    DvceditLibrary dvcedit;
    ASSERT_TRUE(dvcedit.Load());
    HostFrame frame(session, dvcedit);
    ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
    EXPECT_EQ(SendMessageW(frame.list(), LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_TRUE(dvtest::CaptureWindow(frame.frame(), "host_frame"));

    // Text: the connector object loads the definition, the text window edits it and the
    // library stores it.
    Select(frame.list(), 0);  // "Objednavka", sorted first
    dvtest::ModalScript text;
    text.Then("DVC konektor", [](HWND dialog) {
      SetWindowTextW(GetDlgItem(dialog, 1067), L"Template: Jina\r\n");
      dvtest::Click(dialog, IDOK);
    });
    ASSERT_TRUE(text.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostText, 0); }));
    EXPECT_EQ(LoadText(dvcedit, session, "Objednavka"), "Template: `Jina`.htd\r\n");

    // Modify: the designer opens on the connector; Esc without a change ends it.
    Select(frame.list(), 0);
    dvtest::ModalScript modify;
    modify.Then("Návrhář dynamických HTML stránek - [Objednavka]",
                [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    ASSERT_TRUE(modify.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostModify, 0); }));
    EXPECT_EQ(LoadText(dvcedit, session, "Objednavka"), "Template: `Jina`.htd\r\n");
    DestroyWindow(frame.frame());
  }
  scratch.Remove();
  dvtest::WriteGallery();
}

}  // namespace
}  // namespace dvhost
