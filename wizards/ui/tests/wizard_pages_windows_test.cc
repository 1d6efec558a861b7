// The e-mail and survey wizards' pages in property sheets and the survey's state dialog,
// driven by messages as a user would, against the SQLite kernel, photographed into the
// screenshot folder.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dvkernel.h"
#include "help_recorder.h"
#include "modal_script.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "wizards/framework/final_pages.h"
#include "wizards/survey/survey_state_dialog.h"
#include "wizards/ui/wizard_page_ids.h"
#include "wizards/ui/wizard_pages.h"

namespace dv {
namespace {

using Lines = std::vector<std::string>;
using platform::WideToUtf8;

// Dispatches what is queued in five rounds with a 10 ms sleep after each, so that messages posted
// by a handler, or arriving a little later, are handled too. It works without a modal loop, which
// is what lets a test go on while a modeless sheet is open.
void Pump() {
  MSG message;
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

std::string Text(HWND window) {
  // One character more than the length leaves room for the terminator, and the resize to the
  // copied count drops it again: "Barva" takes a buffer of 6 and ends as 5 characters.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return WideToUtf8(text);
}

Lines ListItems(HWND list) {
  Lines items;
  int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    wchar_t buffer[256] = {};
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    items.push_back(WideToUtf8(buffer));
  }
  return items;
}

int Selected(HWND list) {
  // Starting at -1 searches from the first item; the result is also -1 when nothing is selected.
  return ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

// A modeless wizard sheet over `count` pages; destroyed at the end.
class WizardSheet {
 public:
  // The page records are made into pages one by one: a record is shorter than the
  // structure, so they cannot be handed over as an array.
  WizardSheet(PROPSHEETPAGEW* page, const wchar_t* caption, UINT count = 1) {
    std::vector<HPROPSHEETPAGE> pages;
    for (UINT i = 0; i < count; ++i) pages.push_back(CreatePropertySheetPageW(&page[i]));
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    // PSH_MODELESS makes PropertySheetW return the sheet's window at once instead of waiting for
    // it to close, hence the cast below. PSH_PROPSHEETPAGE is left out, so the header takes page
    // handles rather than records.
    header.dwFlags = PSH_WIZARD | PSH_MODELESS;
    header.hInstance = GetModuleHandleW(nullptr);
    header.pszCaption = caption;
    header.nPages = count;
    header.phpage = pages.data();
    sheet_ = reinterpret_cast<HWND>(PropertySheetW(&header));
    Pump();
  }
  ~WizardSheet() {
    // Finish does not destroy a modeless sheet, so the window is destroyed here; IsWindow covers
    // one that has already gone.
    if (sheet_ != nullptr && IsWindow(sheet_)) DestroyWindow(sheet_);
  }
  HWND sheet() const { return sheet_; }
  HWND page() const { return PropSheet_GetCurrentPageHwnd(sheet_); }
  // Next or Back, as the button; the page shown then.
  HWND Press(int button) {
    // When the page refuses to be left, the handle returned is still that of the old page, which
    // is how the tests tell a refusal from a move.
    PropSheet_PressButton(sheet_, button);
    Pump();
    return page();
  }
  // Finish, as the button: true when the sheet let the page go.
  bool Finish() {
    PropSheet_PressButton(sheet_, PSBTN_FINISH);
    Pump();
    // A modeless sheet reports no current page once it is done and ready to be destroyed; a page
    // that refused Finish is still reported.
    return PropSheet_GetCurrentPageHwnd(sheet_) == nullptr;
  }

 private:
  HWND sheet_ = nullptr;
};

class WizardPagesTest : public scratch::ConnectedServerTest {
 protected:
  WizardPagesTest() : ConnectedServerTest("wp", "App", "wizards.") {}
  void SetUp() override {
    // The base class sets up first, and the common control classes are registered before a test
    // creates a page that uses them.
    ConnectedServerTest::SetUp();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
  }
  // Makes the survey with its question "Barva" as the wizard does; the wizard is reset.
  void MakeSurvey(SurveyWizard& wizard) {
    // Sets the answers directly instead of going through the pages, then builds the summary and
    // runs the generation. An ASSERT here leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    wizard.answers().operation = SurveyOperation::kCreateSurvey;
    wizard.answers().title = "Barva";
    wizard.answers().question = "Jakou barvu?";
    wizard.answers().answers = {"modrá", "žlutá"};
    ASSERT_TRUE(wizard.BuildSummary(nullptr));
    ASSERT_TRUE(RunGenerationSteps(nullptr, wizard));
    wizard.Reset();
  }
};

// Presses a button that opens the wizard's warning; its text, after OK.
std::string WarningOf(const std::function<void()>& press) {
  // The warning is modal and holds up `press` until it is answered, so the answering step is
  // registered before `press` runs. The text stays empty if the step is never reached.
  dvtest::ModalScript script;
  std::string shown;
  script.Then("Průvodce - chyba", [&](HWND box) {
    shown = Text(GetDlgItem(box, 0xFFFF));
    dvtest::Click(box, IDOK);
  });
  EXPECT_TRUE(script.Run(press));
  return shown;
}

// Ends the label edit of `list` with `text` typed into its edit control.
void TypeLabel(HWND list, const wchar_t* text) {
  // The edit control exists only while a label is being edited, so a null handle means that the
  // key before this call started no edit.
  HWND edit = ListView_GetEditControl(list);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, text);
  SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  // If Return left the edit open, moving the focus to the list's parent ends it.
  if (ListView_GetEditControl(list) != nullptr) {
    SetFocus(GetParent(list));
    Pump();
  }
}

TEST_F(WizardPagesTest, QuestionPageEditsTheAnswerListByInsertDeleteAndF2) {
  SurveyWizard wizard(nullptr, connection(), nullptr);
  wizard.answers().operation = SurveyOperation::kAddQuestion;
  ui::SurveyQuestionPageState state;
  // The state and the record are declared before the sheet, so they are destroyed after it.
  state.wizard = &wizard;
  PROPSHEETPAGEW record;
  ui::InitSurveyQuestionPage(&record, GetModuleHandleW(nullptr), &state);
  WizardSheet sheet(&record, L"Anketa na Internetu");
  ASSERT_NE(sheet.page(), nullptr);
  HWND page = sheet.page();
  HWND list = GetDlgItem(page, IDC_SURVEY_ANSWERS);
  ASSERT_EQ(ListView_GetItemCount(list), 0);

  // Insert adds the prompt and edits it; a second Insert goes after the selected item.
  SetFocus(list);
  SendMessageW(list, WM_KEYDOWN, VK_INSERT, 0);
  Pump();
  EXPECT_EQ(ListItems(list), Lines{"zadejte odpověď"});
  TypeLabel(list, L"Polévka");
  SendMessageW(list, WM_KEYDOWN, VK_INSERT, 0);
  Pump();
  // The first answer, index 0, was selected, so the new one went in at index 1 and took the
  // selection.
  EXPECT_EQ(Selected(list), 1);
  TypeLabel(list, L"Knedlík \"se zelím\"");
  SendMessageW(list, WM_KEYDOWN, VK_INSERT, 0);
  Pump();
  TypeLabel(list, L"navíc");
  EXPECT_EQ(ListItems(list), (Lines{"Polévka", "Knedlík \"se zelím\"", "navíc"}));
  // Delete removes the selected item and selects the new last one.
  SendMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
  Pump();
  EXPECT_EQ(ListItems(list), (Lines{"Polévka", "Knedlík \"se zelím\""}));
  // The selected third item, index 2, was removed, so index 1 is now the last.
  EXPECT_EQ(Selected(list), 1);
  // F2 edits the selected item.
  ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageW(list, WM_KEYDOWN, VK_F2, 0);
  Pump();
  TypeLabel(list, L"Polévka s nudlemi");
  EXPECT_EQ(ListItems(list), (Lines{"Polévka s nudlemi", "Knedlík \"se zelím\""}));

  // Finish without a title keeps the page with its warning.
  bool finished = true;
  // `finished` starts as true, so the false expected below can only come from a Finish that ran
  // and was refused.
  EXPECT_EQ(WarningOf([&] { finished = sheet.Finish(); }), "Zadejte nadpis anketní otázky.");
  EXPECT_FALSE(finished);

  SetDlgItemTextW(page, IDC_SURVEY_TITLE, L"Oběd");
  SetDlgItemTextW(page, IDC_SURVEY_QUESTION_TEXT, L"Co si dáte?");
  Pump();
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_185_survey_question"));
  ASSERT_TRUE(sheet.Finish());
  EXPECT_EQ(wizard.answers().title, "Oběd");
  EXPECT_EQ(wizard.answers().question, "Co si dáte?");
  // The answers are taken in list order with their final labels, and the quotation marks in the
  // second come through unchanged.
  EXPECT_EQ(wizard.answers().answers, (Lines{"Polévka s nudlemi", "Knedlík \"se zelím\""}));
}

TEST_F(WizardPagesTest, SuccessUrlPageShowsTheDefaultAndRefusesAnEmptyField) {
  EmailWizard wizard(nullptr, connection(), nullptr);
  PROPSHEETPAGEW record;
  ui::InitEmailSuccessUrlPage(&record, GetModuleHandleW(nullptr), &wizard);
  WizardSheet sheet(&record, L"Formulář pro registraci e-mailů");
  ASSERT_NE(sheet.page(), nullptr);
  HWND field = GetDlgItem(sheet.page(), IDC_EMAIL_URL);
  EXPECT_EQ(Text(field), "http://");
  // The final sheet follows: Finish reads as Next.
  EXPECT_EQ(Text(GetDlgItem(sheet.sheet(), 0x3025)), Text(GetDlgItem(sheet.sheet(), 0x3024)));
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_165_email_success_url"));

  SetWindowTextW(field, L"");
  bool finished = true;
  std::string shown = WarningOf([&] { finished = sheet.Finish(); });
  EXPECT_FALSE(finished);
  // Only a fragment is compared; the whole warning is printed if it is not found.
  EXPECT_NE(shown.find("Zadejte URL stránky"), std::string::npos) << shown;

  SetWindowTextW(field, L"http://example.org/děkujeme.html");
  ASSERT_TRUE(sheet.Finish());
  // The letter ě is kept as typed: the address is stored as UTF-8 and not percent-encoded.
  EXPECT_EQ(wizard.answers().success_url, "http://example.org/děkujeme.html");
}

TEST_F(WizardPagesTest, ASurveyObjectDeletedByHandLeadsToTheStateDialogAndAFreshSurvey) {
  DvNumber role = DV_NO_NUMBER;
  // Each test that calls MakeSurvey creates this role first.
  ASSERT_EQ(ObjectCreate(connection(), kWebUserRole, kDvCategoryRole, &role), 0);
  ui::Win32SurveyStateDialog dialog(GetModuleHandleW(nullptr));
  SetSurveyStateDialog(&dialog);
  SurveyWizard wizard(nullptr, connection(), nullptr);
  ASSERT_NO_FATAL_FAILURE(MakeSurvey(wizard));
  // The check returns 1 when the survey is complete. Further down it returns -1 after No and 0
  // after Yes, when the objects have been deleted.
  EXPECT_EQ(wizard.CheckExistingObjects(nullptr), 1);
  DvNumber question = DV_NO_NUMBER;
  // Removes one object behind the wizard's back, which leaves a survey that is neither complete
  // nor absent.
  ASSERT_EQ(ObjectFind(connection(), "Fw_question", kDvCategoryWww, &question), 0);
  ASSERT_EQ(RecordDelete(connection(), 1, question), 0);

  // No keeps the objects; Yes deletes them and the survey can be made again.
  for (bool yes : {false, true}) {
    dvtest::ModalScript script;
    Lines listed;
    script.Then("Anketa: Nezjistitelný stav", [&](HWND box) {
      HWND list = GetDlgItem(box, IDC_SURVEY_STATE_LIST);
      // This control is a list box and not a list view, so it is read with LB_ messages instead of
      // through ListItems.
      int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        wchar_t line[128] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
        listed.push_back(WideToUtf8(line));
      }
      if (yes) {
        EXPECT_TRUE(dvtest::CaptureWindow(box, "dialog_187_survey_state"));
      }
      dvtest::Click(box, yes ? IDYES : IDNO);
    });
    // The value 2 is neither of the expected results, so a check that never ran cannot pass.
    int result = 2;
    ASSERT_TRUE(script.Run([&] { result = wizard.CheckExistingObjects(nullptr); }));
    EXPECT_EQ(result, yes ? 0 : -1);
    // The objects that are still there, with their kinds; the deleted Fw_question is not among
    // them.
    EXPECT_EQ(listed, (Lines{"Fw_alternatives (tabulka)", "Fw_answers (tabulka)",
                             "Fw_questions (tabulka)", "Fw_answer_id (sekvence)",
                             "Fw_question_id (sekvence)", "Fw_question_list (WWW objekt)"}));
  }
  // A second generation succeeds only because Yes removed the leftovers, and the check then
  // reports a complete survey again.
  ASSERT_NO_FATAL_FAILURE(MakeSurvey(wizard));
  EXPECT_EQ(wizard.CheckExistingObjects(nullptr), 1);
  // The dialog is a local object, so its registered address is withdrawn before it goes out of
  // scope.
  SetSurveyStateDialog(nullptr);
}

// Picks `text` in a combo box as the user does (the page hears CBN_SELCHANGE).
void Pick(HWND page, int control, const wchar_t* text) {
  HWND combo = GetDlgItem(page, control);
  // Starting at -1 searches the whole list. The match covers the full text but ignores case.
  LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text));
  ASSERT_NE(index, CB_ERR) << WideToUtf8(text);
  // Setting the selection by message does not notify the page, so CBN_SELCHANGE follows by hand;
  // without it the page would not react to the choice, such as by filling the column lists for a
  // table.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  Pump();
}

