// The component dialogs, the connector parameters and the sample values dialogs under
// Wine: each opened from the designer as a user opens it, driven through its refusals and
// its mends, photographed, and the connector text checked afterwards.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "designer/www_object_editor.h"
#include "dvkernel.h"
#include "kernel_fixture.h"
#include "modal_script.h"
#include "platform/wide_text.h"
#include "screenshot.h"

namespace {

using dvtest::Click;
using dvtest::ModalScript;

// Script steps are matched to windows by title. The part in brackets is the name given to Load, so
// a test that loads another name needs its own caption.
const char kCaption[] = "Návrhář dynamických HTML stránek - [Objednavky]";
// Title of the refusals from the variable and transaction dialogs; those from the statement,
// program, query and table dialogs carry the next one.
const char kError[] = "Chyba";
const char kDesignerError[] = "Návrhář - chyba";

// The controls the tests use (the templates' ids).
constexpr int kComponentList = 1006;
constexpr int kVariableName = 1148, kVariableValue = 1099;
constexpr int kGetVariableVariable = 1039, kGetVariableAlias = 1040;
constexpr int kTransactionKind = 1334;
constexpr int kCommentField = 1016;
constexpr int kFormVariables = 1047, kPaste = 1049, kSqlField = 1048, kProgramField = 1044,
              kProject = 1043;
constexpr int kSelectName = 1050, kSelectSome = 1052, kSelectFirst = 1053, kSelectCounted = 1055,
              kSelectCount = 1056;
constexpr int kSqlPropName = 1137, kReadBackGroup = 1141, kDateCombo = 1138;
constexpr int kTemplate = 1156, kErrorTemplate = 1157, kRunProgram = 1061, kMaxRecords = 1021,
              kRequired = 1026, kRequiredName = 1027, kRequiredCount = 1028, kAdd = 1041,
              kDeleteRow = 1029, kCountEdit = 1092;
// The same number as kVariableValue does no harm: an id has to be unique within its parent, and
// this edit is a child of the list view.
constexpr int kSampleList = 1119, kSampleEdit = 1099;
// dvviewed's designers.
constexpr int kQueryTable = 102, kQueryAddTable = 103, kQueryColumns = 106, kQueryBuild = 107,
              kQueryText = 108;
constexpr int kTableName = 201, kColumnName = 202, kColumnType = 203, kColumnLength = 204,
              kColumnAdd = 205, kTableColumns = 207;

// Loads the designer's library and its two entry points. If the load fails, all three pointers
// stay null, and SetUp stops on `module` before anything calls them.
struct Library {
  HMODULE module = LoadLibraryW(L"dvcedit.dll");
  dv::WwwObjectEditor*(WINAPI* create)() = nullptr;
  void(WINAPI* destroy)(dv::WwwObjectEditor*) = nullptr;
  Library() {
    if (module == nullptr) return;
    // The step through void* avoids the compiler's warning about a cast between unlike function
    // types.
    create = reinterpret_cast<decltype(create)>(
        reinterpret_cast<void*>(GetProcAddress(module, "Create_DVCEdit")));
    destroy = reinterpret_cast<decltype(destroy)>(
        reinterpret_cast<void*>(GetProcAddress(module, "Destroy_DVCEdit")));
  }
  ~Library() {
    if (module != nullptr) FreeLibrary(module);
  }
};

// GetWindowTextLengthW leaves out the terminator, so the buffer gets one more character and is
// then cut to the count really copied. For "den" that is a buffer of 4, cut to 3; an empty window
// gives an empty string.
std::string TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return platform::WideToUtf8(text);
}

// A single-line edit answers SetWindowTextW with EN_CHANGE, so the dialog reacts as it does to
// typing and its buttons are up to date when this returns.
void SetText(HWND dialog, int control, const std::string& text) {
  SetWindowTextW(GetDlgItem(dialog, control), platform::Utf8ToWide(text).c_str());
}

// The message carries a pointer to a local buffer, which works because the designer's windows live
// in the test's own process. Text beyond 511 characters is cut, and a cell that does not exist
// reads as empty.
std::string Cell(HWND list, int row, int column) {
  wchar_t text[512] = {};
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return platform::WideToUtf8(text);
}

int Rows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// The first row of the designer's list with a cell holding `part`; -1 for none.
int FindRow(HWND list, const std::string& part) {
  for (int row = 0; row < Rows(list); ++row) {
    // Three columns are searched and case counts, so "UPDATE" does not match "update".
    for (int column = 0; column < 3; ++column) {
      if (Cell(list, row, column).find(part) != std::string::npos) return row;
    }
  }
  return -1;
}

