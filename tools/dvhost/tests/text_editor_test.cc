// dvprezen's text editor in the host's frame under Wine, opened as dvcedit opens it: on an
// existing object and on a new one from modify_www_object, edited through its window,
// stored with the kind bits of dvcedit's classification, found again instead of opened
// twice, refusing a text that is no UTF-8, asking before a changed text is closed, and
// holding a text of a megabyte.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dvprezen_services.h"
#include "host_session.h"
#include "modal_script.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "ui/host_frame.h"

namespace dvhost {
namespace {

using dvtest::Click;
using dvtest::ModalScript;

constexpr int kNameEdit = 202;  // the name prompt's edit control
// Two dialogs share these ids. In the new object dialog 1145 chooses a connector; in the template
// mode dialog 1146 chooses editing as text.
constexpr int kNewConnector = 1145, kNewTemplate = 1146, kNewTextEditor = 1352;
constexpr unsigned kSetKind = 0x815;
constexpr char kNewObjectCaption[] = "Vyberte druh nového objektu";
constexpr char kTemplateModeCaption[] = "Editace šablony";
constexpr char kNamePromptCaption[] = "Jméno objektu";

// The buffer has one character more than the reported length because GetWindowTextW also writes a
// NUL. The final resize goes by the count really copied, so the NUL is cut off and a failed read
// gives an empty string.
std::wstring Text(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

// Handles what is already queued and returns as soon as the queue is empty; it does not wait for
// messages that come later.
void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The editors open in the MDI client.
std::vector<HWND> Editors(HWND client) {
  // The walk follows the z-order, topmost child first, so an index into the result says nothing
  // about which editor was opened first. With more than one editor open, ask the client for its
  // active child instead.
  std::vector<HWND> found;
  for (HWND child = GetWindow(client, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    if (std::wstring(name) == L"DvprezenTextEditor") found.push_back(child);
  }
  return found;
}

// Takes the topmost child of the editor window, so it holds only while the edit control is that
// child.
HWND EditOf(HWND editor) { return GetWindow(editor, GW_CHILD); }

class TextEditorTest : public ::testing::Test {
 protected:
  // Each step needs the ones before it: the session opens the scratch server, the application must
  // exist before it is selected, and the frame is built on both the session and the library. A
  // failed ASSERT returns at once and leaves the later optionals empty.
  void SetUp() override {
    ASSERT_EQ(scratch_.Create("te", "dvhost.editor"), "");
    session_.emplace();
    ASSERT_TRUE(session_->Open(scratch_.server(), "", ""));
    DvNumber application = DV_NO_NUMBER;
    ASSERT_EQ(ObjectCreate(session_->connection(), "Obchod", 7, &application), 0);
    ASSERT_TRUE(session_->Select("Obchod"));
    // dvcedit's settings of an earlier run go: each Modify asks its questions.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit");
    dvcedit_.emplace();
    ASSERT_TRUE(dvcedit_->Load());
    frame_.emplace(*session_, *dvcedit_);
    ASSERT_TRUE(frame_->Create(GetModuleHandleW(nullptr)));
  }
  // Undoes SetUp in reverse: the window goes while its HostFrame still exists, the frame before
  // the library and session it was given, and the server last, once no session is open on it. The
  // test of frame_ covers a SetUp that stopped early.
  void TearDown() override {
    if (frame_ && frame_->frame() != nullptr) DestroyWindow(frame_->frame());
    frame_.reset();
    dvcedit_.reset();
    session_.reset();
    scratch_.Remove();
  }
  void* connection() { return session_->connection(); }
  DvNumber Store(const char* name, const std::string& text) {
    return dv::scratch::StoreObject(connection(), name, kDvCategoryWww, text, true);
  }
  // Asks for the length first and then reads that many bytes, header included. An empty definition
  // skips the read, so `got` stays 0 and the result is empty.
  std::string Stored(DvNumber number) {
    uint32_t length = 0;
    EXPECT_EQ(VarLengthGet(connection(), 1, number, kDvObjColDefinition, 0xFFFF, &length), 0);
    std::string stored(length, '\0');
    uint32_t got = 0;
    if (length > 0) {
      EXPECT_EQ(VarPartRead(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, length,
                            stored.data(), &got), 0);
    }
    stored.resize(got);
    return stored;
  }
  // The text behind the header, without the closing NUL.
  std::string Body(DvNumber number) {
    // The header check is an EXPECT, so the code goes on when it fails; erasing from position 0 is
    // valid even if the text is shorter than the header. At most one closing NUL is removed, so a
    // second one would show up in the comparison.
    std::string stored = Stored(number);
    EXPECT_EQ(DefinitionHeaderTest(stored.c_str(), nullptr, 0), 1);
    stored.erase(0, DV_DEFINITION_HEADER_LENGTH);
    if (!stored.empty() && stored.back() == '\0') stored.pop_back();
    return stored;
  }
  // Only the low three bits are the kind; the mask keeps other flags from disturbing the
  // comparison. The tests expect 0 for an HTML page or template and 1 for a connector.
  int Kind(DvNumber number) {
    uint8_t flags = 0;
    EXPECT_EQ(AttributeRead(connection(), 1, number, kDvObjColFlags, 0xFFFF, &flags), 0);
    return flags & 7;
  }
  HWND Open(DvNumber number) {
    return static_cast<HWND>(
        OpenTextEditor(nullptr, 1, number, kDvObjColDefinition, 0xFFFF, kSetKind, -1, -1, -1, -1));
  }
  // The command goes to the frame and names no editor, so activate the wanted one first.
  // SendMessageW returns only when the save is over, including a name prompt, so a save that asks
  // has to run inside a ModalScript.
  void Save() { SendMessageW(frame_->frame(), WM_COMMAND, kHostSave, 0); }

  dv::scratch::ScratchServer scratch_;
  std::optional<HostSession> session_;
  std::optional<DvceditLibrary> dvcedit_;
  std::optional<HostFrame> frame_;
};

TEST_F(TextEditorTest, EditsAndSavesWithTheLibrarysKindAndIsFoundAgain) {
  DvNumber number = Store("Stranka", "<html>stránka</html>");
  ASSERT_EQ(Kind(number), 0);
  HWND editor = Open(number);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(GetParent(editor), frame_->mdi_client());
  EXPECT_EQ(Text(editor), L"Stranka");
  EXPECT_EQ(Text(EditOf(editor)), L"<html>stránka</html>");
  // The lookup goes by connection and number together: the next number finds nothing, and neither
  // does the right number under another connection.
  EXPECT_EQ(FindOpenObjectWindow(connection(), kDvCategoryWww, number), editor);
  EXPECT_EQ(FindOpenObjectWindow(connection(), kDvCategoryWww, number + 1), nullptr);
  EXPECT_EQ(FindOpenObjectWindow(nullptr, kDvCategoryWww, number), nullptr);  // other session

  // Typed as the designer types its samples, through the editor window: the text becomes
  // a connector, and the save marks it so by dvcedit's own rule.
  SendMessageW(editor, EM_SETSEL, 0, -1);
  std::wstring typed = platform::Utf8ToWide("Template: Stránka\r\nSQLStatement: s\r\n");
  SendMessageW(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
  EXPECT_TRUE(dvtest::CaptureWindow(frame_->frame(), "prezen_text_editor"));
  Save();
  EXPECT_EQ(Body(number), "Template: Stránka\r\nSQLStatement: s\r\n");
  EXPECT_EQ(Kind(number), 1);
  // The save also clears the modified mark. The close at the end of this test depends on that:
  // with the mark still set it would ask a question that no script answers.
  EXPECT_EQ(SendMessageW(EditOf(editor), EM_GETMODIFY, 0, 0), 0);

  // Opened again, and through dvcedit's Modify: the same window comes forward, no second.
  EXPECT_EQ(Open(number), editor);
  // A script without steps: Modify is expected to show no dialog at all here, since the object
  // already has its editor.
  ModalScript none;
  int result = 0;
  ASSERT_TRUE(none.Run([&] {
    result = dvcedit_->modify_www_object(connection(), static_cast<int16_t>(number),
                                         frame_->frame(), 1);
  }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Editors(frame_->mdi_client()).size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(frame_->mdi_client(), WM_MDIGETACTIVE, 0, 0)),
            editor);

  // Closed unchanged: no question, and it is no longer found.
  SendMessageW(editor, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(editor));
  EXPECT_EQ(FindOpenObjectWindow(connection(), kDvCategoryWww, number), nullptr);
}

TEST_F(TextEditorTest, ModifyOpensItOnATemplateAndOnANewObjectNamedAtItsFirstSave) {
  DvNumber page = Store("Stranka", "<html><%dvc%>\r\nTemplate: Stranka\r\n<%/dvc%></html>");
  ModalScript mode;
  mode.Then(kTemplateModeCaption, [](HWND dialog) {
    Click(dialog, kNewTemplate);  // the template as text
    Click(dialog, IDOK);
  });
  int result = 0;
  ASSERT_TRUE(mode.Run([&] {
    result = dvcedit_->modify_www_object(connection(), static_cast<int16_t>(page),
                                         frame_->frame(), 0);
  }));
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Editors(frame_->mdi_client()).size(), 1u);
  HWND template_editor = Editors(frame_->mdi_client())[0];
  EXPECT_EQ(Text(EditOf(template_editor)), L"<html><%dvc%>\r\nTemplate: Stranka\r\n<%/dvc%></html>");
  // The template is not locked while it is edited as text.
  EXPECT_EQ(RecordWriteLock(connection(), 1, page), 0);
  EXPECT_EQ(RecordWriteUnlock(connection(), 1, page), 0);

  // New: dialog 139 with the text editor; the connector's sample comes in typed.
  ModalScript kind;
  kind.Then(kNewObjectCaption, [](HWND dialog) {
    Click(dialog, kNewConnector);
    CheckDlgButton(dialog, kNewTextEditor, BST_CHECKED);
    Click(dialog, IDOK);
  });
  // The number -1 asks for a new object. Nothing is stored yet, so the editor carries a general
  // caption until its first save.
  ASSERT_TRUE(
      kind.Run([&] { result = dvcedit_->modify_www_object(connection(), -1, frame_->frame(), 0); }));
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Editors(frame_->mdi_client()).size(), 2u);
  // Two editors are open now, so the new one is taken as the active MDI child; the check after it
  // makes sure this is not the template's window.
  auto editor = reinterpret_cast<HWND>(SendMessageW(frame_->mdi_client(), WM_MDIGETACTIVE, 0, 0));
  ASSERT_NE(editor, template_editor);
  EXPECT_EQ(Text(editor), platform::Utf8ToWide("Nový objekt"));
  EXPECT_EQ(Text(EditOf(editor)), platform::Utf8ToWide("Template: název-WWW-objektu\r\n"));

  // The first save asks for the name (a taken one is refused) and creates the object.
  ModalScript name;
  name.Then(kNamePromptCaption,
            [](HWND dialog) {
              // "stranka" differs from the stored "Stranka" only in case and must still count as
              // taken. After the error box the prompt comes back, which is why the script names it
              // twice.
              SetDlgItemTextW(dialog, kNameEdit, L"stranka");
              Click(dialog, IDOK);
            })
      .Then("Chyba", [](HWND box) { Click(box, IDOK); })
      .Then(kNamePromptCaption, [](HWND dialog) {
        EXPECT_TRUE(dvtest::CaptureWindow(dialog, "prezen_text_editor_name"));
        SetDlgItemTextW(dialog, kNameEdit, platform::Utf8ToWide("Nový").c_str());
        Click(dialog, IDOK);
      });
  ASSERT_TRUE(name.Run([&] { Save(); }));
  DvNumber created = DV_NO_NUMBER;
  // The save hands no number back to the test, so the new object is found by the name typed in the
  // prompt.
  ASSERT_EQ(ObjectFind(connection(), "Nový", kDvCategoryWww, &created), 0);
  EXPECT_EQ(Body(created), "Template: název-WWW-objektu\r\n");
  EXPECT_EQ(Kind(created), 1);
  EXPECT_EQ(Text(editor), platform::Utf8ToWide("Nový"));
  EXPECT_EQ(FindOpenObjectWindow(connection(), kDvCategoryWww, created), editor);
  PumpMessages();  // the frame lists the new object
  EXPECT_EQ(SendMessageW(frame_->list(), LVM_GETITEMCOUNT, 0, 0), 2);

  // A second save stores without asking.
  SendMessageW(editor, EM_SETSEL, 0, -1);
  SendMessageW(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"<html>nová</html>"));
  Save();
  EXPECT_EQ(Body(created), "<html>nová</html>");
  // The kind went from 1 back to 0: each save classifies the text afresh and also clears a bit set
  // by an earlier one.
  EXPECT_EQ(Kind(created), 0);
}

TEST_F(TextEditorTest, ClosingAChangedTextAsks) {
  DvNumber number = Store("Stranka", "<html/>");
  // The order matters, as all three cases share one object. Cancel and No leave "<html/>" stored,
  // so the next case starts from the same text; Yes changes it and therefore comes last.
  const struct {
    int answer;
    bool closed;
    const char* stored;
  } kCases[] = {
      {IDCANCEL, false, "<html/>"},
      {IDNO, true, "<html/>"},
      {IDYES, true, "<html>změna</html>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    HWND editor = Open(number);
    ASSERT_NE(editor, nullptr);
    SendMessageW(editor, EM_SETSEL, 0, -1);
    // The converted text is a temporary that lives until the end of this full statement. That is
    // enough because SendMessageW returns after the edit control has handled it; a posted message
    // would find the pointer dangling.
    SendMessageW(editor, EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>(platform::Utf8ToWide("<html>změna</html>").c_str()));
    ModalScript question;
    question.Then("Stranka", [&](HWND box) {
      if (c.answer == IDCANCEL) {
        EXPECT_TRUE(dvtest::CaptureWindow(box, "prezen_text_editor_close"));
      }
      Click(box, c.answer);
    });
    ASSERT_TRUE(question.Run([&] { SendMessageW(editor, WM_CLOSE, 0, 0); }));
    EXPECT_EQ(IsWindow(editor) == FALSE, c.closed);
    EXPECT_EQ(Body(number), c.stored);
    if (!c.closed) {
      // After Cancel the editor is still open with a changed text. Clearing the mark lets it close
      // without a question, and the next case then opens a new window instead of finding this one.
      SendMessageW(EditOf(editor), EM_SETMODIFY, FALSE, 0);
      SendMessageW(editor, WM_CLOSE, 0, 0);
      EXPECT_FALSE(IsWindow(editor));
    }
  }
}

TEST_F(TextEditorTest, ClosingTheFrameAsksAboutEachChangedText) {
  DvNumber number = Store("Stranka", "<html/>");
  HWND editor = Open(number);
  ASSERT_NE(editor, nullptr);
  SendMessageW(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"nové "));
  // Cancel has to come first: it leaves the frame and the changed editor in place, so No can be
  // tried on the same windows. After No both are gone.
  const struct {
    int answer;
    bool frame_closed;
  } kCases[] = {{IDCANCEL, false}, {IDNO, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    ModalScript question;
    question.Then("Stranka", [&](HWND box) { Click(box, c.answer); });
    ASSERT_TRUE(question.Run([&] { SendMessageW(frame_->frame(), WM_COMMAND, kHostExit, 0); }));
    EXPECT_EQ(IsWindow(frame_->frame()) == FALSE, c.frame_closed);
    EXPECT_EQ(IsWindow(editor) == FALSE, c.frame_closed);
  }
  EXPECT_EQ(Body(number), "<html/>");  // "No": not stored
}

TEST_F(TextEditorTest, RefusesTextThatIsNoUtf8AndLeavesItsBytes) {
  // Not valid UTF-8: E8 opens a three-byte sequence and needs a byte from 80 to BF next, but E1
  // follows. The hex escape ends before "s", which is no hex digit.
  const std::string latin2 = "<html>\xE8\xE1st</html>";
  DvNumber number = Store("Latin", latin2);
  std::string before = Stored(number);
  ModalScript refusal;
  refusal.Then("Chyba", [](HWND box) {
    // 0xFFFF is the id of the static control that holds a message box's text.
    EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)),
              platform::Utf8ToWide("Text WWW objektu není v kódování UTF-8, nelze jej editovat."));
    EXPECT_TRUE(dvtest::CaptureWindow(box, "prezen_text_editor_not_utf8"));
    Click(box, IDOK);
  });
  // Starts as a value that is not null, so the null expected below can only come from Open.
  HWND editor = reinterpret_cast<HWND>(1);
  ASSERT_TRUE(refusal.Run([&] { editor = Open(number); }));
  EXPECT_EQ(editor, nullptr);
  EXPECT_TRUE(Editors(frame_->mdi_client()).empty());
  // Compares the whole stored definition, header included, so even a rewrite of the same text with
  // another header would be noticed.
  EXPECT_EQ(Stored(number), before);
}

