// The data entry wizard under Wine: dvcedit.dll is loaded and RunFormWizard bound by name as
// the environment does; the wizard is chosen in the catalogue and its pages and field
// dialogs are driven by messages (the space bar, buttons, combo choices), photographed, and
// what the key column step made is checked in the kernel.
#include <winsock2.h>
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
#include "catalogue_run_fixture.h"
#include "modal_script.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "form_wizard_test_support.h"
#include "wizard_page_steps.h"
#include "wizards/data_entry/fw_input.h"
#include "wizards/data_entry/input_pages.h"
#include "wizards/ui/data_entry_ids.h"

namespace {

using dvtest::Below;
using dvtest::Checks;
using dvtest::ChooseCombo;
using dvtest::Click;
using dvtest::ComboIndexOf;
using dvtest::CurrentPage;
using dvtest::ExpectMessage;
using dvtest::FocusRow;
using dvtest::LeaveFinalSheet;
using dvtest::ListColumn;
using dvtest::ListRowPoint;
using dvtest::PastTheEnd;
using dvtest::OpenFromCatalogue;
using dvtest::kPastDragSlack;
using dvtest::PostClick;
using dvtest::PressMouse;
using dvtest::PressSpace;
using dvtest::SetText;
// A using-declaration cannot give a new name, so the short one is a constant initialised from the
// function.
constexpr auto TextOf = dvtest::WindowTextOf;
using dvtest::ModalScript;

// Steps are matched by window caption. All the wizard's pages share this one, because Next changes
// the page inside the same sheet, so a step has to tell from the page's controls or contents which
// page it is on.
const char kInputCaption[] = "Průvodce vytvořením HTML formuláře pro vstup dat";
const char kErrorCaption[] = "Průvodce - chyba";

// The table designer's controls.
constexpr int kDesignerTableName = 201, kDesignerColumnName = 202, kDesignerColumnType = 203,
              kDesignerColumnLength = 204, kDesignerColumnAdd = 205;

// EXPECT rather than ASSERT, so a screenshot that fails is reported while the step goes on to
// press the button that the following steps wait for.
void Capture(HWND window, const char* name) { EXPECT_TRUE(dvtest::CaptureWindow(window, name)); }

// Each test adds steps to a ModalScript first; nothing is clicked until RunWizard plays them in
// order against the windows as they appear. OpenWizard or OpenKept must come first in the script,
// and KeepConfiguration must be called before the run so that the catalogue has an entry to
// choose.
class DataEntryWindowsTest : public dvtest::CatalogueRunTest {
 protected:
  void SetUp() override {
    CatalogueRunTest::SetUp();
    // The column types are picked for the pages: CHAR(30) gives the length limit 30 in the String
    // dialog, INTEGER and BOOLEAN open dialogs of their own, and the BLOB is there to be left out
    // of the columns page.
    Exec("CREATE TABLE kurzy (nazev CHAR(30), popis TEXT, cena INTEGER, "
         "aktivni BOOLEAN, foto BLOB)");
  }
  // The catalogue's two steps that open the data entry wizard's first page.
  void OpenWizard(ModalScript& script) { OpenFromCatalogue(script, "Formulář pro vstup dat"); }
  // Keeps a configuration "Kurzy" of the table `table` with the columns checked as given.
  void KeepConfiguration(const char* table, const std::vector<bool>& checked) {
    // The settings are filled through the functions behind the pages instead of through windows,
    // so a test can begin from answers already given.
    dv::FW_Input kept(nullptr, connection(), nullptr);
    dv::InputSettings& settings = kept.settings();
    settings.table_name = table;
    // The columns have to be listed before the checks are applied, since `checked` goes by
    // position in that list. For "kurzy", {true, false, false, true} means nazev and aktivni; foto
    // has no position because it is not listed. The ASSERT macros return from the function, which
    // must therefore stay void.
    ASSERT_TRUE(dv::ListInputColumns(connection(), settings).ok);
    ASSERT_TRUE(dv::InputColumnsPageNext(settings, checked).ok);
    // Layout 1 is the choice that the layout page shows as the IDC_INPUT_TABLE_ROWS button.
    settings.layout = 1;
    settings.title = "Přihláška na kurz";
    settings.another_record = 1;
    auto* entry = new dv::SavedConfiguration;
    // OpenKept finds the entry in the catalogue by this name, so the two must agree.
    entry->SetName("Kurzy");
    ASSERT_TRUE(entry->SetDescription("Přihlášky"));
    ASSERT_TRUE(kept.Save(*entry));
    StoreKept(entry);
  }
  // The catalogue's steps that run the kept configuration "Kurzy".
  void OpenKept(ModalScript& script) { OpenFromCatalogue(script, "Kurzy"); }
};

// One pass through every page in order. Later steps rely on the state that earlier ones leave,
// such as the checked columns, the field order and the focused row, so a step added or moved can
// change what the following ones should expect.
TEST_F(DataEntryWindowsTest, EveryPageAndDialogFromTheCatalogueAndTheNewKeyColumn) {
  ModalScript script;
  OpenWizard(script);
  std::vector<std::string> fields_shown, conditions_shown;
  // 147: no table chosen is refused; then the table.
  script.Then(kInputCaption,
              [](HWND sheet) {
                // The page window is asked for anew in each step, because the sheet shows another
                // window after Next.
                HWND page = CurrentPage(sheet);
                EXPECT_NE(GetDlgItem(page, IDC_INPUT_TABLE), nullptr);
                // The name of a new table opens only with the new table choice; an existing table
                // is the choice at the start.
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_INPUT_NEW_NAME)));
                Capture(sheet, "page_147_input_table");
                // Posted, so that this step returns before the sheet handles Next. The refusal
                // opens a modal box, and a sent message would not come back until that box was
                // closed by the next step.
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
              })
      .Then(kErrorCaption, ExpectMessage("Vyberte tabulku, do které budou ukládány údaje."))
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              // The index is looked up by text, so the step does not depend on where the combo box
              // puts the table.
              ChooseCombo(page, IDC_INPUT_TABLE, ComboIndexOf(page, IDC_INPUT_TABLE, "kurzy"));
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      // 148: the columns a form takes (no BLOB); all, none (refused), then the space bar.
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              HWND list = GetDlgItem(page, IDC_INPUT_LIST);
              EXPECT_EQ(ListColumn(list, 0),
                        (std::vector<std::string>{"nazev", "popis", "cena", "aktivni"}));
              EXPECT_EQ(ListColumn(list, 1),
                        (std::vector<std::string>{"String", "Text", "Integer", "Boolean"}));
              Click(page, IDC_INPUT_ALL);
              EXPECT_EQ(Checks(list), (std::vector<bool>{true, true, true, true}));
              // Leaves no column checked, which is the state that the Next below needs in order to
              // be refused.
              Click(page, IDC_INPUT_NONE);
              EXPECT_EQ(Checks(list), (std::vector<bool>{false, false, false, false}));
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      .Then(kErrorCaption, ExpectMessage("Vyberte aspoň jeden sloupec tabulky."))
      .Then(kInputCaption,
            [](HWND sheet) {
              // The rows are checked in the order 3, 0, 2, so that the next page can show that its
              // order nazev, cena, aktivni comes from the table and not from the order of
              // checking.
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              FocusRow(list, 3);
              PressSpace(list);
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              FocusRow(list, 0);
              PressSpace(list);
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              FocusRow(list, 2);
              PressSpace(list);
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              // Only row 1, popis, was left alone after everything was cleared.
              EXPECT_EQ(Checks(list), (std::vector<bool>{true, false, true, true}));
              Capture(sheet, "page_148_input_columns");
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      // 149: checked columns join in the table's order; "Nahoru" and "Dolů".
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              HWND list = GetDlgItem(page, IDC_INPUT_LIST);
              EXPECT_EQ(ListColumn(list, 0),
                        (std::vector<std::string>{"nazev", "cena", "aktivni"}));
              // Properties work on the focused row and stay disabled while there is none.
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_INPUT_PROPERTIES)));
              FocusRow(list, 2);
              // Row 2 is the last of three, so there is nowhere to go down.
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_INPUT_DOWN)));
              Click(page, IDC_INPUT_UP);
              EXPECT_EQ(ListColumn(list, 0),
                        (std::vector<std::string>{"nazev", "aktivni", "cena"}));
              // The focus moves along with the field, from row 2 to row 1. That is why the Down
              // click below acts on the same field and restores the order without another
              // FocusRow.
              EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 1);
              Click(page, IDC_INPUT_DOWN);
              EXPECT_EQ(ListColumn(list, 0),
                        (std::vector<std::string>{"nazev", "cena", "aktivni"}));
              Capture(sheet, "page_149_input_fields");
              PressMouse(list, WM_LBUTTONDOWN, ListRowPoint(list, 0));
              // A drag begins only once the pointer has moved a little with the button held, so
              // this short move has to come before the move to the target. The move, the release
              // and the check of the result each take a step of their own.
              PressMouse(list, WM_MOUSEMOVE, Below(ListRowPoint(list, 0), kPastDragSlack));
            })
      // The first field dragged past the end becomes the last, and the last dragged onto
      // the first row becomes the first again.
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              PressMouse(list, WM_MOUSEMOVE, PastTheEnd(list));
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              PressMouse(list, WM_LBUTTONUP, PastTheEnd(list));
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              // With row 0 taken out and put at the end, cena and aktivni each move up by one.
              EXPECT_EQ(ListColumn(list, 0),
                        (std::vector<std::string>{"cena", "aktivni", "nazev"}));
              PressMouse(list, WM_LBUTTONDOWN, ListRowPoint(list, 2));
              // The slack is negative because this drag goes up: the point lies above the row's
              // starting point, towards the target.
              PressMouse(list, WM_MOUSEMOVE, Below(ListRowPoint(list, 2), -kPastDragSlack));
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              PressMouse(list, WM_MOUSEMOVE, ListRowPoint(list, 0));
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              PressMouse(list, WM_LBUTTONUP, ListRowPoint(list, 0));
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              HWND list = GetDlgItem(page, IDC_INPUT_LIST);
              EXPECT_EQ(ListColumn(list, 0),
                        (std::vector<std::string>{"nazev", "cena", "aktivni"}));
              // The dropped row keeps the focus, so the Properties click below opens the dialog
              // for nazev without focusing a row first.
              EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 0);
              // Posted, because the field dialog is modal: a sent click would return only after
              // that dialog had closed, and this step would still be running while the next ones
              // work in it.
              PostClick(page, IDC_INPUT_PROPERTIES);
            })
      // 106 for the String field: a combo of two values, one preselected.
      .Then("Vlastnosti formulářového prvku typu String",
            [](HWND dialog) {
              EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FIELD_ELEMENT_NAME)), "nazev");
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_FIELD_DEFAULT)));
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_FIELD_VALUES)));
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_PASSWORD)));
              // The limit comes from the column's type, CHAR(30).
              EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FIELD_MAX_LENGTH)), "30");
              Capture(dialog, "dialog_106_edit_line");
              // The password, mask and condition boxes exclude each other.
              Click(dialog, IDC_FIELD_MASK_BOX);
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_MASK)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_CONDITION)));
              // Clicked while the mask box is still on: the password choice clears it, and both
              // the mask and the condition end up disabled.
              Click(dialog, IDC_FIELD_PASSWORD);
              EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FIELD_MASK_BOX), BST_UNCHECKED);
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_MASK)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_CONDITION)));
              // The second click takes the password off again, so none of the three is chosen and
              // the condition is open once more.
              Click(dialog, IDC_FIELD_PASSWORD);
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_CONDITION)));
              // Requiring the field opens its error message and puts the focus there.
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_ERROR)));
              Click(dialog, IDC_FIELD_REQUIRED);
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_ERROR)));
              // GetFocus sees only windows of the calling thread, so this check depends on the
              // step running on the dialog's own thread.
              EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FIELD_ERROR));
              // The field is made optional again before the dialog goes on to the combo box.
              Click(dialog, IDC_FIELD_REQUIRED);
              // Entry 1 is the combo box. It swaps the single default value for the list of
              // values, whose Add button waits until something has been entered.
              ChooseCombo(dialog, IDC_FIELD_KIND, 1);
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_FIELD_VALUES)));
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_FIELD_DEFAULT)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_ADD)));
              SetText(dialog, IDC_FIELD_VALUE_TEXT, "Angličtina");
              SetText(dialog, IDC_FIELD_VALUE_VALUE, "AJ");
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIELD_ADD)));
              Click(dialog, IDC_FIELD_ADD);
              SetText(dialog, IDC_FIELD_VALUE_TEXT, "Němčina");
              SetText(dialog, IDC_FIELD_VALUE_VALUE, "NJ");
              Click(dialog, IDC_FIELD_ADD);
              HWND values = GetDlgItem(dialog, IDC_FIELD_VALUES);
              // The values are listed in quotes, as text of a String column. Adding also empties
              // both edit fields, so the next pair starts from blank.
              EXPECT_EQ(ListColumn(values, 1), (std::vector<std::string>{"\"AJ\"", "\"NJ\""}));
              EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FIELD_VALUE_TEXT)), "");
              EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FIELD_VALUE_VALUE)), "");
              FocusRow(values, 1);
              // The space key is given to the dialog as the notification a list view sends for a
              // key press, not as a key message to the list. It acts on the focused row, so
              // FocusRow comes first; row 1 turns to "ano" and row 0 stays "ne".
              NMLVKEYDOWN key = {};
              key.hdr.hwndFrom = values;
              key.hdr.idFrom = IDC_FIELD_VALUES;
              key.hdr.code = LVN_KEYDOWN;
              key.wVKey = VK_SPACE;
              SendMessageW(dialog, WM_NOTIFY, IDC_FIELD_VALUES, reinterpret_cast<LPARAM>(&key));
              EXPECT_EQ(ListColumn(values, 2), (std::vector<std::string>{"ne", "ano"}));
              Capture(dialog, "dialog_106_combo_values");
              PostClick(dialog, IDOK);
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              HWND list = GetDlgItem(page, IDC_INPUT_LIST);
              // Column 3 sums up what the dialog set for the field: "combo" here, and the
              // condition text for the Integer field later.
              EXPECT_EQ(ListColumn(list, 3)[0], "combo");
              FocusRow(list, 1);
              PostClick(page, IDC_INPUT_PROPERTIES);
            })
      // 106 for the Integer field: a range from dialog 163, a refused one first.
      .Then("Vlastnosti formulářového prvku typu Integer",
            [](HWND dialog) {
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_FIELD_VALIDATION)));
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_FIELD_MAX_LENGTH)));
              // Opens a second modal dialog on top of this one. The script follows the captions,
              // into the range dialog and then back to this one.
              PostClick(dialog, IDC_FIELD_RANGE);
            })
      .Then("Rozsah povolených hodnot",
            [](HWND dialog) {
              EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_RANGE_TYPE)), "Typ údaje: Integer");
              // From 10 to 1 is the wrong way round. The refusal leaves the range dialog open, so
              // the step after the error box finds it again by the same caption.
              SetText(dialog, IDC_RANGE_FROM, "10");
              SetText(dialog, IDC_RANGE_TO, "1");
              Capture(dialog, "dialog_163_value_range");
              PostClick(dialog, IDOK);
            })
      .Then(kErrorCaption, ExpectMessage("Hodnota \"od\" je větší než hodnota \"do\"."))
      .Then("Rozsah povolených hodnot",
            [](HWND dialog) {
              SetText(dialog, IDC_RANGE_FROM, "1");
              SetText(dialog, IDC_RANGE_TO, "10");
              PostClick(dialog, IDOK);
            })
      .Then("Vlastnosti formulářového prvku typu Integer",
            [](HWND dialog) {
              // The accepted limits 1 and 10 come back as a condition on `this` with both ends
              // included.
              EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FIELD_VALIDATION)), "(1<=this)AND(this<=10)");
              Capture(dialog, "dialog_106_condition");
              PostClick(dialog, IDOK);
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              HWND list = GetDlgItem(page, IDC_INPUT_LIST);
              EXPECT_EQ(ListColumn(list, 3)[1], "(1<=this)AND(this<=10)");
              FocusRow(list, 2);
              PostClick(page, IDC_INPUT_PROPERTIES);
            })
      // 162 for the Boolean field: an empty label is refused.
      .Then("Vlastnosti formulářového prvku typu Boolean",
            [](HWND dialog) {
              // The label starts as the column's name, so it has to be emptied to bring out the
              // refusal.
              EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FIELD_LABEL)), "aktivni");
              SetText(dialog, IDC_FIELD_LABEL, "");
              PostClick(dialog, IDOK);
            })
      .Then(kErrorCaption,
            ExpectMessage("Zadejte nápis, který bude zobrazen u formulářového prvku."))
      .Then("Vlastnosti formulářového prvku typu Boolean",
            [](HWND dialog) {
              SetText(dialog, IDC_FIELD_LABEL, "Kurz běží");
              Click(dialog, IDC_BOOLEAN_CHECKED);
              Capture(dialog, "dialog_162_boolean_field");
              PostClick(dialog, IDOK);
            })
      .Then(kInputCaption, [](HWND sheet) { PropSheet_PressButton(sheet, PSBTN_NEXT); })
      // 158: the layout and the title.
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              // Line breaks are the starting choice; the table layout is chosen below so that the
              // page is left with another one.
              EXPECT_EQ(IsDlgButtonChecked(page, IDC_INPUT_LINE_BREAKS), BST_CHECKED);
              Click(page, IDC_INPUT_TABLE_ROWS);
              SetText(page, IDC_INPUT_TITLE, "Přihláška na kurz");
              Capture(sheet, "page_158_input_layout");
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      // 171: a new key column and its sequence.
      .Then(kInputCaption, [](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // The key controls stay closed until the inserted record is to be shown. Choosing a new
        // key column then closes the list of existing ones, as the two exclude each other.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_INPUT_NEW_KEY)));
        Click(page, IDC_INPUT_SHOW_INSERTED);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_INPUT_NEW_KEY)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_INPUT_KEY_COLUMN)));
        Click(page, IDC_INPUT_NEW_KEY);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_INPUT_KEY_COLUMN)));
        Click(page, IDC_INPUT_ANOTHER);
        Capture(sheet, "page_171_input_key_column");
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
      })
      .Then(dvtest::kFormWizardCaption, LeaveFinalSheet);
  // The whole script is played inside this call, so the checks on the kernel below see the state
  // after the last window has closed.
  EXPECT_EQ(RunWizard(script), 1);
  // The sequence is named after the table, kurzy_seq000, and the new key column is id000.
  EXPECT_TRUE(Exists("kurzy_seq000", kDvCategorySequence));
  EXPECT_EQ(Count("SELECT * FROM _iv_table_columns WHERE (table_name=\"kurzy\")AND"
                  "(column_name=\"id000\")"),
            1);
  // The insert gives no id000, so a match with CURRVAL below shows that the column takes its value
  // from the new sequence.
  Exec("INSERT INTO kurzy (nazev) VALUES (\"Angličtina\")");
  EXPECT_EQ(Count("SELECT * FROM kurzy WHERE id000=kurzy_seq000.CURRVAL"), 1);
  EXPECT_TRUE(dvtest::WriteGallery());
}

