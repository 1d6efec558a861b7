// The e-mail and survey wizards' pages in property sheets and the survey's state dialog,
// driven by messages as a user would, against the SQLite kernel, photographed into the
// screenshot folder.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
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
  return ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

// A modeless wizard sheet over one page; destroyed at the end.
class OnePageSheet {
 public:
  explicit OnePageSheet(PROPSHEETPAGEW* page, const wchar_t* caption) {
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_WIZARD | PSH_MODELESS | PSH_PROPSHEETPAGE;
    header.hInstance = GetModuleHandleW(nullptr);
    header.pszCaption = caption;
    header.nPages = 1;
    header.ppsp = page;
    sheet_ = reinterpret_cast<HWND>(PropertySheetW(&header));
    Pump();
  }
  ~OnePageSheet() {
    if (sheet_ != nullptr && IsWindow(sheet_)) DestroyWindow(sheet_);
  }
  HWND sheet() const { return sheet_; }
  HWND page() const { return PropSheet_GetCurrentPageHwnd(sheet_); }
  // Finish, as the button: true when the sheet let the page go.
  bool Finish() {
    PropSheet_PressButton(sheet_, PSBTN_FINISH);
    Pump();
    return PropSheet_GetCurrentPageHwnd(sheet_) == nullptr;
  }

 private:
  HWND sheet_ = nullptr;
};

class WizardPagesTest : public scratch::ConnectedServerTest {
 protected:
  WizardPagesTest() : ConnectedServerTest("wp", "App", "wizards.") {}
  void SetUp() override {
    ConnectedServerTest::SetUp();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
  }
};

// Ends the label edit of `list` with `text` typed into its edit control.
void TypeLabel(HWND list, const wchar_t* text) {
  HWND edit = ListView_GetEditControl(list);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, text);
  SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  if (ListView_GetEditControl(list) != nullptr) {
    SetFocus(GetParent(list));
    Pump();
  }
}

TEST_F(WizardPagesTest, QuestionPageEditsTheAnswerListByInsertDeleteAndF2) {
  SurveyWizard wizard(nullptr, connection(), nullptr);
  wizard.answers().operation = SurveyOperation::kAddQuestion;
  ui::SurveyQuestionPageState state;
  state.wizard = &wizard;
  PROPSHEETPAGEW record;
  ui::InitSurveyQuestionPage(&record, GetModuleHandleW(nullptr), &state);
  OnePageSheet sheet(&record, L"Anketa na Internetu");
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
  EXPECT_EQ(Selected(list), 1);
  // F2 edits the selected item.
  ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageW(list, WM_KEYDOWN, VK_F2, 0);
  Pump();
  TypeLabel(list, L"Polévka s nudlemi");
  EXPECT_EQ(ListItems(list), (Lines{"Polévka s nudlemi", "Knedlík \"se zelím\""}));

  // Finish without a title keeps the page with its warning.
  dvtest::ModalScript warning;
  std::string shown;
  warning.Then("Průvodce - chyba", [&](HWND box) {
    shown = Text(GetDlgItem(box, 0xFFFF));
    dvtest::Click(box, IDOK);
  });
  bool finished = true;
  ASSERT_TRUE(warning.Run([&] { finished = sheet.Finish(); }));
  EXPECT_FALSE(finished);
  EXPECT_EQ(shown, "Zadejte nadpis anketní otázky.");

  SetDlgItemTextW(page, IDC_SURVEY_TITLE, L"Oběd");
  SetDlgItemTextW(page, IDC_SURVEY_QUESTION_TEXT, L"Co si dáte?");
  Pump();
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_185_survey_question"));
  ASSERT_TRUE(sheet.Finish());
  EXPECT_EQ(wizard.answers().title, "Oběd");
  EXPECT_EQ(wizard.answers().question, "Co si dáte?");
  EXPECT_EQ(wizard.answers().answers, (Lines{"Polévka s nudlemi", "Knedlík \"se zelím\""}));
}