TEST_F(TextEditorTest, HoldsAMegabyteText) {
  // One piece is 35 bytes but 33 UTF-16 units, as "ř" and "á" take two bytes each. The loop stops
  // after 29960 pieces, at 1048600 bytes and 988680 units.
  std::string big;
  while (big.size() < (1u << 20)) big += "SQLStatement: řádek\r\n+ SELECT 1\r\n";
  DvNumber number = Store("Velky", big);
  HWND editor = Open(number);
  ASSERT_NE(editor, nullptr);
  std::wstring wide = platform::Utf8ToWide(big);
  // The window counts UTF-16 units, so the length is compared with the wide text and not with
  // big.size().
  EXPECT_EQ(GetWindowTextLengthW(EditOf(editor)), static_cast<int>(wide.size()));
  SendMessageW(editor, EM_SETSEL, static_cast<WPARAM>(wide.size()), static_cast<LPARAM>(wide.size()));
  SendMessageW(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"konec"));
  Save();
  std::string body = Body(number);
  EXPECT_EQ(body.size(), big.size() + 5);
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of a megabyte; the size
  // check before it still reports both lengths.
  EXPECT_TRUE(body == big + "konec");
  EXPECT_TRUE(dvtest::WriteGallery());
}

}  // namespace
}  // namespace dvhost
