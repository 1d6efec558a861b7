// The e-mail and survey wizards on the form wizard's base against the SQLite kernel: the
// catalogue and the kinds it makes, a kept e-mail configuration through "_fwstorage", and
// both wizards' generation carried out by the framework with the rights of "Web_user".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "designer_test_support.h"
#include "dvkernel.h"
#include "kernel_fixture.h"
#include "wizards/built_in/form_wizards.h"
#include "wizards/email/email_wizard.h"
#include "wizards/framework/configuration_storage.h"
#include "wizards/framework/final_pages.h"
#include "wizards/framework/wizard_catalog.h"
#include "wizards/framework/wizard_sheets.h"
#include "wizards/survey/survey_state_dialog.h"
#include "wizards/survey/survey_wizard.h"

namespace dv {
namespace {

class WizardPresentation : public dvtest::RecordingPresentation {
 public:
  void NotifyObjectDeleted(void* connection, int category, const char* name) override {
    deleted.push_back(name);
  }
  std::vector<std::string> deleted;
};

// Answers the web user's password dialog.
class PasswordSheets : public WizardSheets {
 public:
  // Installs itself as the current sheets for its own lifetime; the destructor puts null back so
  // that no pointer to a dead object remains.
  PasswordSheets() { SetSheets(this); }
  ~PasswordSheets() override { SetSheets(nullptr); }
  int AskWebUserPassword(void* owner, std::string* password) override {
    *password = "heslo webu";
    return 1;
  }
};

// The state dialog: records its lines and answers as scripted.
class ScriptedStateDialog : public SurveyStateDialog {
 public:
  // Installed and removed like the password sheets, but made by the survey test alone instead of
  // the fixture.
  ScriptedStateDialog() { SetSurveyStateDialog(this); }
  ~ScriptedStateDialog() override { SetSurveyStateDialog(nullptr); }
  bool AskDeletePresent(void* owner, const std::vector<std::string>& lines) override {
    shown.push_back(lines);
    return answer;
  }
  // False is the dialog's No, so a test that wants the objects deleted has to set it.
  bool answer = false;
  std::vector<std::vector<std::string>> shown;
};

class FormWizardsTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    RegisterFormWizards();
  }
  void TearDown() override {
    // Registrations are not tied to the fixture object, so they are undone here before the next
    // test's SetUp registers the same kinds again.
    UnregisterWizardKind(kWizardEmail);
    UnregisterWizardKind(kWizardSurvey);
    KernelFixture::TearDown();
  }
  void Sql(const std::string& text) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), text.c_str(), &result), 0) << text;
  }
  // An object that is not found gives DV_NO_NUMBER, so tests can compare with it directly.
  DvNumber Find(const char* name, int category) {
    DvNumber number = DV_NO_NUMBER;
    return ObjectFind(connection(), name, category, &number) == 0 ? number : DV_NO_NUMBER;
  }
  std::vector<uint8_t> Rights(const char* role, DvNumber table, DvNumber record) {
    // The 0xEE filling differs from the bytes the tests expect, so a byte the kernel leaves
    // unwritten shows up in the comparison.
    std::vector<uint8_t> rights(DV_RIGHTS_RECORD, 0xEE);
    EXPECT_EQ(PrivilegeAccess(connection(), Find(role, kDvCategoryRole), kDvCategoryRole, table,
                              record, DV_ACCESS_READ, rights.data()),
              0);
    return rights;
  }
  // The rows of a query of text columns, each its columns joined by '|'.
  std::vector<std::string> Rows(const char* sql) {
    // Records are counted from 0 and columns from 1. The first column that cannot be read ends the
    // row, so the helper needs no column count.
    std::vector<std::string> rows;
    DvNumber cursor = DV_NO_NUMBER;
    EXPECT_EQ(CursorOpen(connection(), sql, &cursor), 0) << sql;
    uint32_t count = 0;
    EXPECT_EQ(RecordCountGet(connection(), cursor, &count), 0);
    for (uint32_t r = 0; r < count; ++r) {
      std::string row;
      for (int column = 1;; ++column) {
        char value[256] = {};
        if (CursorAttributeRead(connection(), cursor, r, column, 0xFFFF, value, sizeof value) != 0)
          break;
        if (column > 1) row += "|";
        row += value;
      }
      rows.push_back(row);
    }
    (void)CursorClose(connection(), cursor);
    return rows;
  }
  WizardPresentation presentation_;
  PasswordSheets sheets_;
};

