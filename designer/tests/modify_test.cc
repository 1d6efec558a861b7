// Tests of modify_www_object through the SQLite kernel: each kind and editing choice, the
// stored text, the notification after a successful store only, the lock released on every
// path, a foreign lock, a definition that is no UTF-8, the form wizard's version gate and
// the text editor with its sample.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "designer/connector.h"
#include "designer/designer_model.h"
#include "designer/dvcedit_settings.h"
#include "designer/simple_components.h"
#include "designer/www_object_modify.h"
#include "designer_test_support.h"
#include "dvkernel.h"
#include "kernel_fixture.h"

namespace dv {
namespace {

// The environment: records the editors it opens and the text typed into them; the name
// prompt creates the object under a scripted name.
class Environment : public dvtest::RecordingPresentation {
 public:
  // An empty new_name plays a cancelled prompt: it answers 0 before anything is created. A failed
  // ObjectCreate also answers 0, and the name is handed back only once the object exists.
  int AskNameAndCreateObject(void* connection, void*, int category, const char*,
                             DvNumber* number, std::string* name) override {
    if (new_name.empty()) return 0;
    if (ObjectCreate(connection, new_name.c_str(), category, number) != 0) return 0;
    *name = new_name;
    return 1;
  }
  void* FindOpenObjectWindow(void*, int, DvNumber number) override {
    // Any non-null pointer serves as the window, because ActivateObjectWindow here records the
    // call without looking at it.
    return number == open_window_number ? this : nullptr;
  }
  void ActivateObjectWindow(void* window) override { calls.push_back("activate"); }
  int IsKeyDown(int key) override { return key == kControlKey && control_down ? 1 : 0; }
  void* OpenTextEditor(DvNumber number, int column, unsigned flags) override {
    // Number, column and flags go into one string, so a test can compare the whole request or just
    // its beginning.
    calls.push_back("editor " + std::to_string(number) + " " + std::to_string(column) + " " +
                    std::to_string(flags));
    return this;
  }
  // Each call replaces the earlier text; a test that loops must clear it between rounds.
  void ReplaceEditorSelection(void*, const char* text) override { typed = text; }

  std::string new_name;
  // The default matches no stored object, but a lookup for DV_NO_NUMBER itself would find a
  // window.
  DvNumber open_window_number = DV_NO_NUMBER;
  bool control_down = false;
  // Holds window activations and opened editors; messages and notifications are kept by the base
  // class.
  std::vector<std::string> calls;
  std::string typed;
};

// The windows: the designer runs a scripted step on the connector and answers its code.
class HostWindows : public dvtest::ScriptedWindows {
 public:
  int ShowDesigner(Connector& connector, void* owner, int text_button,
                   int template_editable) override {
    // The flag is part of the entry, so "designer 1" and "designer 0" tell a template's designer
    // from a connector's.
    calls.push_back("designer " + std::to_string(template_editable));
    // The step runs whatever designer_code says, so a cancelled run has a really edited connector
    // to throw away.
    if (designer_step) designer_step(connector);
    return designer_code;
  }
  // "Uložit" marks the connector changed, as the text window does.
  int ShowConnectorTextDialog(Connector& connector, void* owner, int designer_button,
                              int extra) override {
    int code = ScriptedWindows::ShowConnectorTextDialog(connector, owner, designer_button, extra);
    if (code == kWindowOk) connector.SetModified();
    return code;
  }
  int AskNewObjectKind(void*, NewObjectChoice* choice) override {
    calls.push_back("new object");
    // No scripted choice means the question was cancelled.
    if (!new_choice.has_value()) return 0;
    *choice = *new_choice;
    return 1;
  }
  int AskTemplateEditMode(void*, int* save, int* choice) override {
    calls.push_back("template mode");
    // A non-empty answer must hold both values, since the second is read without a size check.
    if (template_answer.empty()) return 0;
    *save = template_answer[0];
    *choice = template_answer[1];
    return 1;
  }
  int RunFormWizard(void*, void*) override {
    calls.push_back("form wizard");
    return 1;
  }
  int EditSelector(void*, void*, std::string* text, const std::string& name) override {
    calls.push_back("selector " + name);
    // An empty text stands for cancel, so a test cannot script the storing of an empty selector.
    if (selector_text.empty()) return 0;
    *text = selector_text;
    return 1;
  }