TEST_F(WizardPagesTest, SuccessUrlPageShowsTheDefaultAndRefusesAnEmptyField) {
  EmailWizard wizard(nullptr, connection(), nullptr);
  PROPSHEETPAGEW record;
  ui::InitEmailSuccessUrlPage(&record, GetModuleHandleW(nullptr), &wizard);
  OnePageSheet sheet(&record, L"Formulář pro registraci e-mailů");
  ASSERT_NE(sheet.page(), nullptr);
  HWND field = GetDlgItem(sheet.page(), IDC_EMAIL_URL);
  EXPECT_EQ(Text(field), "http://");
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_165_email_success_url"));

  SetWindowTextW(field, L"");
  dvtest::ModalScript warning;
  std::string shown;
  warning.Then("Průvodce - chyba", [&](HWND box) {
    shown = Text(GetDlgItem(box, 0xFFFF));
    dvtest::Click(box, IDOK);
  });
  bool finished = true;
  ASSERT_TRUE(warning.Run([&] { finished = sheet.Finish(); }));
  EXPECT_FALSE(finished);
  EXPECT_NE(shown.find("Zadejte URL stránky"), std::string::npos) << shown;

  SetWindowTextW(field, L"http://example.org/děkujeme.html");
  ASSERT_TRUE(sheet.Finish());
  EXPECT_EQ(wizard.answers().success_url, "http://example.org/děkujeme.html");
}

TEST_F(WizardPagesTest, ASurveyObjectDeletedByHandLeadsToTheStateDialogAndAFreshSurvey) {
  DvNumber role = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), kWebUserRole, kDvCategoryRole, &role), 0);
  ui::Win32SurveyStateDialog dialog(GetModuleHandleW(nullptr));
  SetSurveyStateDialog(&dialog);
  SurveyWizard wizard(nullptr, connection(), nullptr);
  auto make_survey = [&] {
    wizard.Reset();
    wizard.answers().operation = SurveyOperation::kCreateSurvey;
    wizard.answers().title = "Barva";
    wizard.answers().question = "Jakou barvu máte rádi?";
    wizard.answers().answers = {"modrá", "žlutá"};
    ASSERT_TRUE(wizard.BuildSummary(nullptr));
    ASSERT_TRUE(RunGenerationSteps(nullptr, wizard));
  };
  make_survey();
  EXPECT_EQ(wizard.CheckExistingObjects(nullptr), 1);
  DvNumber question = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(connection(), "Fw_question", kDvCategoryWww, &question), 0);
  ASSERT_EQ(RecordDelete(connection(), 1, question), 0);

  // No keeps the objects; Yes deletes them and the survey can be made again.
  for (bool yes : {false, true}) {
    dvtest::ModalScript script;
    Lines listed;
    script.Then("Anketa: Nezjistitelný stav", [&](HWND box) {
      HWND list = GetDlgItem(box, IDC_SURVEY_STATE_LIST);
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
    int result = 2;
    ASSERT_TRUE(script.Run([&] { result = wizard.CheckExistingObjects(nullptr); }));
    EXPECT_EQ(result, yes ? 0 : -1);
    EXPECT_EQ(listed, (Lines{"Fw_alternatives (tabulka)", "Fw_answers (tabulka)",
                             "Fw_questions (tabulka)", "Fw_answer_id (sekvence)",
                             "Fw_question_id (sekvence)", "Fw_question_list (WWW objekt)"}));
  }
  make_survey();
  EXPECT_EQ(wizard.CheckExistingObjects(nullptr), 1);
  SetSurveyStateDialog(nullptr);
}

// The gallery of every picture taken, written when the program ends.
class Gallery : public ::testing::Environment {
 public:
  void TearDown() override { dvtest::WriteGallery(); }
};
const auto* const kGallery = ::testing::AddGlobalTestEnvironment(new Gallery);

}  // namespace
}  // namespace dv
