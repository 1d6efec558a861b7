// The host's edits onto a server file that dvcgi serves afterwards (scripts/windows-e2e runs
// this under Wine against the server it names in DV_SERVED_SERVER, then serves the pages
// behind lighttpd): the connector "order" reordered by dragging in the designer and then
// edited as text, and the connector of the template "tpage" changed in the designer.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor_test_support.h"
#include "host_session.h"
#include "host_test_support.h"
#include "modal_script.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "ui/host_frame.h"

namespace dvhost {
namespace {

using dvtest::Click;
using dvtest::ModalScript;
using dvtest::Mouse;
using dvtest::RowPoint;

constexpr int kDesignerList = 1006, kUp = 1017, kTextField = 1067, kDesignerChoice = 1145;

TEST(ServedEditsTest, ReorderedAndEditedObjectsAreStoredOnTheServerFile) {
  const char* server = std::getenv("DV_SERVED_SERVER");
  if (server == nullptr || *server == '\0') {
    GTEST_SKIP() << "DV_SERVED_SERVER names no server: scripts/windows-e2e runs this";
  }
  HostSession session;
  ASSERT_TRUE(session.Open(server, "", "")) << session.error();
  ASSERT_TRUE(session.Select("shop")) << session.error();
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit");
  DvceditLibrary dvcedit;
  ASSERT_TRUE(dvcedit.Load());
  HostFrame frame(session, dvcedit);
  ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));

  // The connector: its last SetVariable dragged above the other with the mouse.
  ASSERT_TRUE(SelectObject(frame.list(), "order"));
  const char kOrderDesigner[] = "Návrhář dynamických HTML stránek - [Order]";
  HWND list = nullptr;
  ModalScript drag;
  drag.Then(kOrderDesigner,
            [&](HWND dialog) {
              list = GetDlgItem(dialog, kDesignerList);
              ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
              EXPECT_EQ(Cell(list, 2, 1), "x:='B'");
              SetForegroundWindow(dialog);
              Mouse(RowPoint(list, 2), MOUSEEVENTF_LEFTDOWN);
            })
      .Then(kOrderDesigner, [&](HWND) { Mouse(RowPoint(list, 1), 0); })
      .Then(kOrderDesigner, [&](HWND) { Mouse(RowPoint(list, 1), 0); })
      .Then(kOrderDesigner, [&](HWND) { Mouse(RowPoint(list, 1), MOUSEEVENTF_LEFTUP); })
      .Then(kOrderDesigner, [&](HWND dialog) {
        EXPECT_EQ(Cell(list, 1, 1), "x:='B'");
        EXPECT_EQ(Cell(list, 2, 1), "x:='A'");
        Click(dialog, IDOK);
      });
  ASSERT_TRUE(drag.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostModify, 0); }));
  std::string order = LoadText(dvcedit, session, "order");
  EXPECT_LT(order.find("x:='B'"), order.find("x:='A'")) << order;

  // Then as text, through the connector object: a declaration added at the end.
  ASSERT_TRUE(SelectObject(frame.list(), "order"));
  ModalScript text;
  text.Then("DVC konektor", [](HWND dialog) {
    HWND field = GetDlgItem(dialog, kTextField);
    int end = GetWindowTextLengthW(field);
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(field, EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>(L"DeclareVariable: z:='upraveno'\r\n"));
    Click(dialog, IDOK);
  });
  ASSERT_TRUE(text.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostText, 0); }));
  order = LoadText(dvcedit, session, "order");
  EXPECT_NE(order.find("DeclareVariable: z:='upraveno'"), std::string::npos) << order;
  EXPECT_LT(order.find("x:='B'"), order.find("x:='A'")) << order;

  // The template: its connector in the designer, the last SetVariable moved up.
  ASSERT_TRUE(SelectObject(frame.list(), "tpage"));
  const char kTemplateDesigner[] = "Návrhář dynamických HTML stránek - [Tpage]";
  ModalScript designer;
  designer
      .Then("Editace šablony",
            [](HWND dialog) {
              Click(dialog, kDesignerChoice);
              Click(dialog, IDOK);
            })
      .Then(kTemplateDesigner, [](HWND dialog) {
        HWND rows = GetDlgItem(dialog, kDesignerList);
        ASSERT_EQ(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0), 3);
        SelectRow(rows, 2);
        Click(dialog, kUp);
        EXPECT_EQ(Cell(rows, 1, 1), "t:='two'");
        Click(dialog, IDOK);
      });
  ASSERT_TRUE(designer.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostModify, 0); }));
  std::string page = LoadText(dvcedit, session, "tpage");
  EXPECT_LT(page.find("t:='two'"), page.find("t:='one'")) << page;
  EXPECT_NE(page.find("<html><p id=\"t\">"), std::string::npos) << page;
  DestroyWindow(frame.frame());
}

}  // namespace
}  // namespace dvhost