Lines ComboItems(HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  Lines items;
  int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(WideToUtf8(text));
  }
  return items;
}

TEST_F(WizardPagesTest, TablePageListsColumnsRefusesOneColumnTwiceAndGoesOnToTheUrl) {
  uint32_t result = 0;
  // The column types decide where each column is offered: the two CHAR columns as address and IP
  // columns, the TIMESTAMP as the date column, and the INTEGER nowhere.
  ASSERT_EQ(SqlExecute(connection(),
                       "CREATE TABLE Odběr (Adresa CHAR(100), Odkud CHAR(45), Kdy TIMESTAMP, "
                       "Počet INTEGER)",
                       &result),
            0);
  EmailWizard wizard(nullptr, connection(), nullptr);
  ui::EmailTablePageState table;
  table.wizard = &wizard;
  // The order of the records is the order of the pages, so Next on the table page leads to the URL
  // page.
  PROPSHEETPAGEW records[2];
  ui::InitEmailTablePage(&records[0], GetModuleHandleW(nullptr), &table);
  ui::InitEmailSuccessUrlPage(&records[1], GetModuleHandleW(nullptr), &wizard);
  WizardSheet sheet(records, L"Formulář pro registraci e-mailů", 2);
  HWND page = sheet.page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ComboItems(page, IDC_EMAIL_TABLE), Lines{"Odběr"});
  // With the new-table box unchecked, the name field is disabled.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_EMAIL_NEW_NAME)));

  Pick(page, IDC_EMAIL_TABLE, L"Odběr");
  EXPECT_EQ(ComboItems(page, IDC_EMAIL_COLUMN), (Lines{"adresa", "odkud"}));
  // The IP and date columns are optional and so begin with an entry for none; the address column
  // has no such entry.
  EXPECT_EQ(ComboItems(page, IDC_EMAIL_IP_COLUMN), (Lines{"<žádný>", "adresa", "odkud"}));
  EXPECT_EQ(ComboItems(page, IDC_EMAIL_DATE_COLUMN), (Lines{"<žádný>", "kdy"}));
  Pick(page, IDC_EMAIL_COLUMN, L"adresa");
  Pick(page, IDC_EMAIL_IP_COLUMN, L"adresa");
  EXPECT_NE(WarningOf([&] { sheet.Press(PSBTN_NEXT); }).find("různý od sloupce"),
            std::string::npos);
  // The refusal keeps the page and puts the focus on the IP column, the second of the two equal
  // choices.
  EXPECT_EQ(sheet.page(), page);
  EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_EMAIL_IP_COLUMN));

  Pick(page, IDC_EMAIL_IP_COLUMN, L"odkud");
  Pick(page, IDC_EMAIL_DATE_COLUMN, L"kdy");
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_164_email_table"));
  HWND url_page = sheet.Press(PSBTN_NEXT);
  ASSERT_NE(url_page, page);
  EXPECT_EQ(Text(GetDlgItem(url_page, IDC_EMAIL_URL)), "http://");
  ASSERT_TRUE(sheet.Finish());
  // The answers come from both pages: the table and its columns from the first, the untouched
  // default address from the second.
  EXPECT_EQ(wizard.answers().table, "Odběr");
  EXPECT_EQ(wizard.answers().email_column, "adresa");
  EXPECT_EQ(wizard.answers().ip_column, "odkud");
  EXPECT_EQ(wizard.answers().date_column, "kdy");
  EXPECT_EQ(wizard.answers().success_url, "http://");

  // The new-table check box enables only the name field; an existing name is refused.
  WizardSheet again(records, L"Formulář pro registraci e-mailů", 2);
  page = again.page();
  // BM_CLICK acts like a real click: it toggles the box and notifies the page, which then swaps
  // the enabled fields.
  SendMessageW(GetDlgItem(page, IDC_EMAIL_NEW_TABLE), BM_CLICK, 0, 0);
  Pump();
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_EMAIL_NEW_NAME)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_EMAIL_TABLE)));
  // Differs from the existing "Odběr" only in case, so the refusal shows that the comparison
  // ignores case, for Ě as well.
  SetDlgItemTextW(page, IDC_EMAIL_NEW_NAME, L"ODBĚR");
  EXPECT_EQ(WarningOf([&] { again.Press(PSBTN_NEXT); }),
            "Tabulka tohoto jména už existuje. Zadejte jiné jméno.");
  SetDlgItemTextW(page, IDC_EMAIL_NEW_NAME, L"Zájemci");
  EXPECT_TRUE(dvtest::CaptureWindow(again.sheet(), "page_164_email_new_table"));
  ASSERT_NE(again.Press(PSBTN_NEXT), page);
  // These answers are stored when Next leaves the page, without waiting for Finish.
  EXPECT_TRUE(wizard.answers().new_table);
  EXPECT_EQ(wizard.answers().table, "Zájemci");
}