// The row must exist: list views take an index of -1, which FindRow returns for no match, as
// "every row".
void SelectRow(HWND list, int row) {
  LVITEMW item = {};
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand; without it the dialog
// would not notice the choice. An index of -1 clears the selection.
void ChooseCombo(HWND dialog, int control, int index) {
  HWND combo = GetDlgItem(dialog, control);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// A message box whose text must be `expected`; OK closes it.
ModalScript::Action Expect(const std::string& expected, const char* picture = nullptr) {
  // The action runs later, inside the script, so `expected` is captured by value. `picture` is
  // kept as a bare pointer and has to outlive the script, as a string literal does.
  return [expected, picture](HWND box) {
    if (picture != nullptr) {
      EXPECT_TRUE(dvtest::CaptureWindow(box, picture));
    }
    // 0xFFFF is the id of the text control in a Windows message box. A mismatch is recorded
    // without leaving the action, so the box is still closed and the modal loop goes on.
    EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), expected);
    Click(box, IDOK);
  };
}

ModalScript::Action Command(int command) {
  // Posted and not sent: the command opens a modal dialog, and SendMessageW would not return until
  // that dialog had closed, so the step meant to drive it could not follow.
  return [command](HWND designer) { PostMessageW(designer, WM_COMMAND, command, 0); };
}

// Rows: a SELECT named "a", an INSERT into Kniha, a Program without a project. Sample
// values for the two form variables.
const char kObjednavky[] =
    ";var jmeno=Jan\r\n"
    ";var mesto=" "Brno\r\n"
    "SQLStatement: a\r\n+ SELECT * FROM Kniha\r\n"
    "SQLStatement: vlozeno(`den`,`cas`)\r\n+ INSERT INTO Kniha (nazev) VALUES ('x')\r\n"
    "Program:\r\nx := 1;\r\nEnd;\r\n";

class ComponentDialogsWindowsTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    ASSERT_NE(library_.module, nullptr);
    uint32_t result = 0;
    // Two DATE columns and one TIME column give the read-back combos something to offer, and the
    // capital letters let a test see that the names are shown in lower case.
    ASSERT_EQ(SqlExecute(connection(),
                         "CREATE TABLE Kniha (nazev CHAR(40), Den DATE, Cas TIME, Zapsano DATE)",
                         &result),
              0);
    editor_ = library_.create();
    // The form variables travel as a list of zero-terminated strings closed by an empty one:
    // jmeno, zero, mesto, zero, zero. The zeros are appended as characters because a plain C
    // string would end at the first of them.
    std::string variables = std::string("jmeno") + '\0' + "mesto" + '\0' + '\0';
    // The last argument is 1 for a text that is a connector by itself; the test with a connector
    // inside an HTML page passes 0.
    editor_->Load(connection(), nullptr, variables.c_str(), "Objednavky", kObjednavky, 1);
  }
  void TearDown() override {
    // Null when an assertion ended SetUp before the editor was created.
    if (editor_ != nullptr) library_.destroy(editor_);
    KernelFixture::TearDown();
  }
  // Runs the designer with `script` (which must end it); the connector's text afterwards.
  std::string Design(ModalScript& script) {
    int result = -1;
    // EditInDesigner does not return until the designer closes, so it runs inside the script,
    // whose steps work its windows meanwhile.
    EXPECT_TRUE(script.Run([&] { result = editor_->EditInDesigner(nullptr, 0, 1); }));
    char* text = editor_->WriteText();
    // A null text becomes a visible word, so that a failed search prints something readable.
    std::string copy = text != nullptr ? text : "<null>";
    // WriteText hands over a block from the process heap, and the caller frees it.
    if (text != nullptr) HeapFree(GetProcessHeap(), 0, text);
    return copy;
  }
  // Ends the designer, keeping the changes.
  static void Finish(ModalScript& script) {
    // Use this after a change was made: closing an unchanged designer brings no question, and the
    // second step would wait for a box that does not come. The missing-table test closes the
    // designer without it for that reason.
    script.Then(kCaption, Command(IDCANCEL)).Then("Návrhář - dotaz", [](HWND box) {
      Click(box, IDYES);
    });
  }

  // A member outlives TearDown, so the library is unloaded after the editor, whose code lives in
  // it, has been destroyed.
  Library library_;
  dv::WwwObjectEditor* editor_ = nullptr;
};