// Runs from stored settings and changes nothing on the way: each page must show what
// KeepConfiguration put in before Next is pressed.
TEST_F(DataEntryWindowsTest, AKeptConfigurationRunsAgainWithItsPagesFilledIn) {
  KeepConfiguration("kurzy", {true, false, false, true});
  ModalScript script;
  OpenKept(script);
  script
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              HWND combo = GetDlgItem(page, IDC_INPUT_TABLE);
              // Room for 63 characters and the terminator; GetWindowTextW cuts anything longer.
              wchar_t chosen[64] = {};
              GetWindowTextW(combo, chosen, 64);
              EXPECT_EQ(platform::WideToUtf8(chosen), "kurzy");
              Capture(sheet, "page_147_kept_configuration");
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              EXPECT_EQ(Checks(list), (std::vector<bool>{true, false, false, true}));
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND list = GetDlgItem(CurrentPage(sheet), IDC_INPUT_LIST);
              // Only the two checked columns, positions 0 and 3, reach the fields page.
              EXPECT_EQ(ListColumn(list, 0), (std::vector<std::string>{"nazev", "aktivni"}));
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              EXPECT_EQ(IsDlgButtonChecked(page, IDC_INPUT_TABLE_ROWS), BST_CHECKED);
              EXPECT_EQ(TextOf(GetDlgItem(page, IDC_INPUT_TITLE)), "Přihláška na kurz");
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      .Then(kInputCaption, [](HWND sheet) {
        HWND page = CurrentPage(sheet);
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_INPUT_ANOTHER), BST_CHECKED);
        // KeepConfiguration does not set this option, unlike another_record, so it is expected to
        // be off.
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_INPUT_SHOW_INSERTED), BST_UNCHECKED);
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
      });
  // The result is 1 after Cancel as well as after Finish, so it does not tell which way the wizard
  // ended.
  EXPECT_EQ(RunWizard(script), 1);
  EXPECT_TRUE(dvtest::WriteGallery());
}