TEST_F(WizardPagesTest, OperationPageJumpsToTheDeletePageWhoseFinishDeletesTheQuestion) {
  DvNumber role = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), kWebUserRole, kDvCategoryRole, &role), 0);
  SurveyWizard wizard(nullptr, connection(), nullptr);
  ui::SurveyPagesState pages;
  // The operation and delete pages share one state, the question page has its own, and both point
  // to the same wizard, where the answers come together.
  pages.wizard = &wizard;
  ui::SurveyQuestionPageState question;
  question.wizard = &wizard;
  // The question page stands between the other two, so reaching the delete list with a single Next
  // shows that it was skipped.
  PROPSHEETPAGEW records[3];
  ui::InitSurveyOperationPage(&records[0], GetModuleHandleW(nullptr), &pages);
  ui::InitSurveyQuestionPage(&records[1], GetModuleHandleW(nullptr), &question);
  ui::InitSurveyDeletePage(&records[2], GetModuleHandleW(nullptr), &pages);
  {
    // No survey yet: the page says what will be made and offers no choice.
    WizardSheet sheet(records, L"Anketa na Internetu", 3);
    HWND page = sheet.page();
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_SURVEY_STATE_ABSENT)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_SURVEY_NEW_QUESTION)));
    EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_184_survey_absent"));
  }
  // The first sheet is destroyed at the end of its block, before the survey is made; a new sheet
  // over the same records then shows the other state.
  ASSERT_NO_FATAL_FAILURE(MakeSurvey(wizard));

  WizardSheet sheet(records, L"Anketa na Internetu", 3);
  HWND page = sheet.page();
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_SURVEY_DELETE_QUESTION)));
  // With a complete survey neither operation is chosen in advance, so Next is refused until one
  // is.
  EXPECT_EQ(WarningOf([&] { sheet.Press(PSBTN_NEXT); }),
            "Zvolte operaci: buď vytvoření nové otázky, nebo smazání existující otázky.");
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_184_survey_complete"));
  SendMessageW(GetDlgItem(page, IDC_SURVEY_DELETE_QUESTION), BM_CLICK, 0, 0);
  HWND delete_page = sheet.Press(PSBTN_NEXT);
  HWND list = GetDlgItem(delete_page, IDC_SURVEY_DELETE_LIST);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ListItems(list), Lines{"Barva"});
  // The list starts with nothing selected, and Finish is refused until a question is.
  EXPECT_EQ(WarningOf([&] { sheet.Finish(); }), "Vyberte otázku, kterou chcete smazat.");
  ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_186_survey_delete"));
  ASSERT_TRUE(sheet.Finish());
  EXPECT_EQ(wizard.answers().operation, SurveyOperation::kDeleteQuestion);
  // Finish has stored the id of the selected question; -1 would mean none.
  ASSERT_GT(wizard.answers().question_id, -1);

  // Generation deletes the question with its alternatives.
  ASSERT_TRUE(wizard.BuildSummary(nullptr));
  ASSERT_TRUE(RunGenerationSteps(nullptr, wizard));
  DvNumber cursor = DV_NO_NUMBER;
  ASSERT_EQ(CursorOpen(connection(), "SELECT * FROM Fw_alternatives", &cursor), 0);
  // Starts at 99 so that the zero expected below must come from the kernel. The question was made
  // with two answers, and none of their rows may remain.
  uint32_t count = 99;
  EXPECT_EQ(RecordCountGet(connection(), cursor, &count), 0);
  EXPECT_EQ(count, 0u);
  (void)CursorClose(connection(), cursor);
}