  // May stay unset: the designer then answers its code and leaves the connector untouched.
  std::function<void(Connector&)> designer_step;
  int designer_code = kWindowOk;
  std::optional<NewObjectChoice> new_choice;
  std::vector<int> template_answer;  // {save choice, default choice}; empty cancels
  std::string selector_text;
};

// Moves the first component one row down, as the Down button does.
void MoveFirstDown(Connector& connector) {
  // The model works on the caller's connector, so the move is visible to ModifyWwwObject as soon
  // as the step returns. Row 0 of a, b goes below row 1, giving b, a.
  DesignerModel model(connector);
  const char* refusal = nullptr;
  EXPECT_EQ(model.MoveDown(0, &refusal), 1);
}

class ModifyTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    // The settings outlast a single test. Without the reset, a remembered template choice would
    // suppress the question that the next test expects.
    LibrarySettings() = DvceditSettings{};
  }
  // Whether another connection can take the object's write lock (nobody holds it).
  bool Unlocked(DvNumber number) {
    // The probe needs a connection of its own, because the question is whether somebody other than
    // connection() could lock the object.
    alignas(8) unsigned char other[DV_CONNECTION_BLOCK_SIZE] = {};
    EXPECT_EQ(scratch::ConnectAsOwner(other, server_, "App"), "");
    bool free = RecordWriteLock(other, 1, number) == 0;
    // A lock the probe obtained is given back at once; otherwise the probe itself would block the
    // next edit in the same test.
    if (free) {
      EXPECT_EQ(RecordWriteUnlock(other, 1, number), 0);
    }
    EXPECT_EQ(ServerDisconnect(other), 0);
    return free;
  }
  std::string Body(DvNumber number) {
    std::string stored = Stored(number);
    // Cuts the header that Stored includes. erase limits the count to the text's size, so an empty
    // definition gives an empty body.
    stored.erase(0, 46);
    // Takes off one closing NUL at most; a second one would show up as a difference in the
    // comparison.
    if (!stored.empty() && stored.back() == '\0') stored.pop_back();
    return stored;
  }

  // gtest builds a new fixture for each test, so recorded calls, messages and scripted answers
  // start out empty.
  Environment environment_;
  HostWindows windows_;
};

// The same two statements in both orders: MoveFirstDown turns either text into the other. Bodies
// are compared byte for byte, so the CRLF line ends matter.
const char kTwoStatements[] = "SQLStatement: a\r\n+ SELECT 1\r\nSQLStatement: b\r\n+ SELECT 2\r\n";
const char kReordered[] = "SQLStatement: b\r\n+ SELECT 2\r\nSQLStatement: a\r\n+ SELECT 1\r\n";

TEST_F(ModifyTest, AConnectorEditedInTheDesignerIsStoredThenAnnounced) {
  DvNumber number = PutObject("Orders", kTwoStatements);
  windows_.designer_step = MoveFirstDown;
  // The last argument is the object's kind: 1 for a connector here, 0 for the templates and 2 for
  // the selector in the tests below.
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 1), 1);
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"designer 0"}));
  EXPECT_EQ(Body(number), kReordered);
  // Comparing the whole list also proves that one store sends exactly one notification.
  EXPECT_EQ(environment_.notifications,
            (std::vector<std::string>{"changed " + std::to_string(number)}));
  EXPECT_TRUE(Unlocked(number));

  // Cancelled: nothing stored, nothing announced, the lock released.
  windows_.designer_code = kWindowCancel;
  // The step still runs and swaps the statements back to a, b in memory, so the stored b, a below
  // shows that cancelling dropped the edit. Cancelling answers 1, unlike a refusal, which answers
  // 0.
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 1), 1);
  EXPECT_EQ(Body(number), kReordered);
  EXPECT_EQ(environment_.notifications.size(), 1u);
  EXPECT_TRUE(Unlocked(number));
}