// Each refusal is a message box followed by the same dialog with its fields kept, so the next step
// sets just the field it mends. The order of the messages is part of the test: the name is judged
// before the value.
TEST_F(ComponentDialogsWindowsTest, VariableTransactionAndCommentDialogs) {
  ModalScript script;
  script.Then(kCaption, Command(4314))
      .Then("Vlastnosti komponenty DeclareVariable",
            [](HWND dialog) {
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_183_variable"));
              SetText(dialog, kVariableValue, "1");
              Click(dialog, IDOK);  // a value but no name: the name first
            })
      .Then(kError, Expect("Zadejte název proměnné.", "message_183_ask_name"))
      .Then("Vlastnosti komponenty DeclareVariable",
            [](HWND dialog) {
              SetText(dialog, kVariableName, "2x");
              Click(dialog, IDOK);  // no identifier
            })
      .Then(kError, Expect("Zadejte název proměnné."))
      .Then("Vlastnosti komponenty DeclareVariable",
            [](HWND dialog) {
              SetText(dialog, kVariableName, "počet");
              // A single space counts as no value, while the name with a Czech letter is accepted
              // in the same attempt.
              SetText(dialog, kVariableValue, " ");
              Click(dialog, IDOK);
            })
      .Then(kError, Expect("Zadejte hodnotu proměnné."))
      .Then("Vlastnosti komponenty DeclareVariable",
            [](HWND dialog) {
              SetText(dialog, kVariableValue, "%jmeno% + 1");
              Click(dialog, IDOK);
            })
      .Then(kCaption, Command(4315))
      .Then("Řízení průběhu transakce",
            [](HWND dialog) {
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_181_transaction"));
              // A new transaction component has no kind chosen beforehand, so OK is refused until
              // the user picks one. Index 1 is the choice written out as "Commit".
              EXPECT_EQ(SendDlgItemMessageW(dialog, kTransactionKind, CB_GETCURSEL, 0, 0), CB_ERR);
              Click(dialog, IDOK);
            })
      .Then(kError, Expect("Vyberte typ řízení průběhu transakce."))
      .Then("Řízení průběhu transakce",
            [](HWND dialog) {
              ChooseCombo(dialog, kTransactionKind, 1);
              Click(dialog, IDOK);
            })
      .Then(kCaption, Command(4305))
      .Then("Vlastnosti komentáře",
            [](HWND dialog) {
              SetText(dialog, kCommentField, "Objednávky knih\r\nžluťoučký kůň");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_103_comment"));
              Click(dialog, IDOK);
            })
      // A cancelled dialog adds nothing.
      .Then(kCaption, Command(4313))
      .Then("Vlastnosti komponenty SetVariable", [](HWND dialog) {
        SetText(dialog, kVariableName, "zruseno");
        SetText(dialog, kVariableValue, "1");
        Click(dialog, IDCANCEL);
      });
  // Appends the closing steps, so it belongs after the last dialog step and before Design starts
  // the script.
  Finish(script);
  std::string text = Design(script);
  EXPECT_NE(text.find("DeclareVariable: počet:=%jmeno% + 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Commit"), std::string::npos) << text;
  // The two typed lines come back as two comment lines, each with its own "; " in front.
  EXPECT_NE(text.find("; Objednávky knih\r\n; žluťoučký kůň"), std::string::npos) << text;
  EXPECT_EQ(text.find("zruseno"), std::string::npos) << text;
}