// The sheet's Help button on `page`: the topics it opened.
std::vector<int> HelpTopicsOf(HWND page) {
  // The recorder is shared by the whole program, so topics from earlier calls are cleared first.
  // The notification is sent and not posted, so the list is complete when the call returns.
  ui::g_help_topics.clear();
  PSHNOTIFY notify = {};
  notify.hdr.hwndFrom = GetParent(page);
  notify.hdr.code = PSN_HELP;
  SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  return ui::g_help_topics;
}

TEST_F(WizardPagesTest, EachPageOpensItsOwnHelpTopic) {
  DvNumber role = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), kWebUserRole, kDvCategoryRole, &role), 0);
  SurveyWizard survey(nullptr, connection(), nullptr);
  // The operation page offers the deletion only when a survey exists, and the delete page is
  // reached through that choice.
  ASSERT_NO_FATAL_FAILURE(MakeSurvey(survey));

  EmailWizard email(nullptr, connection(), nullptr);
  ui::EmailTablePageState table;
  table.wizard = &email;
  ui::SurveyPagesState pages;
  pages.wizard = &survey;
  ui::SurveyQuestionPageState question;
  question.wizard = &survey;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  PROPSHEETPAGEW email_records[2];
  ui::InitEmailTablePage(&email_records[0], instance, &table);
  ui::InitEmailSuccessUrlPage(&email_records[1], instance, &email);
  PROPSHEETPAGEW survey_records[2];
  ui::InitSurveyOperationPage(&survey_records[0], instance, &pages);
  ui::InitSurveyDeletePage(&survey_records[1], instance, &pages);
  PROPSHEETPAGEW question_record;
  ui::InitSurveyQuestionPage(&question_record, instance, &question);

  // Topics are gathered under the page's name and compared once at the end, so a failure shows all
  // five pages together.
  std::vector<std::pair<std::string, std::vector<int>>> asked;
  {
    WizardSheet sheet(email_records, L"Formulář pro registraci e-mailů", 2);
    asked.push_back({"table", HelpTopicsOf(sheet.page())});
    // This test creates no table of its own, so the new-table choice with a name is what lets Next
    // leave the page.
    SendMessageW(GetDlgItem(sheet.page(), IDC_EMAIL_NEW_TABLE), BM_CLICK, 0, 0);
    SetDlgItemTextW(sheet.page(), IDC_EMAIL_NEW_NAME, L"Zájemci");
    asked.push_back({"success URL", HelpTopicsOf(sheet.Press(PSBTN_NEXT))});
  }
  {
    WizardSheet sheet(survey_records, L"Anketa na Internetu", 2);
    asked.push_back({"operation", HelpTopicsOf(sheet.page())});
    // Next is refused while no operation is chosen, so the deletion is picked first.
    SendMessageW(GetDlgItem(sheet.page(), IDC_SURVEY_DELETE_QUESTION), BM_CLICK, 0, 0);
    asked.push_back({"question to delete", HelpTopicsOf(sheet.Press(PSBTN_NEXT))});
  }
  {
    // The question page is opened alone here, so the operation is set directly instead of by the
    // operation page.
    survey.answers().operation = SurveyOperation::kAddQuestion;
    WizardSheet sheet(&question_record, L"Anketa na Internetu");
    asked.push_back({"question", HelpTopicsOf(sheet.page())});
  }
  // The pairs are in the order of the visits, and each page must open exactly one topic: a missing
  // or repeated one makes the lists differ.
  const std::vector<std::pair<std::string, std::vector<int>>> expected = {
      {"table", {3232}},     {"success URL", {3233}},        {"operation", {3237}},
      {"question to delete", {3239}}, {"question", {3238}}};
  EXPECT_EQ(asked, expected);
}

// The gallery of every picture taken, written when the program ends.
class Gallery : public ::testing::Environment {
 public:
  // Runs once after all tests, when no more pictures will be taken.
  void TearDown() override { dvtest::WriteGallery(); }
};
// The variable exists so that the registration runs during static initialization, before the tests
// start. The test framework takes ownership of the object and deletes it.
const auto* const kGallery = ::testing::AddGlobalTestEnvironment(new Gallery);

}  // namespace
}  // namespace dv