TEST_F(ModifyTest, TemplateChoiceRemembersAndCtrlAsksAgain) {
  DvNumber number = PutObject("Page", "<html><%dvc%>\r\nSQLStatement: a\r\n+ SELECT 1\r\n"
                                      "SQLStatement: b\r\n+ SELECT 2\r\n<%/dvc%></html>");
  // First time: the question; "do not ask again" with the text editor.
  windows_.template_answer = {1, 1};
  // The answer {1, 1} means keep this choice and use the text editor; both values end up in the
  // library settings.
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 0), 1);
  EXPECT_EQ(LibrarySettings().modify_template_save_choice, 1u);
  EXPECT_EQ(LibrarySettings().modify_template_default_choice, 1u);
  // Save choice 1: the editor opens at once, with the kind bits flag.
  windows_.calls.clear();
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 0), 1);
  // No "template mode" entry: the kept choice answered in place of the question.
  EXPECT_TRUE(windows_.calls.empty());
  std::string editor = "editor " + std::to_string(number) + " 6 " +
                       std::to_string(kTextEditorFlagsKind);
  // One entry comes from the first run and one from the second, and both ask for the same column
  // and flags.
  EXPECT_EQ(environment_.calls, (std::vector<std::string>{editor, editor}));
  EXPECT_TRUE(Unlocked(number));
  // Ctrl brings the question back; an undecided answer is used once and not kept.
  environment_.control_down = true;
  // Choice 2 leads to the designer for this run, while the save value -1 leaves the kept default
  // at 1.
  windows_.template_answer = {-1, 2};
  windows_.designer_step = MoveFirstDown;
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 0), 1);
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"template mode", "designer 1"}));
  EXPECT_EQ(LibrarySettings().modify_template_default_choice, 1u);
  // The HTML around the block survives the edit. Writing the block back puts a CRLF after its
  // closing mark, which the text stored at the start did not have.
  EXPECT_EQ(Body(number), std::string("<html><%dvc%>\r\n") + kReordered + "<%/dvc%>\r\n</html>");
  // The two text editor runs announced nothing; the single notification belongs to the designer's
  // store.
  EXPECT_EQ(environment_.notifications.size(), 1u);
  EXPECT_TRUE(Unlocked(number));
  // Cancelling the question edits nothing.
  windows_.template_answer.clear();
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 0), 1);
  // The count is still the one from the designer run, so the cancelled question stored nothing.
  EXPECT_EQ(environment_.notifications.size(), 1u);
  EXPECT_TRUE(Unlocked(number));
}

TEST_F(ModifyTest, EditTemplateCommandStoresFirstThenOpensTheEditor) {
  DvNumber number = PutObject("Page", std::string("<%dvc%>\r\n") + kTwoStatements + "<%/dvc%>");
  windows_.template_answer = {0, 2};
  windows_.designer_step = MoveFirstDown;
  // The designer closes with the template command instead of OK, and the reordering must be stored
  // all the same.
  windows_.designer_code = kDesignerTemplateCommand;
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 0), 1);
  EXPECT_EQ(Body(number), std::string("<%dvc%>\r\n") + kReordered + "<%/dvc%>\r\n");
  // The store is announced once, and opening the editor afterwards adds no second notification.
  EXPECT_EQ(environment_.notifications.size(), 1u);
  ASSERT_EQ(environment_.calls.size(), 1u);
  // rfind with position 0 is a starts-with test: the object number is checked, the column and
  // flags are left open.
  EXPECT_EQ(environment_.calls[0].rfind("editor " + std::to_string(number), 0), 0u);
  EXPECT_TRUE(Unlocked(number));
}