TEST_F(FormWizardsTest, CatalogueOffersBothWizardsAndKeptTypesMakeOnlyTheEmailWizard) {
  WizardCatalog catalog;
  SavedConfigurationArray none;
  ASSERT_TRUE(BuildWizardCatalog(catalog, nullptr, connection(), nullptr, none));
  std::vector<std::string> titles;
  for (CatalogNode* node : catalog.nodes)
    if (node->kind() == kCatalogWizard)
      titles.push_back(static_cast<WizardCatalogItem*>(node)->title());
  // Both titles are expected in the order in which RegisterFormWizards registers them.
  EXPECT_EQ(titles, (std::vector<std::string>{kEmailWizardTitle, kSurveyWizardTitle}));

  std::unique_ptr<FormWizard> email(CreateWizardOfType(kWizardEmail, nullptr, connection(),
                                                       nullptr));
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(email->KindId(), kWizardEmail);
  EXPECT_TRUE(email->keepable());
  EXPECT_EQ(email->page_count(), 2);
  // The survey is registered and appears in the catalogue, yet it cannot be made from a kept type,
  // which agrees with keepable() being false below.
  EXPECT_EQ(CreateWizardOfType(kWizardSurvey, nullptr, connection(), nullptr), nullptr);

  SurveyWizard survey(nullptr, connection(), nullptr);
  EXPECT_FALSE(survey.keepable());
  EXPECT_EQ(survey.page_count(), 3);
  SavedConfiguration entry;
  EXPECT_FALSE(survey.Save(entry));
  EXPECT_FALSE(survey.Load(entry));
}

TEST_F(FormWizardsTest, KeptEmailConfigurationComesBackThroughStorage) {
  EmailWizard wizard(nullptr, connection(), nullptr);
  wizard.answers().table = "Odběr";
  wizard.answers().email_column = "adresa";
  wizard.answers().ip_column = "odkud";
  // The accented letters and quotation marks check that storage brings such text back unchanged.
  wizard.answers().success_url = "http://example.org/díky \"dík\".html";
  SavedConfigurationArray kept;
  auto* entry = new SavedConfiguration;
  ASSERT_GE(kept.Add(entry), 0);
  entry->SetName("registrace");
  ASSERT_TRUE(wizard.Save(*entry));
  ASSERT_TRUE(StoreSavedConfigurations(kept, connection(), nullptr));

  SavedConfigurationArray loaded;
  ASSERT_EQ(LoadSavedConfigurations(loaded, connection()), StorageResult::kDone);
  ASSERT_EQ(loaded.Count(), 1);
  SavedConfiguration& back = *loaded.At(0);
  EXPECT_STREQ(back.name(), "registrace");
  EXPECT_EQ(back.wizard_type(), kWizardEmail);
  EXPECT_EQ(back.stream_version(), 1);
  std::unique_ptr<FormWizard> made(CreateWizardOfType(back.wizard_type(), nullptr, connection(),
                                                      nullptr));
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->Load(back));
  // A reference into the wizard that was made, so the checks after the refused load see the reset
  // answers too.
  auto& reopened = static_cast<EmailWizard&>(*made).answers();
  EXPECT_EQ(reopened.table, "Odběr");
  EXPECT_EQ(reopened.email_column, "adresa");
  EXPECT_EQ(reopened.ip_column, "odkud");
  // This column was not set before saving and must come back empty.
  EXPECT_EQ(reopened.date_column, "");
  EXPECT_EQ(reopened.success_url, "http://example.org/díky \"dík\".html");

  // A configuration of a newer layout is refused with the message, the answers reset.
  back.Rewind();
  // The entry was stored with version 1. It has just been rewound, so the second load starts from
  // the beginning and differs from the first in the version alone.
  back.SetVersion(2);
  EXPECT_FALSE(made->Load(back));
  EXPECT_EQ(reopened.table, "");
  ASSERT_FALSE(presentation_.messages.empty());
  EXPECT_NE(presentation_.messages.back().find("novější verzí Dorvane"), std::string::npos);
}

