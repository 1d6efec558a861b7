// The rules of the final sheet: renaming generated objects, the generation, the HTML file and
// the editor's command line, and keeping the answers.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "designer_test_support.h"
#include "dvkernel.h"
#include "kernel_fixture.h"
#include "test_wizard.h"
#include "wizards/framework/final_pages.h"
#include "wizards/framework/generated_object.h"
#include "wizards/framework/wizard_sheets.h"

namespace dv {
namespace {

// Answers message boxes from a script (1, OK, when it runs out).
class AnsweringPresentation : public dvtest::RecordingPresentation {
 public:
  // The base class records the message first, so a test can check both what was asked and how the
  // code took the answer.
  int ShowMessage(void* owner, const char* text, const char* caption, MessageIcon icon) override {
    RecordingPresentation::ShowMessage(owner, text, caption, icon);
    // A box without a scripted answer gets 1, so plain notices need no entry in the script.
    if (answers.empty()) return 1;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<int> answers;
};

class PasswordSheets : public WizardSheets {
 public:
  PasswordSheets() { SetSheets(this); }
  ~PasswordSheets() override { SetSheets(nullptr); }
  // Always supplies a password, so creating the web user cannot end in a cancelled dialog in these
  // tests.
  int AskWebUserPassword(void* owner, std::string* password) override {
    *password = "heslo";
    return 1;
  }
};

std::string ReadFile(const std::string& path) {
  // Binary mode keeps "\r\n" as it is on Windows, where text mode would turn it into "\n" and
  // spoil the comparisons. A missing file reads as an empty string, so tests that need the
  // difference call Exists.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The separator the library puts between a folder and a name.
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// True for a folder as well as for a file.
bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

class FinalPagesTest : public dvtest::KernelFixture {
 protected:
  AnsweringPresentation presentation_;
};

TEST_F(FinalPagesTest, RenamingAGeneratedObject) {
  PutObject("existujici", "x");
  GeneratedObject table;
  // An object that is not editable refuses even a valid new name, and does so without a message.
  table.editable = 0;
  table.SetName("Data");
  EXPECT_FALSE(RenameGeneratedObject(table, connection(), nullptr, "Jina"));
  EXPECT_STREQ(table.name, "Data");

  GeneratedObject page;
  page.SetName("vstup1");
  // An empty name is refused silently too; the message check below covers both refusals.
  EXPECT_FALSE(RenameGeneratedObject(page, connection(), nullptr, ""));
  EXPECT_TRUE(RenameGeneratedObject(page, connection(), nullptr, "přihláška"));
  EXPECT_STREQ(page.name, "přihláška");
  EXPECT_TRUE(presentation_.messages.empty());
  presentation_.answers = {7};  // No: the generated name stays
  EXPECT_FALSE(RenameGeneratedObject(page, connection(), nullptr, "existujici"));
  EXPECT_STREQ(page.name, "přihláška");
  // Yes accepts a name that is already taken. Only the generated object's name changes here; the
  // stored object is not overwritten before the generation.
  presentation_.answers = {kAnswerYes};
  EXPECT_TRUE(RenameGeneratedObject(page, connection(), nullptr, "existujici"));
  EXPECT_STREQ(page.name, "existujici");
  // One question for each try at the taken name; the free names asked nothing.
  EXPECT_EQ(presentation_.messages.size(), 2u);
  // Names are cut to 31 characters: these 34 lose their last three, "123", and the rename still
  // counts as done.
  EXPECT_TRUE(RenameGeneratedObject(page, connection(), nullptr,
                                    "0123456789012345678901234567890123"));
  EXPECT_STREQ(page.name, "0123456789012345678901234567890");
}

TEST_F(FinalPagesTest, GenerationMakesTheWebUserRoleObjectsAndRights) {
  PasswordSheets sheets;
  dvtest::TestWizard wizard(nullptr, connection(), nullptr);
  wizard.title = "Ahoj";
  // BuildSummary has to come before the generation: it fills the list of objects that is then
  // made.
  ASSERT_TRUE(wizard.BuildSummary(nullptr));
  ASSERT_TRUE(RunGeneration(nullptr, wizard));
  DvNumber user = DV_NO_NUMBER, role = DV_NO_NUMBER, page = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(connection(), kWebUserName, kDvCategoryUser, &user), 0);
  ASSERT_EQ(ObjectFind(connection(), kWebUserRole, kDvCategoryRole, &role), 0);
  ASSERT_EQ(ObjectFind(connection(), "zkouska1", kDvCategoryWww, &page), 0);
  // Compared from character 46 on, as in the connectivity test's server. The stored text keeps its
  // terminating zero, so the expected string needs one as well.
  EXPECT_EQ(Stored(page).substr(46), std::string("<html><body><h1>Ahoj</h1></body></html>") + '\0');
  uint8_t rights[DV_RIGHTS_RECORD] = {};
  // The rights are read for the role, not for the user, so the page is opened to the web user
  // through the role.
  ASSERT_EQ(PrivilegeAccess(connection(), role, kDvCategoryRole, 1, page, DV_ACCESS_READ, rights), 0);
  EXPECT_EQ(rights[0], 1);
  EXPECT_EQ(rights[64], 0x55);
  EXPECT_TRUE(presentation_.messages.empty());
}

// The test wizard whose Generate also makes a table, as the e-mail wizard's makes its new
// one, and whose steps fail where a case asks.
class TableMakingWizard : public dvtest::TestWizard {
 public:
  using TestWizard::TestWizard;
  // The table is made before the wizard can fail, so a failing case has something real to take
  // back. With fail_generate set the base class's Generate does not run at all.
  bool Generate(void* owner) override {
    uint32_t result = 0;
    std::string sql = "CREATE TABLE `" + table + "` (`Adresa` CHAR(60))";
    if (SqlExecute(connection(), sql.c_str(), &result) != 0) return false;
    return !fail_generate && TestWizard::Generate(owner);
  }
  // Leaves out the base class's Finish; only the flag decides.
  bool Finish(void* owner) override { return !fail_finish; }
  std::string table;
  bool fail_generate = false;
  bool fail_finish = false;
};

TEST_F(FinalPagesTest, AFailedGenerationLeavesNothingHalfMadeAndCanBeTriedAgain) {
  PasswordSheets sheets;
  const std::string held_text = "<p>drženo</p>";
  DvNumber held = PutObject("drzeny", held_text);
  const std::string held_stored = Stored(held);
  // A second session on the same server. The lock has to belong to someone else, so that the
  // generation under test meets an object it cannot write.
  scratch::ConnectionBlock other;
  // An empty string means connected; otherwise the text shows up in the failure message.
  ASSERT_EQ(scratch::ConnectAsOwner(other.handle(), server_, "App"), "");
  auto find = [&](const std::string& name, int category) {
    DvNumber number = DV_NO_NUMBER;
    return ObjectFind(connection(), name.c_str(), category, &number) == 0;
  };
  // The faults strike at different moments: inside Generate after the table is made, while the
  // page is written, and in Finish when the objects already exist. Up to the second moment the try
  // is undone whole; a failure in Finish keeps the table and the page and gives kUnfinished.
  enum Fault { kNone, kInGenerate, kObjectHeld, kInFinish };
  const struct {
    const char* table;
    Fault fault;
    GenerationResult result;
    bool made;  // the table and the page are there afterwards
  } cases[] = {
      {"Vse", kNone, GenerationResult::kDone, true},
      {"PoTabulce", kInGenerate, GenerationResult::kNothingMade, false},
      {"Drzena", kObjectHeld, GenerationResult::kNothingMade, false},
      {"BezKonce", kInFinish, GenerationResult::kUnfinished, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    presentation_.messages.clear();
    TableMakingWizard wizard(nullptr, connection(), nullptr);
    wizard.title = "Ahoj";
    wizard.table = c.table;
    ASSERT_TRUE(wizard.BuildSummary(nullptr));
    GeneratedObject& page = *wizard.generated().At(0);
    // The page renamed to an object another session is writing (answered Yes).
    if (c.fault == kObjectHeld) {
      // Sends the page to the object that the other session is about to lock. The table of this
      // case does not exist yet, so its absence afterwards shows that it was taken back.
      page.SetName("drzeny");
      ASSERT_EQ(RecordWriteLock(other.handle(), 1, held), 0);
    }
    wizard.fail_generate = c.fault == kInGenerate;
    wizard.fail_finish = c.fault == kInFinish;
    // Copied after the possible renaming, so that the checks below look for the name really used.
    const std::string name = page.name;
    EXPECT_EQ(RunGenerationOf(nullptr, wizard), c.result);
    EXPECT_EQ(find(c.table, kDvCategoryTable), c.made);
    if (c.fault == kObjectHeld) {
      // The user was told, the held object is as it was.
      EXPECT_EQ(presentation_.messages.size(), 1u);
      // Looking for the name would prove nothing here, since the held object exists in any case.
      // The stored text is compared instead.
      EXPECT_EQ(Stored(held), held_stored);
    } else {
      EXPECT_EQ(find(name, kDvCategoryWww), c.made);
    }
    // Only a try that made nothing is repeated; after kDone and kUnfinished the objects are there.
    if (c.result != GenerationResult::kNothingMade) continue;
    // No code of the failed try is left; a second one, without the fault, makes everything.
    EXPECT_STREQ(wizard.html_code().text(), "");
    if (c.fault == kObjectHeld) {
      // The lock has to go first, or the second try would meet the same obstacle.
      ASSERT_EQ(RecordWriteUnlock(other.handle(), 1, held), 0);
    }
    wizard.fail_generate = false;
    EXPECT_EQ(RunGenerationOf(nullptr, wizard), GenerationResult::kDone);
    EXPECT_TRUE(find(c.table, kDvCategoryTable));
    EXPECT_EQ(find(name, kDvCategoryWww), true);
    // "Ahoj</a>\r\n" is 10 characters long. Finding its first occurrence at size - 10 means that
    // it ends the code and occurs once, so a link left by the failed try would be noticed.
    EXPECT_EQ(std::string(wizard.html_code().text()).find("Ahoj</a>\r\n"),
              std::string(wizard.html_code().text()).size() - 10);
  }
  EXPECT_NE(Stored(held), held_stored);  // overwritten by the second try
  (void)ServerDisconnect(other.handle());
}

TEST_F(FinalPagesTest, TheEditorsCommandLine) {
  const struct {
    const char* command;
    const char* line;
  } cases[] = {
      {"editor.exe %", "editor.exe C:\\web\\a b.htm"},
      {"  editor.exe -n %  ", "editor.exe -n C:\\web\\a b.htm"},
      {"ed \"%\" %", "ed \"C:\\web\\a b.htm\" %"},  // only the first %
      {"C:\\Program Files\\ed.exe", "C:\\Program Files\\ed.exe \"C:\\web\\a b.htm\""},
      {"   ", ""},
      {"", ""},
  };
  // A % is replaced as it stands, without quotes, so a path with a blank needs them in the command
  // itself, as in the third row. Without a % the path is appended and quoted. Blanks around the
  // command are dropped, and a command of blanks alone gives an empty line.
  for (const auto& c : cases) {
    EXPECT_EQ(EditorCommandLine(c.command, "C:\\web\\a b.htm"), c.line) << c.command;
  }
}

TEST_F(FinalPagesTest, TheHtmlCodeGoesToAFileInTheLastFolder) {
  DvceditSettings settings;
  // Ends in "/" on every platform; the checks below expect the library's own separator in its
  // place.
  settings.fw_folder_for_html = root_ + "/";
  // A marker: it must survive the delivery of an empty code and be replaced by the first real one.
  settings.fw_external_html_editor = "old";
  HtmlOutputChoices choices;
  choices.save_to_file = true;
  choices.external_editor = true;
  choices.clipboard = true;
  choices.file_name = "stranka.htm";
  choices.editor_command = " ed % ";

  // An empty code touches nothing.
  HtmlOutputPlan plan = DeliverHtmlCode(nullptr, "", choices, settings);
  // stay is false, so the sheet may close although nothing was written.
  EXPECT_FALSE(plan.stay);
  EXPECT_EQ(settings.fw_save_to_file, 0u);
  EXPECT_EQ(settings.fw_external_html_editor, "old");
  EXPECT_FALSE(Exists(root_ + kSeparator + "stranka.htm"));

  plan = DeliverHtmlCode(nullptr, "<a href=\"x\">Žluťoučký</a>\r\n", choices, settings);
  ASSERT_FALSE(plan.stay);
  const std::string full = root_ + kSeparator + "stranka.htm";
  EXPECT_EQ(plan.full_path, full);
  // The file holds the code wrapped by HtmlFileText, not the bare code that was passed in.
  EXPECT_EQ(ReadFile(plan.full_path), HtmlFileText("<a href=\"x\">Žluťoučký</a>\r\n"));
  EXPECT_NE(HtmlFileText("").find("charset=utf-8"), std::string::npos);
  EXPECT_EQ(plan.editor_command_line, "ed " + full);
  // The settings get the trimmed command with its %, while the plan above has the file's path
  // filled in.
  EXPECT_EQ(settings.fw_external_html_editor, "ed %");
  EXPECT_EQ(settings.fw_save_to_file, 1u);
  EXPECT_EQ(settings.fw_open_in_external_editor, 1u);
  EXPECT_TRUE(plan.copy_to_clipboard);
  EXPECT_EQ(settings.fw_folder_for_html, root_ + kSeparator);
  EXPECT_TRUE(presentation_.messages.empty());

  // No editor chosen: the file is written and the user told.
  choices.editor_command = "";
  // external_editor is still on, so it is the missing command alone that leaves the command line
  // empty.
  plan = DeliverHtmlCode(nullptr, "x", choices, settings);
  EXPECT_FALSE(plan.stay);
  EXPECT_TRUE(plan.editor_command_line.empty());
  ASSERT_EQ(presentation_.messages.size(), 1u);
  EXPECT_EQ(presentation_.messages[0].rfind("Průvodce - informace: Soubor ", 0), 0u);

  // A file that cannot be created: the page stays and no file is left.
  presentation_.messages.clear();
  // A name with a path of its own is given here; its folder does not exist, so creating the file
  // must fail.
  choices.file_name = root_ + "/no-such-folder/a.htm";
  plan = DeliverHtmlCode(nullptr, "x", choices, settings);
  EXPECT_TRUE(plan.stay);
  EXPECT_FALSE(Exists(choices.file_name));
  // An empty name is refused with a message of its own, and the page stays open in this case too.
  choices.file_name = "";
  plan = DeliverHtmlCode(nullptr, "x", choices, settings);
  EXPECT_TRUE(plan.stay);
  EXPECT_EQ(presentation_.messages,
            (std::vector<std::string>{
                "Průvodce - chyba: Soubor, do kterého má být uložen vygenerovaný HTML kód, nelze "
                "vytvořit.",
                "Průvodce - chyba: Zadejte název souboru, do kterého má být uložen vygenerovaný "
                "HTML kód."}));
}

TEST_F(FinalPagesTest, TheSourceWindowSavesItsEditedTextAsAUtf8Page) {
  const std::string text = "<p>Děkujeme</p>\r\n";
  const std::string page = SourceWindowFileText(text);
  EXPECT_EQ(page.rfind("<html>\n<head><meta", 0), 0u);
  // The edited text goes into the body unchanged, its own line end included, with "</body>"
  // directly after it.
  EXPECT_NE(page.find("charset=utf-8\"><title>Vstup dat</title></head>\n\n<body>\n" + text +
                      "</body>\n</html>"),
            std::string::npos);
  const std::string path = root_ + kSeparator + "zdroj.htm";
  ASSERT_EQ(WriteTextFile(path, page), HtmlFileResult::kWritten);
  // Read back in binary, so a changed line end inside the text would show.
  EXPECT_EQ(ReadFile(path), page);
  EXPECT_EQ(WriteTextFile(root_ + kSeparator + "none" + kSeparator + "x.htm", page),
            HtmlFileResult::kCannotCreate);
}

#ifndef _WIN32
TEST_F(FinalPagesTest, AFailedWriteLeavesNoFileAndAnOldFileWhole) {
  const std::string old_page = "<p>stará</p>";
  const struct {
    const char* name;
    bool existing;
  } cases[] = {{"cut.htm", false}, {"kept.htm", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = root_ + "/" + c.name;
    // Only the second row starts with a file in place; it has to come through the failed write
    // unchanged.
    if (c.existing) {
      std::ofstream(path, std::ios::binary) << old_page;
    }
    // Files of this process may hold no more than 16 bytes for a moment: the page is longer.
    rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. Ignored, it lets
    // the write fail with an error instead, so this has to come before the limit is lowered.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    HtmlFileResult result = WriteHtmlFile(path, "x");
    // Put back before anything is checked: the limit holds for the files of the whole process, the
    // test's own output among them.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result, HtmlFileResult::kWriteFailed);
    EXPECT_EQ(Exists(path), c.existing);
    if (c.existing) {
      EXPECT_EQ(ReadFile(path), old_page);
    }
    // No part of the page is left beside it either.
    size_t beside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
      // Counts names that begin with the page's name, so a partial file called "cut.htm" plus some
      // suffix would be found as well.
      beside += entry.path().filename().string().rfind(c.name, 0) == 0 ? 1 : 0;
    }
    // The only match allowed is the old page itself.
    EXPECT_EQ(beside, c.existing ? 1u : 0u);
    // Without the limit the page replaces the old one whole.
    EXPECT_EQ(WriteHtmlFile(path, "x"), HtmlFileResult::kWritten);
    EXPECT_EQ(ReadFile(path), HtmlFileText("x"));
    std::remove(path.c_str());
  }
  EXPECT_EQ(WriteHtmlFile(root_ + "/none/x.htm", "x"), HtmlFileResult::kCannotCreate);
}
#endif

// A wizard whose Save fails after writing part of its answers.
class FailingSaveWizard : public dvtest::TestWizard {
 public:
  using TestWizard::TestWizard;
  bool Save(SavedConfiguration& entry) override {
    // The entry is already filled when false is returned, so the caller has to keep such an entry
    // away from the list by itself.
    TestWizard::Save(entry);
    return !fail;
  }
  bool fail = false;
};

TEST_F(FinalPagesTest, KeepingAndOverwritingTheAnswers) {
  FailingSaveWizard wizard(nullptr, connection(), nullptr);
  SavedConfigurationArray list;
  // With keeping switched off the name is not looked at, and nothing is added.
  EXPECT_EQ(KeepAnswers(wizard, list, false, -1, "x", nullptr), KeepResult::kNotKept);
  EXPECT_EQ(KeepAnswers(wizard, list, true, -1, "", nullptr), KeepResult::kEmptyName);
  wizard.title = "první";
  // Index -1 adds a new entry; an index from 0 on overwrites the one at that place.
  ASSERT_EQ(KeepAnswers(wizard, list, true, -1, "a", "popis"), KeepResult::kKept);
  wizard.title = "druhá";
  ASSERT_EQ(KeepAnswers(wizard, list, true, -1, "b", nullptr), KeepResult::kKept);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(0)->wizard_type(), kWizardInput);
  EXPECT_STREQ(list.At(0)->description(), "popis");

  // Overwriting keeps the name and the place and replaces description and data.
  wizard.title = "nová";
  // The name argument plays no part in an overwrite; "ignored" must not turn up in the list.
  ASSERT_EQ(KeepAnswers(wizard, list, true, 0, "ignored", "jiný popis"), KeepResult::kKept);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_STREQ(list.At(0)->name(), "a");
  EXPECT_STREQ(list.At(0)->description(), "jiný popis");
  EXPECT_STREQ(list.At(1)->name(), "b");
  dvtest::TestWizard reader(nullptr, connection(), nullptr);
  ASSERT_TRUE(reader.Load(*list.At(0)));
  EXPECT_EQ(reader.title, "nová");

  // A failed overwrite leaves the old configuration whole, readable and without error.
  wizard.fail = true;
  wizard.title = "ztracená";
  // The name may be null here because an overwrite does not use it.
  EXPECT_EQ(KeepAnswers(wizard, list, true, 0, nullptr, "x"), KeepResult::kSaveFailed);
  EXPECT_EQ(KeepAnswers(wizard, list, true, -1, "c", nullptr), KeepResult::kSaveFailed);
  // The failed overwrite and the failed addition both leave the count at 2, so no half-filled
  // entry got in.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_FALSE(list.At(0)->error());
  EXPECT_STREQ(list.At(0)->description(), "jiný popis");
  // The earlier Load read this entry to its end, so it has to be rewound before it can be read
  // again.
  list.At(0)->Rewind();
  ASSERT_TRUE(reader.Load(*list.At(0)));
  EXPECT_EQ(reader.title, "nová");

  // The flag says that an existing entry will be overwritten. Without it the text depends on
  // whether a name has been typed yet.
  EXPECT_EQ(SaveStatusText(true, "a"),
            "Parametry budou uschovány pod jménem \"a\", a tím budou přepsány parametry dříve "
            "uschované pod tímto jménem.");
  EXPECT_EQ(SaveStatusText(false, "b"), "Parametry budou uschovány pod jménem \"b\".");
  EXPECT_EQ(SaveStatusText(false, ""),
            "Parametry budou uschovány pod jménem, které jste ještě nezadal(a).");
}

}  // namespace
}  // namespace dv