TEST_F(ComponentDialogsWindowsTest, SourceTextDialogsPasteAndRefuseAnEndLine) {
  HWND list = nullptr;
  ModalScript script;
  script
      .Then(kCaption,
            [&](HWND designer) {
              // The handle exists once the designer is open, so later steps capture `list` by
              // reference and see the value stored here.
              list = GetDlgItem(designer, kComponentList);
              PostMessageW(designer, WM_COMMAND, 4302, 0);
            })
      .Then("Komponenta SQLStatement",
            [](HWND dialog) {
              EXPECT_EQ(SendDlgItemMessageW(dialog, kFormVariables, CB_GETCURSEL, 0, 0), 0);
              SetText(dialog, kSqlField, "UPDATE Kniha SET nazev = ");
              // "UPDATE Kniha SET nazev = " has 25 characters, so this puts the caret at its end.
              // Setting the text leaves the caret at the start, and the citation would land there.
              SendDlgItemMessageW(dialog, kSqlField, EM_SETSEL, 25, 25);
              // Index 1 is the second form variable, mesto, which the paste button inserts as
              // %mesto%.
              ChooseCombo(dialog, kFormVariables, 1);
              Click(dialog, kPaste);
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kSqlField)), "UPDATE Kniha SET nazev = %mesto%");
              // The smallest window keeps every button whole.
              SetWindowPos(dialog, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
              RECT rect;
              GetWindowRect(dialog, &rect);
              // The 10 by 10 request is raised by the dialog's answer to WM_GETMINMAXINFO. The
              // bound is loose because the minimum is kept in dialog units, whose size in pixels
              // depends on the font.
              EXPECT_GT(rect.right - rect.left, 200);
              SetWindowPos(dialog, nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_110_sql_text"));
              Click(dialog, IDOK);
            })
      .Then(kCaption,
            [&](HWND designer) {
              // The new UPDATE's properties show the name alone.
              SelectRow(list, FindRow(list, "UPDATE"));
              PostMessageW(designer, WM_COMMAND, 4312, 0);
            })
      .Then("Vlastnosti komponenty SQLStatement",
            [](HWND dialog) {
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kReadBackGroup)));
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kDateCombo)));
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_138_update"));
              SetText(dialog, kSqlPropName, "A");  // the SELECT's name in another case
              Click(dialog, IDOK);
            })
      .Then(kDesignerError, Expect("Takto pojmenovaný SQL příkaz už v konektoru existuje."))
      .Then("Vlastnosti komponenty SQLStatement",
            [](HWND dialog) {
              // The rejected name was cleared, so the dialog opens to an empty field.
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kSqlPropName)), "");
              SetText(dialog, kSqlPropName, "zmena");
              Click(dialog, IDOK);
            })
      .Then(kCaption,
            [&](HWND designer) {
              SelectRow(list, FindRow(list, "Program"));
              PostMessageW(designer, WM_COMMAND, 4306, 0);
            })
      .Then("Komponenta Program",
            [](HWND dialog) {
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kProject)), "<bez projektu>");
              SetText(dialog, kProgramField, "x := 1;\r\nend;\r\ny := 2;");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_109_program"));
              Click(dialog, IDOK);
            })
      .Then(kDesignerError,
            [](HWND box) {
              EXPECT_NE(TextOf(GetDlgItem(box, 0xFFFF)).find("Řádek 2"), std::string::npos);
              Click(box, IDOK);
            })
      .Then("Komponenta Program", [](HWND dialog) {
        // The refusal goes by the whole word: this indented line starts with the same three
        // letters, but "end_x" is another name and is accepted.
        SetText(dialog, kProgramField, "x := 1;\r\n  end_x := 2;");
        Click(dialog, IDOK);
      });
  Finish(script);
  std::string text = Design(script);
  EXPECT_NE(text.find("SQLStatement: zmena\r\n+ UPDATE Kniha SET nazev = %mesto%"), std::string::npos)
      << text;
  // The body keeps its line breaks and the indent. The closing "End;" was not typed; it is added
  // when the text is written.
  EXPECT_NE(text.find("Program:\r\nx := 1;\r\n  end_x := 2;\r\nEnd;"), std::string::npos) << text;
}

