// dvprezen's windowed services under Wine as the host and dvcedit use them: the library's
// messages, the kernel's last error, object combos, the modal state over the host's
// frame, and the frame's list following the notifications.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "dvprezen_services.h"
#include "host_session.h"
#include "modal_script.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "platform/wide_text.h"
#include "referenced_objects.h"
#include "screenshot.h"
#include "ui/host_frame.h"

namespace dvhost {
namespace {

// The name prompt's controls.
constexpr int IDC_PROMPT = 201;
constexpr int IDC_EDIT = 202;

// Reads at most 511 characters; the zeroed buffer makes a failed read an empty string.
std::wstring Text(HWND window) {
  wchar_t buffer[512] = {};
  GetWindowTextW(window, buffer, 512);
  return buffer;
}

// CB_GETLBTEXT takes no buffer size, so an entry must fit in 64 characters with its terminator.
// The names stored by these tests are far shorter.
std::wstring ComboEntry(HWND combo, int index) {
  wchar_t buffer[64] = {};
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

// Handles what is already queued and returns when the queue is empty, without waiting. The frame
// tests call it after a notification, so that posted messages have been dispatched before the list
// is checked.
void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

class PresentationServicesTest : public ::testing::Test {
 protected:
  // Stores two objects that the tests count on: Objednavka, whose text names Stranka as its
  // template, and Stranka itself. In the frame's list they are rows 0 and 1.
  void SetUp() override {
    ASSERT_EQ(scratch_.Create("ps", "dvhost.services"), "");
    session_ = new HostSession;
    ASSERT_TRUE(session_->Open(scratch_.server(), "", ""));
    DvNumber application = DV_NO_NUMBER;
    ASSERT_EQ(ObjectCreate(session_->connection(), "Obchod", 7, &application), 0);
    ASSERT_TRUE(session_->Select("Obchod"));
    Store("Objednavka", "Template: Stranka\r\n");
    Store("Stranka", "<html>stránka</html>");
  }
  void TearDown() override {
    // The session goes before the scratch server it is connected to. If SetUp failed early the
    // pointer is still null, and deleting it does nothing.
    delete session_;
    scratch_.Remove();
  }
  DvNumber Store(const char* name, const std::string& text) {
    return dv::scratch::StoreObject(session_->connection(), name, kDvCategoryWww, text, true);
  }

  dv::scratch::ScratchServer scratch_;
  HostSession* session_ = nullptr;
};

TEST_F(PresentationServicesTest, ShowsTheLibrarysMessagesAndTheKernelsError) {
  dvtest::ModalScript script;
  script
      .Then("Chyba",
            [](HWND box) {
              EXPECT_TRUE(dvtest::CaptureWindow(box, "prezen_name_taken"));
              EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)),
                        platform::Utf8ToWide(GetMessageText(DVPREZEN_MSG_NAME_TAKEN)));
              dvtest::Click(box, IDOK);
            })
      .Then("Chyba", [](HWND box) {
        // An id without a text still gives a box, with the number put after the word: 77 becomes
        // "Chyba 77".
        EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)), L"Chyba 77");  // not in the table
        dvtest::Click(box, IDOK);
      });
  ASSERT_TRUE(script.Run([] {
    ShowErrorById(nullptr, DVPREZEN_MSG_NAME_TAKEN);
    ShowErrorById(nullptr, 77);
  }));

  // The error functions below take no connection argument, so the session's connection is made the
  // active one before the failing call.
  ASSERT_EQ(ConnectionActivate(session_->connection()), 0);
  DvNumber number = DV_NO_NUMBER;
  // Looks for an object that does not exist, to leave an error for the box to show.
  EXPECT_NE(ObjectFind(session_->connection(), "nic", kDvCategoryWww, &number), 0);
  // Read before the box opens, so the box is compared with the error as it stood after the failed
  // lookup.
  std::wstring expected = platform::Utf8ToWide(GetLastKernelErrorText());
  ASSERT_FALSE(expected.empty());
  dvtest::ModalScript kernel;
  kernel.Then("Chyba", [&](HWND box) {
    EXPECT_TRUE(dvtest::CaptureWindow(box, "prezen_kernel_error"));
    EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)), expected);
    dvtest::Click(box, IDOK);
  });
  ASSERT_TRUE(kernel.Run([] { ShowLastKernelError(); }));
}