TEST_F(ModifyTest, ANewTemplateFromTheDesignerIsItsBlockAlone) {
  // Kind 0 with both switches off. The second switch sends a new object to the text editor and the
  // third to the form wizard, as the tests below show.
  windows_.new_choice = NewObjectChoice{0, false, false};
  windows_.template_answer = {0, 2};
  windows_.designer_step = [](Connector& connector) {
    connector.components().Add(new CommentComponent(std::string("novy")));
    connector.SetModified();
  };
  environment_.new_name = "Novy";
  EXPECT_EQ(ModifyWwwObject(connection(), DV_NO_NUMBER, nullptr, 0), 1);
  DvNumber number = DV_NO_NUMBER;
  // ModifyWwwObject returns just a result code, so the new object's number has to be looked up by
  // name.
  ASSERT_EQ(ObjectFind(connection(), "Novy", kDvCategoryWww, &number), 0);
  EXPECT_EQ(DefinitionHeaderTest(Stored(number).c_str(), nullptr, 0), 1);
  // Only the block is written, with no HTML around it; the comment component becomes a "; novy"
  // line followed by an empty one.
  EXPECT_EQ(Body(number), "<%dvc%>\r\n; novy\r\n\r\n<%/dvc%>\r\n");
  // The order matters: the object is created under its name first, and the change is announced
  // after the definition has been stored.
  EXPECT_EQ(environment_.notifications,
            (std::vector<std::string>{"created Novy", "changed " + std::to_string(number)}));
}

TEST_F(ModifyTest, NewObjectsInTheTextEditorGetTheirSample) {
  struct Case {
    int kind;
    const char* begins;
  } cases[] = {{0, "<html>\r\n<head>"}, {1, "Template: "}, {2, "[Submit]\r\nSubmitName="}};
  for (const Case& c : cases) {
    windows_.new_choice = NewObjectChoice{c.kind, true, false};
    // Without this, a round in which nothing was typed could pass on the previous round's sample.
    environment_.typed.clear();
    EXPECT_EQ(ModifyWwwObject(connection(), DV_NO_NUMBER, nullptr, 0), 1);
    EXPECT_EQ(environment_.typed.rfind(c.begins, 0), 0u) << c.kind;
    // Choosing the text editor for a new object is remembered in the settings.
    EXPECT_EQ(LibrarySettings().use_text_editor_for_new_object, 1u);
  }
  // The editor opens on DV_NO_NUMBER, so it starts before any object exists.
  EXPECT_EQ(environment_.calls.back(), "editor " + std::to_string(DV_NO_NUMBER) + " 18 " +
                                            std::to_string(kTextEditorFlagsKind));
  // Cancelled: done, nothing opened.
  windows_.new_choice.reset();
  environment_.calls.clear();
  // Cancelling the kind question counts as done, hence 1 and not 0.
  EXPECT_EQ(ModifyWwwObject(connection(), DV_NO_NUMBER, nullptr, 0), 1);
  EXPECT_TRUE(environment_.calls.empty());
}

TEST_F(ModifyTest, RefusalsLeaveTheObjectAsItWas) {
  DvNumber number = PutObject("Orders", kTwoStatements);
  // An editor already open on the object comes to the front.
  environment_.open_window_number = number;
  // Bringing the open window forward counts as success; no second editor is started.
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 1), 1);
  EXPECT_EQ(environment_.calls, (std::vector<std::string>{"activate"}));
  environment_.open_window_number = DV_NO_NUMBER;

  // Somebody else works with it.
  alignas(8) unsigned char other[DV_CONNECTION_BLOCK_SIZE] = {};
  ASSERT_EQ(scratch::ConnectAsOwner(other, server_, "App"), "");
  ASSERT_EQ(RecordWriteLock(other, 1, number), 0);
  // With the lock held by the other connection the edit is refused before a window opens, and the
  // user gets a message.
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 1), 0);
  EXPECT_EQ(environment_.messages.back(), std::string("Chyba: ") + kObjectLockedForEdit);
  // The lock must go before the next step, or that call could be refused for the lock and not for
  // its unknown kind.
  EXPECT_EQ(RecordWriteUnlock(other, 1, number), 0);
  EXPECT_EQ(ServerDisconnect(other), 0);

  // A kind the library does not know.
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 5), 0);
  EXPECT_EQ(environment_.messages.back(), std::string("Chyba: ") + kUnknownObjectKind);
  EXPECT_TRUE(Unlocked(number));

  // A definition that is no UTF-8 opens nowhere and keeps its bytes.
  const std::string latin2 = "SQLStatement: a\r\n+ SELECT '\xe8\xed'\r\n";
  // In UTF-8 the byte 0xE8 starts a three-byte sequence, but the next byte, 0xED, is itself a lead
  // byte and no continuation, so decoding must fail.
  DvNumber bad = PutObject("Latin", latin2);
  std::string before = Stored(bad);
  EXPECT_EQ(ModifyWwwObject(connection(), bad, nullptr, 1), 0);
  EXPECT_EQ(environment_.messages.back(), std::string("Chyba: ") + kDefinitionNotUtf8);
  // The list was never cleared in this test, so none of the refusals above opened a window either.
  EXPECT_TRUE(windows_.calls.empty());
  // Compares the whole definition, header included, so a rewritten header would be noticed too.
  EXPECT_EQ(Stored(bad), before);
  EXPECT_TRUE(Unlocked(bad));
  EXPECT_TRUE(environment_.notifications.empty());
}