TEST_F(ComponentDialogsWindowsTest, SelectPropertiesReadBackAndADeclinedQueryDesigner) {
  HWND list = nullptr;
  ModalScript script;
  script
      .Then(kCaption,
            [&](HWND designer) {
              list = GetDlgItem(designer, kComponentList);
              PostMessageW(designer, WM_COMMAND, 4301, 0);
            })
      .Then("Vlastnosti komponenty SQLStatement - SELECT",
            [](HWND dialog) {
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));  // no name yet
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSelectFirst)));
              SetText(dialog, kSelectName, "a");
              Click(dialog, kSelectSome);
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kSelectFirst)));
              // Choosing a range opens the first-record field, but the count stays closed while
              // the dialog stands on one record; the click on kSelectCounted below opens it.
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSelectCount)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));  // no first record
              SetText(dialog, kSelectFirst, "%od%");
              Click(dialog, kSelectCounted);
              SetText(dialog, kSelectCount, "10");
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_115_select_properties"));
              // OK is enabled, since the fields are complete, yet "a" already belongs to the
              // SELECT in the loaded text. The duplicate shows up when the values are applied.
              Click(dialog, IDOK);
            })
      .Then(kDesignerError, Expect("Takto pojmenovaný SQL příkaz už v konektoru existuje.",
                                   "message_115_duplicate"))
      .Then("Vlastnosti komponenty SQLStatement - SELECT",
            [](HWND dialog) {
              // Only the name is typed again; the range entered before the refusal must survive,
              // and the written text proves it with [%od%+10].
              SetText(dialog, kSelectName, "rozsah");
              Click(dialog, IDOK);
            })
      .Then("Návrh dotazu",
            [](HWND dialog) {
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_query_designer"));
              Click(dialog, IDCANCEL);  // declined: the text dialog opens
            })
      .Then("Komponenta SQLStatement",
            [](HWND dialog) {
              // Declining the query designer does not drop the new statement: its text dialog
              // opens, still empty, and what is typed there becomes the SELECT.
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kSqlField)), "");
              SetText(dialog, kSqlField, "SELECT nazev FROM Kniha");
              Click(dialog, IDOK);
            })
      .Then(kCaption,
            [&](HWND designer) {
              SelectRow(list, FindRow(list, "vlozeno"));  // the INSERT: its read-back
              PostMessageW(designer, WM_COMMAND, 4312, 0);
            })
      .Then("Vlastnosti komponenty SQLStatement", [](HWND dialog) {
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kReadBackGroup)));
        // The stored attributes are selected whatever their case; Date columns lower-cased.
        EXPECT_EQ(TextOf(GetDlgItem(dialog, kDateCombo)), "den");
        // Of the four columns of Kniha, Den and Zapsano are dates. Index 1 is therefore zapsano,
        // which replaces den in the statement's header while the time attribute stays cas.
        EXPECT_EQ(SendDlgItemMessageW(dialog, kDateCombo, CB_GETCOUNT, 0, 0), 2);
        EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_138_insert"));
        ChooseCombo(dialog, kDateCombo, 1);
        Click(dialog, IDOK);
      });
  Finish(script);
  std::string text = Design(script);
  // The range is written after the name as first record, plus sign and count: %od% and 10 give
  // [%od%+10].
  EXPECT_NE(text.find("rozsah[%od%+10]\r\n+ SELECT nazev FROM Kniha"), std::string::npos) << text;
  EXPECT_NE(text.find("vlozeno(`zapsano`,`cas`)"), std::string::npos) << text;
}

// The first dialog edits the list of required variables by its buttons and in place; the second
// edits the sample values. Both write into the same connector, whose text is checked once at the
// end.
TEST_F(ComponentDialogsWindowsTest, ConnectorParametersAndSampleValues) {
  HWND edit = nullptr;
  ModalScript script;
  script.Then(kCaption, Command(40003))
      .Then("Parametry DVC konektoru",
            [&](HWND dialog) {
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kMaxRecords)));
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kTemplate)));
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kRunProgram)), "<žádný>");
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kAdd)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kDeleteRow)));
              ChooseCombo(dialog, kRequiredName, 0);
              // Choosing an offered variable fills in a count of 1, which the next steps overwrite
              // with a bad and then a good number to watch the Add button.
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kRequiredCount)), "1");
              SetText(dialog, kRequiredCount, "abc");
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kAdd)));
              SetText(dialog, kRequiredCount, "2");
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kAdd)));
              Click(dialog, kAdd);
              HWND list = GetDlgItem(dialog, kRequired);
              ASSERT_EQ(Rows(list), 1);
              EXPECT_EQ(Cell(list, 0, 0), "jmeno");
              EXPECT_EQ(Cell(list, 0, 1), "2");
              // A typed name must be a dotted name.
              SetText(dialog, kRequiredName, "a b");
              SetText(dialog, kRequiredCount, "1");
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kAdd)));
              SetText(dialog, kRequiredName, "adresa.psc");
              SetText(dialog, kRequiredCount, "1");
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kAdd)));
              Click(dialog, kAdd);
              ASSERT_EQ(Rows(list), 2);
              // The in-place edit of the first count: ‘-5’ keeps the cell, ‘7’ is stored.
              SelectRow(list, 0);
              // The key messages go straight to the list view, so the test does not depend on the
              // keyboard focus. F2 opens an edit that is a child of the list, hence the lookup in
              // `list` and not in `dialog`.
              SendMessageW(list, WM_KEYDOWN, VK_F2, 0);
              edit = GetDlgItem(list, kCountEdit);
              ASSERT_NE(edit, nullptr);
              EXPECT_TRUE(IsWindowVisible(edit));
              SetWindowTextW(edit, L"-5");
              // The edit ends on the release of Enter, so the key-up message is the one to send. A
              // negative count is refused silently: the edit closes and the cell shows 2 as
              // before.
              SendMessageW(edit, WM_KEYUP, VK_RETURN, 0);
              EXPECT_FALSE(IsWindowVisible(edit));
              EXPECT_EQ(Cell(list, 0, 1), "2");
              SendMessageW(list, WM_KEYDOWN, VK_F2, 0);
              SetWindowTextW(edit, L"7");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_101_connector_parameters"));
              SendMessageW(edit, WM_KEYUP, VK_RETURN, 0);
              EXPECT_EQ(Cell(list, 0, 1), "7");
              // Delete offers the second one again, with its count.
              SelectRow(list, 1);
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kDeleteRow)));
              // The removed name and its count go back to the entry fields. It is not added again,
              // so the written text must hold jmeno[7] and no adresa.psc.
              SendMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
              EXPECT_EQ(Rows(list), 1);
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kRequiredName)), "adresa.psc");
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kRequiredCount)), "1");
              // The error template chosen; no response template chosen keeps none.
              ChooseCombo(dialog, kErrorTemplate, -1);
              Click(dialog, IDOK);
            })
      .Then(kCaption, Command(40015))
      .Then("Vzorové hodnoty vstupních proměnných", [](HWND dialog) {
        HWND list = GetDlgItem(dialog, kSampleList);
        // The two rows come from the ";var" lines at the head of the loaded text.
        ASSERT_EQ(Rows(list), 2);
        EXPECT_EQ(Cell(list, 1, 1), "Brno");
        SelectRow(list, 1);
        SendMessageW(list, WM_KEYDOWN, VK_F2, 0);
        HWND field = GetDlgItem(list, kSampleEdit);
        ASSERT_NE(field, nullptr);
        SetWindowTextW(field, L"");  // no empty sample value
        SendMessageW(field, WM_KEYUP, VK_RETURN, 0);
        // An empty entry is dropped like the negative count above, and the old value stays.
        EXPECT_EQ(Cell(list, 1, 1), "Brno");
        SendMessageW(list, WM_KEYDOWN, VK_F2, 0);
        SetWindowTextW(field, platform::Utf8ToWide("České Budějovice").c_str());
        SendMessageW(field, WM_KEYUP, VK_RETURN, 0);
        EXPECT_EQ(Cell(list, 1, 1), "České Budějovice");
        EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_135_sample_values"));
        Click(dialog, IDOK);
      });
  Finish(script);
  std::string text = Design(script);
  EXPECT_NE(text.find("RequiredValues: jmeno[7]"), std::string::npos) << text;
  EXPECT_EQ(text.find("adresa.psc"), std::string::npos) << text;
  EXPECT_NE(text.find(";var mesto=České Budějovice"), std::string::npos) << text;
  // Saving the parameters with no template chosen must not leave a header with an empty name
  // behind.
  EXPECT_EQ(text.find("Template:"), std::string::npos) << text;  // no empty template name
}