TEST_F(DataEntryWindowsTest, ANewTableIsDesignedFromTheFirstPage) {
  ModalScript script;
  OpenWizard(script);
  script
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              Click(page, IDC_INPUT_NEW_TABLE);
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_INPUT_NEW_NAME)));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_INPUT_TABLE)));
              // The existing table is "kurzy"; the refusal that follows shows that names are
              // compared without regard to case.
              SetText(page, IDC_INPUT_NEW_NAME, "KURZY");
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      .Then(kErrorCaption,
            ExpectMessage("Jméno nové tabulky je už použito. Zadejte jiné jméno."))
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              // The page keeps the new table choice after the refusal, so only the name has to be
              // replaced.
              SetText(page, IDC_INPUT_NEW_NAME, "ucastnici");
              Capture(sheet, "page_147_new_table");
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      .Then("Návrh tabulky",
            [](HWND dialog) {
              // The designer takes over the name typed on the wizard's page.
              EXPECT_EQ(TextOf(GetDlgItem(dialog, kDesignerTableName)), "ucastnici");
              SetText(dialog, kDesignerColumnName, "jmeno");
              ChooseCombo(dialog, kDesignerColumnType, 0);  // CHAR
              SetText(dialog, kDesignerColumnLength, "40");
              // The column has to be added before OK is posted, as the next page lists the columns
              // of the table just designed.
              Click(dialog, kDesignerColumnAdd);
              PostClick(dialog, IDOK);
            })
      .Then(kInputCaption, [](HWND sheet) {
        HWND page = CurrentPage(sheet);
        HWND list = GetDlgItem(page, IDC_INPUT_LIST);
        ASSERT_NE(list, nullptr) << "the columns page shows";
        EXPECT_EQ(ListColumn(list, 0), (std::vector<std::string>{"jmeno"}));
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
      });
  EXPECT_EQ(RunWizard(script), 1);
  // The wizard was cancelled on the columns page, yet the table exists: it is made when the
  // designer is accepted, not when the wizard finishes.
  EXPECT_TRUE(Exists("ucastnici", kDvCategoryTable));
}