TEST_F(PresentationServicesTest, FillsAComboAndSelectsByPrefix) {
  Store("Vyber", "Selector");
  DvNumber selector = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(session_->connection(), "Vyber", kDvCategoryWww, &selector), 0);
  uint8_t kind = 2;
  // Writes 2 into the flags column of Vyber. Below, the list of pages leaves this object out and
  // the list of selectors holds it.
  ASSERT_EQ(AttributeWrite(session_->connection(), 1, selector, kDvObjColFlags, 0xFFFF, &kind), 0);
  // A child combo needs a parent window. This popup is not shown, and destroying it at the end
  // destroys the combo too.
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                               nullptr, nullptr);
  HWND combo = CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 150, 200,
                               owner, nullptr, nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  // An old entry, there to show that a fill with the argument 1 empties the combo first.
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"stará"));
  // The result is the number of objects added: Objednavka and Stranka make 2. The prefix "STR"
  // selects Stranka although the case differs.
  EXPECT_EQ(FillObjectCombo(session_->connection(), kDvCategoryWww, combo, 1,
                            DVPREZEN_LIST_PAGES, "STR"),
            2);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);  // emptied first, no selector
  EXPECT_EQ(ComboEntry(combo, 0), L"Objednavka");
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);  // "Stranka" begins with "STR"
  // With 0 in place of 1 the entries stay, so the one selector joins the two pages: 2 + 1 = 3,
  // while the call returns just the 1 it added.
  EXPECT_EQ(FillObjectCombo(session_->connection(), kDvCategoryWww, combo, 0,
                            DVPREZEN_LIST_SELECTORS, nullptr),
            1);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);  // appended
  // A null combo is accepted and gives 0.
  EXPECT_EQ(FillObjectCombo(session_->connection(), kDvCategoryWww, nullptr, 1, 7, nullptr), 0);
  DestroyWindow(owner);
}

TEST_F(PresentationServicesTest, NamePromptEnablesOkOnlyForValidNames) {
  // The buffer goes in and out: its text is offered in the dialog and replaced by the answer on
  // OK. The extra character is for the terminator.
  char name[DVPREZEN_OBJECT_NAME_MAX + 1] = "návrh";
  dvtest::ModalScript script;
  script.Then("Jméno objektu", [](HWND dialog) {
    EXPECT_EQ(Text(GetDlgItem(dialog, IDC_PROMPT)), L"Zadejte jméno nového WWW objektu:");
    EXPECT_EQ(Text(GetDlgItem(dialog, IDC_EDIT)), L"návrh");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    const struct {
      const wchar_t* typed;
      bool ok;
    } kTyped[] = {{L"", false}, {L"a`b", false}, {L" okraj", false}, {L"Objednávka", true}};
    // Refused are an empty name, one with a backquote and one that begins with a space. The valid
    // name is last on purpose: it stays in the field and is what OK returns.
    for (const auto& t : kTyped) {
      SetWindowTextW(GetDlgItem(dialog, IDC_EDIT), t.typed);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE, t.ok) << t.typed;
    }
    EXPECT_TRUE(dvtest::CaptureWindow(dialog, "prezen_object_name"));
    dvtest::Click(dialog, IDOK);
  });
  // Starts at -1, which is neither the 1 of an OK nor the 0 of a cancel.
  int result = -1;
  ASSERT_TRUE(script.Run(
      [&] { result = AskObjectName(nullptr, "Zadejte jméno nového WWW objektu:", name); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(name), "Objednávka");

  dvtest::ModalScript cancel;
  cancel.Then("Jméno objektu", [](HWND dialog) { dvtest::Click(dialog, IDCANCEL); });
  // The buffer still holds "Objednávka" from the first prompt, so the check below can tell whether
  // the cancel changed it.
  ASSERT_TRUE(cancel.Run([&] { result = AskObjectName(nullptr, "?", name); }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string(name), "Objednávka");  // kept on cancel
}

TEST_F(PresentationServicesTest, CreatingPromptReportsATakenNameAndAsksAgain) {
  dvtest::ModalScript script;
  script
      .Then("Jméno objektu",
            [](HWND dialog) {
              SetWindowTextW(GetDlgItem(dialog, IDC_EDIT), L"stranka");  // taken, any case
              dvtest::Click(dialog, IDOK);
            })
      .Then("Chyba",
            [](HWND box) {
              EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)),
                        platform::Utf8ToWide(GetMessageText(DVPREZEN_MSG_NAME_TAKEN)));
              dvtest::Click(box, IDOK);
            })
      .Then("Jméno objektu", [](HWND dialog) {
        EXPECT_EQ(Text(GetDlgItem(dialog, IDC_EDIT)), L"stranka");  // the answer comes back
        SetWindowTextW(GetDlgItem(dialog, IDC_EDIT), L"Nová");
        dvtest::Click(dialog, IDOK);
      });
  char name[DVPREZEN_OBJECT_NAME_MAX + 1] = "";
  DvNumber number = DV_NO_NUMBER;
  int result = -1;
  ASSERT_TRUE(script.Run([&] {
    // A single call goes through the refused name, the box and the second prompt, and returns once
    // an object has been created.
    result = AskNameAndCreateObject(session_->connection(), nullptr, kDvCategoryWww, "Jméno:",
                                    &number, name);
  }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(name), "Nová");
  DvNumber found = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(session_->connection(), "Nová", kDvCategoryWww, &found), 0);
  // The number handed back belongs to the object that a lookup finds under the final name, so the
  // object was really stored.
  EXPECT_EQ(found, number);
}