TEST_F(ComponentDialogsWindowsTest, GetVariableOffersTheProjectsVariables) {
  // The offered variables are read from a stored program, so one has to be in the database before
  // the designer opens. DV_NO_NUMBER would mean that it was not stored.
  ASSERT_NE(dv::scratch::StoreObject(connection(), "obchod", kDvCategoryProgram,
                                     "var Qty : Integer := 5;\n"
                                     "var Item : String[20] := 'nail';\n"
                                     "procedure RunProgram\n  Qty := Qty + 1\nend\n",
                                     false),
            DV_NO_NUMBER);
  // The editor from SetUp already holds another text, so a new one takes its place; TearDown
  // destroys whichever `editor_` points to last.
  library_.destroy(editor_);
  editor_ = library_.create();
  // The variable is cited as QTY while the program declares Qty, and the dialog shows qty: three
  // spellings that have to meet in one selected entry.
  const char* text = "Program: `obchod`\r\nRunProgram;\r\nEnd;\r\nGetVariable: pocet:=`QTY`\r\n";
  // "\0" holds two zero bytes, the written one and the literal's own, which makes an empty list of
  // form variables.
  editor_->Load(connection(), nullptr, "\0", "Objednavky", text, 1);
  HWND list = nullptr;
  ModalScript script;
  script
      .Then(kCaption,
            [&](HWND designer) {
              list = GetDlgItem(designer, kComponentList);
              SelectRow(list, FindRow(list, "GetVariable"));
              PostMessageW(designer, WM_COMMAND, 4306, 0);
            })
      .Then("Vlastnosti komponenty GetVariable", [](HWND dialog) {
        HWND variables = GetDlgItem(dialog, kGetVariableVariable);
        ASSERT_EQ(SendMessageW(variables, CB_GETCOUNT, 0, 0), 2);
        // Lower-cased, the stored one selected by exact match whatever its case.
        EXPECT_EQ(TextOf(variables), "qty");
        EXPECT_EQ(TextOf(GetDlgItem(dialog, kGetVariableAlias)), "pocet");
        struct Case {
          const char* alias;
          // An alias may hold letters, digits and underscores and may start with a digit, unlike
          // the name in DeclareVariable, where "2x" is refused. Order matters: the last alias
          // stays in the field, so a_1 is the one accepted and written.
          bool ok;
        } cases[] = {{"a-b", false}, {"ab!", false}, {"", false}, {"1a", true}, {"a_1", true}};
        for (const Case& c : cases) {
          SetText(dialog, kGetVariableAlias, c.alias);
          // No click is needed; the button has to follow each new text at once.
          EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE, c.ok) << c.alias;
        }
        ChooseCombo(dialog, kGetVariableVariable, 1);  // "item", in declaration order
        EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_108_get_variable"));
        Click(dialog, IDOK);
      });
  Finish(script);
  std::string written = Design(script);
  EXPECT_NE(written.find("GetVariable: a_1:=`item`"), std::string::npos) << written;
}