TEST_F(FormWizardsTest, EmailGenerationThroughTheFrameworkNamesTheRenamedObject) {
  EmailWizard wizard(nullptr, connection(), nullptr);
  wizard.answers().table = "Zájemci";
  // The generation is to create the table itself, so the test does not prepare one.
  wizard.answers().new_table = true;
  wizard.answers().success_url = "http://example.org/ok.html";
  ASSERT_TRUE(wizard.BuildSummary(nullptr));
  ASSERT_EQ(wizard.generated().Count(), 1);
  GeneratedObject& page = *wizard.generated().At(0);
  EXPECT_STREQ(page.name, "email1");
  EXPECT_STREQ(wizard.summary_caption(), "HTML formuláře pro registraci e-mailu");
  // The rename falls between the summary and the generation, so what is generated afterwards has
  // to use "prihlaska" instead of the proposed "email1".
  ASSERT_TRUE(RenameGeneratedObject(page, connection(), nullptr, "prihlaska"));

  ASSERT_TRUE(RunGeneration(nullptr, wizard)) << ::testing::PrintToString(presentation_.messages);
  EXPECT_NE(std::string(wizard.html_code().text()).find("/`prihlaska`.htd\""), std::string::npos);
  DvNumber table = Find("Zájemci", kDvCategoryTable);
  ASSERT_NE(table, DV_NO_NUMBER);
  // The presentation must also have been told of the new table.
  EXPECT_NE(std::find(presentation_.notifications.begin(), presentation_.notifications.end(),
                      "created Zájemci"),
            presentation_.notifications.end());
  DvNumber object = Find("prihlaska", kDvCategoryWww);
  ASSERT_NE(object, DV_NO_NUMBER);
  // No column names were given, so the stored insert uses the three names the wizard chose.
  EXPECT_NE(Stored(object).find("INSERT INTO `Zájemci`(`e-mail`,`IP address`,`datetime`)"),
            std::string::npos);
  // The expected record has the use right in its first byte and 0x55 in the others. The whole
  // record is compared, so a right too many fails as well as one too few.
  std::vector<uint8_t> use_and_read(DV_RIGHTS_RECORD, 0x55);
  use_and_read[0] = DV_RIGHT_USE;
  EXPECT_EQ(Rights(kWebUserRole, 1, object), use_and_read);
  // Only the insert bit is tested here; other rights on the table do not affect the result.
  EXPECT_EQ(Rights(kWebUserRole, table, DV_RIGHTS_ALL_RECORDS)[0] & DV_RIGHT_INSERT,
            DV_RIGHT_INSERT);

  // The wizard's answers now name the table it made, with its three columns.
  EXPECT_EQ(wizard.answers().email_column, "e-mail");
  EXPECT_EQ(wizard.answers().ip_column, "IP address");
  EXPECT_EQ(wizard.answers().date_column, "datetime");
}