TEST_F(ModifyTest, ATextOnlyConnectorIsStoredUnchangedUnlessEdited) {
  const char kText[] = "Location: 'http://x/'\r\n";
  DvNumber number = PutObject("Jump", kText);
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 1), 1);
  // This connector goes to the text window, not to the designer.
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"text"}));
  EXPECT_EQ(Body(number), kText);
  // Nothing was edited, so there is no store and nothing to announce.
  EXPECT_TRUE(environment_.notifications.empty());
  // The scripted edit together with OK marks the connector changed through ShowConnectorTextDialog
  // above, and that leads to a store.
  windows_.text_edits = {"Location: 'http://y/'\r\n"};
  windows_.text_codes = {kWindowOk};
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 1), 1);
  EXPECT_EQ(Body(number), "Location: 'http://y/'\r\n");
  EXPECT_EQ(environment_.notifications.size(), 1u);
}

TEST_F(ModifyTest, SelectorsGoToTheSelectorEditor) {
  DvNumber number = PutObject("Choice", "[Submit]\r\nSubmitName=b\r\n[DVCList]\r\n");
  windows_.selector_text = "[Submit]\r\nSubmitName=c\r\n[DVCList]\r\nx=Orders\r\n";
  EXPECT_EQ(ModifyWwwObject(connection(), number, nullptr, 2), 1);
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"selector Choice"}));
  // The editor's text is stored as returned: the spelling "[DVCList]" survives, whereas
  // Selector::Serialize would write "[DVClist]".
  EXPECT_EQ(Body(number), windows_.selector_text);
  EXPECT_EQ(environment_.notifications.size(), 1u);
  EXPECT_TRUE(Unlocked(number));
}

TEST_F(ModifyTest, FormWizardVersionGate) {
  struct Case {
    // The major version sits in the upper 16 bits and the minor in the lower: (6 << 16) | 1 reads
    // as 6.1. The wizard needs 6.1 or later, so 5.9 is refused in spite of its higher minor
    // number.
    uint32_t version;
    bool allowed;
    const char* caption;
  } cases[] = {{6u << 16, false, "Toto je Dorvane verze 6.0!"},
               {(6u << 16) | 1, true, "Toto je Dorvane verze 6.1!"},
               {7u << 16, true, "Toto je Dorvane verze 7.0!"},
               {(5u << 16) | 9, false, "Toto je Dorvane verze 5.9!"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormWizardAllowed(c.version), c.allowed) << c.caption;
    EXPECT_EQ(FormWizardVersionCaption(c.version), c.caption);
  }
  // The kernel here is 7.0: the wizard runs.
  windows_.new_choice = NewObjectChoice{1, false, true};
  EXPECT_EQ(ModifyWwwObject(connection(), DV_NO_NUMBER, nullptr, 0), 1);
  // The wizard takes over straight after the kind question; neither the designer nor the template
  // question appears.
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"new object", "form wizard"}));
}

}  // namespace
}  // namespace dv