TEST_F(ComponentDialogsWindowsTest, AMissingTableAndAnEmbeddedConnector) {
  library_.destroy(editor_);
  editor_ = library_.create();
  // The INSERT names a table that was not created, so asking for the statement's properties ends
  // in the message before a dialog appears.
  editor_->Load(connection(), nullptr, "\0", "Objednavky",
                "SQLStatement: v(`d`,`t`)\r\n+ INSERT INTO Chybi VALUES (1)\r\n", 1);
  ModalScript missing;
  missing
      .Then(kCaption,
            [](HWND designer) {
              SelectRow(GetDlgItem(designer, kComponentList), 0);
              PostMessageW(designer, WM_COMMAND, 4312, 0);
            })
      .Then(kDesignerError, Expect("Databázová tabulka `Chybi` neexistuje!"))
      // The dialog ended without a change: closing asks nothing.
      .Then(kCaption, Command(IDCANCEL));
  std::string text = Design(missing);
  // The attributes stay in the header although the table could not be looked up.
  EXPECT_NE(text.find("SQLStatement: v(`d`,`t`)"), std::string::npos) << text;

  // A connector inside a template: its response template cannot be chosen, and OK keeps it.
  library_.destroy(editor_);
  editor_ = library_.create();
  // The connector sits between the <%dvc%> marks of a page, and the last argument is 0 to say so.
  editor_->Load(connection(), nullptr, "\0", "Stranka",
                "<html><%dvc%>\r\nTemplate: `Vlastni`\r\n; x\r\n<%/dvc%></html>", 0);
  const char* caption = "Návrhář dynamických HTML stránek - [Stranka]";
  ModalScript embedded;
  embedded.Then(caption, Command(40003))
      .Then("Parametry DVC konektoru",
            [](HWND dialog) {
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kTemplate)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1060)));
              Click(dialog, IDOK);
            })
      .Then(caption, Command(IDCANCEL))
      .Then("Návrhář - dotaz", [](HWND box) { Click(box, IDYES); });
  text = Design(embedded);
  EXPECT_NE(text.find("Vlastni"), std::string::npos) << text;
}

TEST_F(ComponentDialogsWindowsTest, QueryDesignerAcceptedGivesTheSelectText) {
  HWND list = nullptr;
  ModalScript script;
  script
      .Then(kCaption,
            [&](HWND designer) {
              list = GetDlgItem(designer, kComponentList);
              SelectRow(list, 0);  // the SELECT "a", the first row
              PostMessageW(designer, WM_COMMAND, 4306, 0);  // a SELECT changes in the designer
            })
      .Then("Návrh dotazu",
            [](HWND dialog) {
              // The designer opens with the stored SELECT, including the line break that ended it
              // in the connector text.
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kQueryText)), "SELECT * FROM Kniha\r\n");
              SetText(dialog, kQueryTable, "kniha");
              Click(dialog, kQueryAddTable);
              HWND columns = GetDlgItem(dialog, kQueryColumns);
              // The table is typed in lower case and still found; the four entries are the columns
              // created in SetUp.
              ASSERT_EQ(SendMessageW(columns, LB_GETCOUNT, 0, 0), 4);
              // The list box allows several choices, so LB_SETSEL is used and not LB_SETCURSEL.
              // Row 0 is nazev.
              SendMessageW(columns, LB_SETSEL, TRUE, 0);
              Click(dialog, kQueryBuild);
              // Build replaces the previous text and puts both table and column in back quotes,
              // with the table spelled as it was typed.
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kQueryText)),
                        "SELECT `kniha`.`nazev` FROM `kniha`");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_query_designer_built"));
              // The text can be edited by hand after building, so OK checks it again: a statement
              // that is no SELECT is refused, and the designer comes back.
              SetText(dialog, kQueryText, "DELETE FROM Kniha");
              Click(dialog, IDOK);
            })
      .Then(kDesignerError, Expect("Dotaz musí začínat slovem SELECT."))
      .Then("Návrh dotazu", [](HWND dialog) {
        // A comment line before the SELECT is accepted, but the stored text starts at the SELECT
        // itself.
        SetText(dialog, kQueryText, "-- knihy\r\nSELECT nazev FROM Kniha WHERE nazev <> ''");
        Click(dialog, IDOK);
      });
  Finish(script);
  std::string text = Design(script);
  // What came before the SELECT is dropped, the rest kept whole.
  EXPECT_NE(text.find("SQLStatement: a\r\n+ SELECT nazev FROM Kniha WHERE nazev <> ''\r\n"),
            std::string::npos)
      << text;
}

