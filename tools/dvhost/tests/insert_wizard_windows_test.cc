// The INSERT statement wizard under Wine, opened from the designer as the host's connector
// object opens it: every page driven through its warnings, the statements it writes, the
// new attributes committed or rolled back, and a cancelled run that changes nothing.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "designer/www_object_editor.h"
#include "editor_test_support.h"
#include "platform/wide_text.h"
#include "screenshot.h"

namespace dvhost {
namespace {

using dvtest::Click;
using dvtest::ModalScript;

// Control ids on the wizard's pages. They are looked up on the page that is current, so an id
// resolves only while its page is showing. kTable serves both as a list to select from and as the
// field for a new table's name.
constexpr int kTable = 1097, kNewTable = 1123, kAttributes = 1104, kSelectAll = 1102,
              kSelectNone = 1103, kVariables = 1006, kValue = 1099, kValues = 1105, kSet = 1100,
              kReadBack = 1136, kRecord = 1129, kDate = 1130, kTime = 1131, kGroup = 1132;
constexpr int kNewInsert = 4311;

// Captions by which the script steps name the window they wait for. The designer's caption carries
// the connector's name, so it must agree with the "Vstup" that Design loads.
const char kDesigner[] = "Návrhář dynamických HTML stránek - [Vstup]";
const char kIntro[] = "Průvodce vytvořením SQL příkazu INSERT";
const char kTablePage[] = "Vyberte tabulku";
const char kAttributesPage[] = "Vyberte atributy";
const char kValuesPage[] = "Zadejte hodnoty atributů";
const char kReadBackPage[] = "Přečíst nově vytvořený záznam?";
const char kError[] = "Návrhář - chyba";

// Asked afresh on each use, because Next replaces the current page and a handle kept from an
// earlier step would belong to another page.
HWND Page(HWND sheet) {
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}
// The controls are children of the page's dialog and not of the sheet, so GetDlgItem has to start
// from the page.
HWND Item(HWND sheet, int control) { return GetDlgItem(Page(sheet), control); }
void SetText(HWND sheet, int control, const char* text) { SetItemText(Page(sheet), control, text); }
// Takes a PSBTN_ code and not a control id. The scripts make the press the last act of a step,
// since the page may change or a warning may open after it.
void Press(HWND sheet, int button) { SendMessageW(sheet, PSM_PRESSBUTTON, button, 0); }
void Next(HWND sheet) { Press(sheet, PSBTN_NEXT); }

void ChooseTable(HWND sheet, const char* name) {
  HWND combo = Item(sheet, kTable);
  std::wstring wide = platform::Utf8ToWide(name);
  // Searching from -1 covers the whole list, and the match ignores case. A missing name gives
  // CB_ERR, which is also -1, so the next call would clear the selection and the wizard would then
  // ask for a table.
  LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(wide.c_str()));
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the page is not told of the choice at this moment.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// A warning of the wizard: its text is checked and it is answered with OK.
void Warning(ModalScript& script, std::string expected) {
  AnswerMessage(script, kError, std::move(expected));
}

class InsertWizardWindowsTest : public HostApplicationTest {
 protected:
  InsertWizardWindowsTest() : HostApplicationTest("iw") {}
  void SetUp() override {
    HostApplicationTest::SetUp();
    // The tests rely on this column order for their row numbers: 0 `Název`, 1 `Počet`, 2 `Vydáno`,
    // 3 `Vazba`. There is one DATE column and no TIME column, which is why the read-back page
    // first offers one date and no time.
    ASSERT_TRUE(Sql("CREATE TABLE `Kniha` (`Název` STRING(20), `Počet` INTEGER, `Vydáno` DATE, "
                    "`Vazba` CHAR)"));
  }
  // A script whose first step starts the wizard from the designer.
  static ModalScript StartInDesigner() {
    ModalScript script;
    script.Then(kDesigner, [](HWND designer) {
      // Posted, not sent: the wizard is modal, and a sent command would hold this step until the
      // wizard closed, while the following steps have to drive it.
      PostMessageW(designer, WM_COMMAND, kNewInsert, 0);
    });
    return script;
  }
  // Opens the designer on connector "Vstup" (form variables x and cena), runs `script`
  // (from StartInDesigner) and ends the designer with OK; the connector's text afterwards.
  std::string Design(ModalScript& script) {
    dv::WwwObjectEditor* editor = dvcedit_.create();
    // A list of zero-terminated names ended by an empty one. The literal's own terminator supplies
    // that last zero, so the bytes are x, 0, cena, 0, 0.
    static const char kFormVariables[] = "x\0cena\0";
    editor->Load(session_->connection(), nullptr, kFormVariables, "Vstup",
                 "Template: Stranka\r\n", 1);
    // Added after the caller's steps, so it answers the designer when it is back in front once the
    // wizard has ended.
    script.Then(kDesigner, [](HWND designer) { Click(designer, IDOK); });
    EXPECT_TRUE(script.Run([&] { editor->EditInDesigner(nullptr, 1, 0); }));
    char* written = editor->WriteText();
    std::string text = written != nullptr ? written : "<null>";
    // WriteText hands over a block of the process heap, which the caller frees. The text has been
    // copied into a string before that, and the editor goes back to the library that created it.
    if (written != nullptr) HeapFree(GetProcessHeap(), 0, written);
    dvcedit_.destroy(editor);
    return text;
  }

};

// Walks the pages in order and leaves most of them wrongly filled first. After a warning the same
// page is expected again, so the script has one step for the refused attempt, one for the warning
// and one for the corrected attempt.
TEST_F(InsertWizardWindowsTest, EveryPageThenAFinishThatStopsAndSucceeds) {
  ModalScript script = StartInDesigner();
  script.Then(kIntro, [](HWND sheet) {
    EXPECT_TRUE(dvtest::CaptureWindow(sheet, "wizard_131_insert_intro"));
    Next(sheet);
  });
  script.Then(kTablePage, [](HWND sheet) {
    EXPECT_TRUE(dvtest::CaptureWindow(sheet, "wizard_132_insert_table"));
    // Index -1 clears the combo's selection, which brings up the first warning even if the page
    // had a table preselected.
    SendMessageW(Item(sheet, kTable), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Next(sheet);
  });
  Warning(script, "Vyberte tabulku, ve které bude příkaz INSERT vytvářet nový záznam.");
  script.Then(kTablePage, [](HWND sheet) {
    Click(Page(sheet), kNewTable);
    SetText(sheet, kTable, "");
    Next(sheet);
  });
  Warning(script, "Zadejte jméno nové tabulky.");
  script.Then(kTablePage, [](HWND sheet) {
    // The table was created as `Kniha`; the capitals show that the check for a used name ignores
    // case.
    SetText(sheet, kTable, "KNIHA");
    Next(sheet);
  });
  Warning(script, "Jméno nové tabulky je už použito. Zadejte jiné jméno.");
  script.Then(kTablePage, [](HWND sheet) {
    // The second click on the box turns the new-table choice off again, so the combo offers the
    // existing tables.
    Click(Page(sheet), kNewTable);
    ChooseTable(sheet, "Kniha");
    Next(sheet);
  });
  script.Then(kAttributesPage, [](HWND sheet) {
    HWND list = Item(sheet, kAttributes);
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 4);
    // The list shows the attribute names in lower case, although CREATE TABLE wrote them with a
    // capital.
    EXPECT_EQ(Cell(list, 0, 0) + ":" + Cell(list, 0, 1), "název:String");
    EXPECT_EQ(Cell(list, 3, 0) + ":" + Cell(list, 3, 1), "vazba:Char");
    Click(Page(sheet), kSelectAll);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 4);
    Click(Page(sheet), kSelectNone);
    EXPECT_TRUE(dvtest::CaptureWindow(sheet, "wizard_133_insert_attributes"));
    Next(sheet);
  });
  Warning(script, "Vyberte atributy, jejichž hodnotu bude příkaz INSERT nastavovat.");
  script.Then(kAttributesPage, [](HWND sheet) {
    // Selected in the order 3, 1, while the values page lists `počet` before `vazba`: the
    // attributes keep the table's order, not the order of selection.
    SelectRow(Item(sheet, kAttributes), 3);
    SelectRow(Item(sheet, kAttributes), 1);
    Next(sheet);
  });
  script.Then(kValuesPage, [](HWND sheet) {
    HWND list = Item(sheet, kValues);
    EXPECT_EQ(Cell(list, 0, 0), "počet");
    EXPECT_EQ(Cell(list, 1, 0), "vazba");
    // Nothing has been typed as a value yet, so there is nothing to set.
    EXPECT_FALSE(IsWindowEnabled(Item(sheet, kSet)));
    Next(sheet);
  });
  Warning(script, "Zadejte hodnoty všech atributů.");
  script.Then(kValuesPage, [](HWND sheet) {
    HWND page = Page(sheet);
    HWND list = Item(sheet, kValues);
    // A form variable double-clicked for the Char attribute comes in its quotes.
    SelectRow(list, 1);
    // Entry 0 is x, the first name in the list given to Load. Setting the selection sends no
    // notification, so the double click is imitated by the WM_COMMAND that follows.
    SendMessageW(Item(sheet, kVariables), LB_SETCURSEL, 0, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(kVariables, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(Item(sheet, kVariables)));
    EXPECT_EQ(Text(Item(sheet, kValue)), "'%x%'");
    Click(page, kSet);
    EXPECT_EQ(Cell(list, 1, 2), "'%x%'");
    // A value that was accepted is moved into the list and the field is emptied for the next
    // attribute.
    EXPECT_EQ(Text(Item(sheet, kValue)), "");
    // For the Integer attribute the variable becomes a host parameter.
    SelectRow(list, 0);
    // The variable list still has x selected from before, so the same notification now inserts x
    // in the form meant for a number.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(kVariables, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(Item(sheet, kVariables)));
    EXPECT_EQ(Text(Item(sheet, kValue)), ":<x");
    // A bare citation typed by hand is refused.
    SetText(sheet, kValue, "1+%x%");
    // Typing does not judge the value: the button is enabled for this text as well, and the
    // refusal comes when it is pressed.
    EXPECT_TRUE(IsWindowEnabled(Item(sheet, kSet)));
    Click(page, kSet);
  });
  Warning(script,
          "Formulářovou proměnnou vložte do hodnoty v uvozovkách nebo jako parametr :<jméno.");
  script.Then(kValuesPage, [](HWND sheet) {
    HWND list = Item(sheet, kValues);
    // The refused text did not reach the list. Row 0 is still the selected one, so the 5 typed
    // next goes to `počet`.
    EXPECT_EQ(Cell(list, 0, 2), "");
    SetText(sheet, kValue, "5");
    // The keys go to the window with the focus. Enter must be taken by the field and not by the
    // sheet's default button, which is why the next step expects the same page with 5 in the list.
    SetFocus(Item(sheet, kValue));
    dvtest::TypeKeys({VK_RETURN});  // Enter in the field sets the value
  });
  script.Then(kValuesPage, [](HWND sheet) {
    EXPECT_EQ(Cell(Item(sheet, kValues), 0, 2), "5");
    EXPECT_TRUE(dvtest::CaptureWindow(sheet, "wizard_134_insert_values"));
    Next(sheet);
  });
  script.Then(kReadBackPage, [](HWND sheet) {
    EXPECT_FALSE(IsWindowVisible(Item(sheet, kGroup)));
    EXPECT_FALSE(IsWindowVisible(Item(sheet, kDate)));
    Click(Page(sheet), kReadBack);
    EXPECT_TRUE(IsWindowVisible(Item(sheet, kRecord)));
    // One entry for the table's DATE column `vydáno`, and none for a time, as the table has no
    // TIME column.
    EXPECT_EQ(SendMessageW(Item(sheet, kDate), CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(Item(sheet, kTime), CB_GETCOUNT, 0, 0), 0);
    SetText(sheet, kRecord, "novy");
    // A name that is not in the list stands for a new attribute. The time is left empty, so this
    // finish is refused.
    SetText(sheet, kDate, "pridano");
    EXPECT_TRUE(dvtest::CaptureWindow(sheet, "wizard_137_insert_read_back"));
    Press(sheet, PSBTN_FINISH);
  });
  Warning(script, "Vyberte atribut typu Time.");
  script.Then(kReadBackPage, [](HWND sheet) {
    // With the read-back switched off again, the date and time are no longer asked for and the
    // finish goes through.
    Click(Page(sheet), kReadBack);
    EXPECT_FALSE(IsWindowVisible(Item(sheet, kRecord)));
    Press(sheet, PSBTN_FINISH);
  });
  std::string text = Design(script);
  // Without a read-back nothing stands between "SQLStatement:" and the line break. Continuation
  // lines begin with "+ ", `vazba` keeps its quoted citation and `počet` has the plain 5.
  EXPECT_NE(text.find("SQLStatement:\r\n+ INSERT INTO `Kniha`(`počet`,`vazba`)\r\n+ "
                      "VALUES(5,'%x%')\r\n"),
            std::string::npos)
      << text;
  // Selecting a column that does not exist fails, so a false result shows that the refused finish
  // left the table alone.
  EXPECT_FALSE(Sql("SELECT `pridano` FROM `Kniha`"));  // no attribute was added
}

// The three runs share one table and depend on their order: the first adds `Čas`, the second tries
// names that are still free at its start, and the third cancels.
TEST_F(InsertWizardWindowsTest, NewAttributesCommittedOrRolledBackAndCancel) {
  // Through the pages to the read-back with `value` for the first attribute.
  auto to_read_back = [](ModalScript& script, const char* value) {
    script.Then(kIntro, [](HWND sheet) { Next(sheet); });
    script.Then(kTablePage, [](HWND sheet) {
      ChooseTable(sheet, "Kniha");
      Next(sheet);
    });
    script.Then(kAttributesPage, [](HWND sheet) {
      SelectRow(Item(sheet, kAttributes), 0);
      Next(sheet);
    });
    // The pointer is captured by value, because the step runs later inside Design, when the
    // parameter of to_read_back is gone. The callers pass literals, so the text itself outlives
    // the script.
    script.Then(kValuesPage, [value](HWND sheet) {
      SelectRow(Item(sheet, kValues), 0);
      SetText(sheet, kValue, value);
      Click(Page(sheet), kSet);
      Next(sheet);
    });
  };

  // A new Time attribute beside the table's Date attribute: committed.
  ModalScript committed = StartInDesigner();
  to_read_back(committed, "'Babička'");
  committed.Then(kReadBackPage, [](HWND sheet) {
    Click(Page(sheet), kReadBack);
    SetText(sheet, kRecord, "novy");
    // Entry 0 is the existing `vydáno`, so `Čas` is the single attribute this run has to add.
    SendMessageW(Item(sheet, kDate), CB_SETCURSEL, 0, 0);
    SetText(sheet, kTime, "Čas");
    Press(sheet, PSBTN_FINISH);
  });
  std::string text = Design(committed);
  // With a read-back, the record name and its date and time attributes come before the INSERT, in
  // that order.
  EXPECT_NE(text.find("SQLStatement: novy(`vydáno`,`Čas`)\r\n+ INSERT INTO `Kniha`(`název`)\r\n+ "
                      "VALUES('Babička')\r\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(Sql("SELECT `Čas` FROM `Kniha`"));

  // Another connection adds the Time attribute while the wizard runs: both ALTERs roll back.
  ModalScript rolled_back = StartInDesigner();
  to_read_back(rolled_back, "'x'");
  rolled_back.Then(kReadBackPage, [this](HWND sheet) {
    Click(Page(sheet), kReadBack);
    SetText(sheet, kRecord, "druhy");
    SetText(sheet, kDate, "den");
    SetText(sheet, kTime, "hodina");
    // `hodina` was free when it was typed but is taken by the time the wizard finishes, so adding
    // it fails.
    EXPECT_TRUE(Sql("ALTER TABLE `Kniha` ADD `hodina` TIME"));
    Press(sheet, PSBTN_FINISH);
  });
  rolled_back.Then(kError, [](HWND box) {
    EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)),
              "V tabulce Kniha nelze vytvořit nový atribut.\nSQLStatement INSERT nebude vytvořen.");
    Click(box, IDOK);
  });
  text = Design(rolled_back);
  EXPECT_EQ(text.find("druhy"), std::string::npos) << text;
  // `den` was free, so its absence shows that the whole change was undone and not just the part
  // that failed.
  EXPECT_FALSE(Sql("SELECT `den` FROM `Kniha`"));

  // Storno on the read-back page: no component, the table as it was.
  ModalScript cancelled = StartInDesigner();
  to_read_back(cancelled, "'y'");
  cancelled.Then(kReadBackPage, [](HWND sheet) { Press(sheet, PSBTN_CANCEL); });
  text = Design(cancelled);
  EXPECT_EQ(text.find("SQLStatement"), std::string::npos) << text;
}

}  // namespace
}  // namespace dvhost