TEST_F(PresentationServicesTest, FrameListsTheReferencedObjects) {
  DvceditLibrary dvcedit;
  ASSERT_TRUE(dvcedit.Load());
  HostFrame frame(*session_, dvcedit);
  ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
  const struct {
    int row;
    const char* text;
  } kRows[] = {{0, "Stranka"}, {1, kNoReferences}};  // the connector names its template
  for (const auto& r : kRows) {
    LVITEMW item = {};
    // LVM_SETITEMSTATE changes just the bits named in stateMask, so the mask has to hold both
    // states for the row to become selected and focused.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(frame.list(), LVM_SETITEMSTATE, static_cast<WPARAM>(r.row),
                 reinterpret_cast<LPARAM>(&item));
    dvtest::ModalScript script;
    // Captures r by reference, which holds because the script runs to its end within the same pass
    // of the loop.
    script.Then(kReferencesCaption, [&](HWND box) {
      EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)), platform::Utf8ToWide(r.text));
      if (r.row == 0) {
        EXPECT_TRUE(dvtest::CaptureWindow(box, "host_referenced_objects"));
      }
      dvtest::Click(box, IDOK);
    });
    // The sent command returns after the box is closed, so it has to run under the script that
    // answers the box.
    ASSERT_TRUE(script.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostReferences, 0); }));
  }
  // The window goes while the HostFrame object, the library and the session still exist.
  DestroyWindow(frame.frame());
}

TEST_F(PresentationServicesTest, FrameFollowsNotificationsAndTheModalState) {
  DvceditLibrary dvcedit;
  ASSERT_TRUE(dvcedit.Load());
  HostFrame frame(*session_, dvcedit);
  ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
  EXPECT_EQ(SendMessageW(frame.list(), LVM_GETITEMCOUNT, 0, 0), 2);

  DvNumber added = Store("Nova", "<html/>");
  // Announces the object that Store has just written. After the queue is drained the list must
  // hold 2 + 1 = 3 rows.
  NotifyObjectCreated(session_->connection(), kDvCategoryWww, "Nova", added);
  PumpMessages();
  EXPECT_EQ(SendMessageW(frame.list(), LVM_GETITEMCOUNT, 0, 0), 3);

  // The modal state is counted: two enters need two leaves. After the first leave one is still
  // open and the frame stays disabled; the second enables it again.
  EnterModalState(session_->connection(), frame.frame());
  EnterModalState(session_->connection(), frame.frame());
  EXPECT_FALSE(IsWindowEnabled(frame.frame()));
  LeaveModalState();
  EXPECT_FALSE(IsWindowEnabled(frame.frame()));  // one bracket is still open
  LeaveModalState();
  EXPECT_TRUE(IsWindowEnabled(frame.frame()));

  DestroyWindow(frame.frame());
  // Once the frame is gone the notifications reach no one.
  NotifyObjectChanged(session_->connection(), added, kDvCategoryWww);
  // Drains the queue once more, so that a message still meant for the destroyed frame would be met
  // inside this test.
  PumpMessages();
  // Placed at the end of the last test, after this file's captures, since gtest runs the tests of
  // a suite in the order they are defined unless told to shuffle.
  EXPECT_TRUE(dvtest::WriteGallery());
}

}  // namespace
}  // namespace dvhost