TEST_F(ComponentDialogsWindowsTest, TableDesignerCreatesThroughTheKernel) {
  // The table designer is in a library of its own, so this test loads it directly and calls its
  // export with the fixture's connection, without the connector editor.
  HMODULE viewed = LoadLibraryW(L"dvviewed.dll");
  ASSERT_NE(viewed, nullptr);
  auto design_table = reinterpret_cast<int(WINAPI*)(void*, int, const char*, void*, void*, int, int)>(
      reinterpret_cast<void*>(GetProcAddress(viewed, "DesignTable")));
  ASSERT_NE(design_table, nullptr);
  ModalScript script;
  script
      .Then("Návrh tabulky",
            [](HWND dialog) {
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kTableName)), "Čtenář");
              SetText(dialog, kColumnName, "id");
              ChooseCombo(dialog, kColumnType, 1);  // INTEGER
              Click(dialog, kColumnAdd);
              // Column names are compared regardless of case, so "ID" collides with "id" and is
              // refused without being added.
              SetText(dialog, kColumnName, "ID");
              Click(dialog, kColumnAdd);
            })
      .Then(kDesignerError, Expect("Sloupec tohoto jména už v tabulce je."))
      .Then("Návrh tabulky",
            [](HWND dialog) {
              SetText(dialog, kColumnName, "jméno");
              ChooseCombo(dialog, kColumnType, 0);  // CHAR
              SetText(dialog, kColumnLength, "30");
              Click(dialog, kColumnAdd);
              // Two columns, id and jméno: the refused one left no trace, and the first survived
              // the message.
              EXPECT_EQ(SendDlgItemMessageW(dialog, kTableColumns, LB_GETCOUNT, 0, 0), 2);
              // The back quote encloses names in the SQL text, so a name may not contain it. The
              // refusal keeps the columns, and correcting the name is enough to finish.
              SetText(dialog, kTableName, "a`b");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_table_designer"));
              Click(dialog, IDOK);
            })
      .Then(kDesignerError,
            Expect("Jméno tabulky musí mít 1 až 31 znaků, bez zpětného apostrofu a bez mezer "
                   "na krajích."))
      .Then("Návrh tabulky", [](HWND dialog) {
        SetText(dialog, kTableName, "Čtenář");
        Click(dialog, IDOK);
      });
  int result = 0;
  // DesignTable returns when its dialog closes, so like the designer it has to run inside the
  // script.
  ASSERT_TRUE(script.Run([&] {
    result = design_table(connection(), -1, "Čtenář", nullptr, nullptr, 0, 0);
  }));
  EXPECT_NE(result, 0);
  DvNumber table = 0;
  // The lookup in lower case must find the table even though its name starts with an accented
  // capital. Zero means found.
  EXPECT_EQ(ObjectFind(connection(), "čtenář", kDvCategoryTable, &table), 0);
  uint8_t kind = 0;
  uint16_t length = 0;
  // Success is nonzero here, the reverse of ObjectFind above. The length of 30 shows that the
  // typed column size reached the database.
  EXPECT_NE(AttributeInfoGet(connection(), table, "JMÉNO", nullptr, &kind, nullptr, &length), 0);
  EXPECT_EQ(length, 30);
  // Cancelled, nothing is created.
  ModalScript cancel;
  cancel.Then("Návrh tabulky", [](HWND dialog) { Click(dialog, IDCANCEL); });
  ASSERT_TRUE(cancel.Run([&] { design_table(connection(), -1, "Zruseno", nullptr, nullptr, 0, 0); }));
  // A nonzero result means that the object was not found, which is what a cancelled design must
  // leave behind.
  EXPECT_NE(ObjectFind(connection(), "Zruseno", kDvCategoryTable, &table), 0);
  FreeLibrary(viewed);
}

}  // namespace