TEST_F(FormWizardsTest, SurveyIsMadeWithRightsAndItsQuestionThenCleanedUpAfterALoss) {
  SurveyWizard wizard(nullptr, connection(), nullptr);
  ScriptedStateDialog dialog;
  // The check gives 0 while no survey object exists, 1 when the set is complete and -1 when
  // remains are left in place; this test passes through all three.
  EXPECT_EQ(wizard.CheckExistingObjects(nullptr), 0);
  wizard.answers().operation = SurveyOperation::kCreateSurvey;
  wizard.answers().title = "Oběd";
  // The quotation marks must survive being stored, which the queries below confirm.
  wizard.answers().question = "Co si dáte \"dnes\"?";
  wizard.answers().answers = {"Polévku", "Knedlík \"se zelím\""};
  ASSERT_TRUE(wizard.BuildSummary(nullptr));
  std::vector<std::string> names;
  for (int i = 0; i < wizard.generated().Count(); ++i)
    names.push_back(wizard.generated().At(i)->name);
  // Eight entries are expected in this fixed order. The state check further down concerns the
  // first seven, which it looks for in the database.
  EXPECT_EQ(names, (std::vector<std::string>{"Fw_answer_id", "Fw_question_id", "Fw_questions",
                                             "Fw_alternatives", "Fw_answers", "Fw_question_list",
                                             "Fw_question", "akce"}));

  ASSERT_TRUE(RunGeneration(nullptr, wizard)) << ::testing::PrintToString(presentation_.messages);
  // The complete set is recognized without asking: the dialog's count of one further down leaves
  // no room for a question here.
  EXPECT_EQ(wizard.CheckExistingObjects(nullptr), 1);
  EXPECT_NE(std::string(wizard.html_code().text()).find("/`Fw_question_list`.htd\">seznam anket"),
            std::string::npos);
  std::vector<uint8_t> use_and_read(DV_RIGHTS_RECORD, 0x55);
  use_and_read[0] = DV_RIGHT_USE;
  // The sequences and the WWW objects must carry exactly the use and read record, while for the
  // answers table the insert bit is enough.
  for (const char* name : {"Fw_answer_id", "Fw_question_id"})
    EXPECT_EQ(Rights(kWebUserRole, 1, Find(name, kDvCategorySequence)), use_and_read) << name;
  for (const char* name : {"Fw_question_list", "Fw_question"})
    EXPECT_EQ(Rights(kWebUserRole, 1, Find(name, kDvCategoryWww)), use_and_read) << name;
  EXPECT_EQ(Rights(kWebUserRole, Find("Fw_answers", kDvCategoryTable), DV_RIGHTS_ALL_RECORDS)[0] &
                DV_RIGHT_INSERT,
            DV_RIGHT_INSERT);
  EXPECT_EQ(Rows("SELECT title,question FROM Fw_questions"),
            std::vector<std::string>{"Oběd|Co si dáte \"dnes\"?"});
  // The answers are numbered from 0 in the order given, so "Polévku" is 0. The cast is there
  // because Rows reads text columns.
  EXPECT_EQ(Rows("SELECT CAST(value AS STRING),title FROM Fw_alternatives ORDER BY value"),
            (std::vector<std::string>{"0|Polévku", "1|Knedlík \"se zelím\""}));

  // One object deleted by hand: the state dialog lists the six left; No keeps them, Yes
  // deletes them and a fresh survey can be made.
  ASSERT_EQ(RecordDelete(connection(), 1, Find("Fw_question", kDvCategoryWww)), 0);
  // The scripted answer is still false, so the remains stay and the result is -1.
  EXPECT_EQ(wizard.CheckExistingObjects(nullptr), -1);
  ASSERT_EQ(dialog.shown.size(), 1u);
  EXPECT_EQ(dialog.shown[0].size(), 6u);
  EXPECT_EQ(dialog.shown[0].front(), "Fw_alternatives (tabulka)");
  dialog.answer = true;
  // The same remains are found again, but this time they are deleted and the result is 0, as
  // before the survey was made.
  EXPECT_EQ(wizard.CheckExistingObjects(nullptr), 0);
  // The deletions are reported in a fixed order: the tables, then the sequences, then the
  // remaining WWW object.
  EXPECT_EQ(presentation_.deleted,
            (std::vector<std::string>{"Fw_alternatives", "Fw_answers", "Fw_questions",
                                      "Fw_answer_id", "Fw_question_id", "Fw_question_list"}));
  // Reset clears the wizard's own state, both the generated list and the answers, so the same
  // wizard can start over.
  wizard.Reset();
  EXPECT_EQ(wizard.generated().Count(), 0);
  EXPECT_EQ(wizard.answers().operation, SurveyOperation::kNone);
}

}  // namespace
}  // namespace dv