TEST_F(DataEntryWindowsTest, AnExistingKeyColumnIsOfferedAndItsSequenceFound) {
  Exec("CREATE SEQUENCE obj_seq");
  // cislo takes its default from obj_seq, which makes it the one column fit to identify a new
  // record; pocet is also an INTEGER but has no sequence.
  Exec("CREATE TABLE objednavky (cislo INTEGER DEFAULT obj_seq.NEXTVAL, zbozi CHAR(20), "
       "pocet INTEGER)");
  // The positions are cislo, zbozi, pocet, so the key column itself is left out of the form.
  KeepConfiguration("objednavky", {false, true, true});
  ModalScript script;
  OpenKept(script);
  // Four presses of Next pass the table, columns, fields and layout pages with their kept answers
  // and stop on the key column page.
  for (int page = 0; page < 4; ++page)
    script.Then(kInputCaption, [](HWND sheet) { PropSheet_PressButton(sheet, PSBTN_NEXT); });
  script
      .Then(kInputCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              // The one entry is cislo. Since pocet is not offered, it has to be typed in below to
              // be tried at all.
              EXPECT_EQ(SendDlgItemMessageW(page, IDC_INPUT_KEY_COLUMN, CB_GETCOUNT, 0, 0), 1);
              Click(page, IDC_INPUT_SHOW_INSERTED);
              // A column that no sequence fills is refused.
              SetText(page, IDC_INPUT_KEY_COLUMN, "pocet");
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
            })
      .Then(kErrorCaption,
            ExpectMessage("Sloupec pocet není vhodný k identifikaci nově vloženého záznamu."))
      .Then(kInputCaption, [](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // Entry 0 is cislo, the only one in the list, and Finish is accepted with it.
        ChooseCombo(page, IDC_INPUT_KEY_COLUMN, 0);
        Capture(sheet, "page_171_existing_key_column");
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
      })
      .Then(dvtest::kFormWizardCaption, LeaveFinalSheet);
  EXPECT_EQ(RunWizard(script), 1);
  // The run made nothing new in the table.
  EXPECT_EQ(Count("SELECT * FROM _iv_table_columns WHERE table_name=\"objednavky\""), 3);
}

}  // namespace
