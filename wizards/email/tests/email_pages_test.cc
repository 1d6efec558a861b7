// The e-mail wizard's answers and pages: the kept strings, the column lists of a real
// table and the checks that keep a page open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "wizards/email/email_answers.h"
#include "wizards/email/email_pages.h"

namespace dv {
namespace {

using Lines = std::vector<std::string>;

class EmailPagesTest : public scratch::ConnectedServerTest {
 protected:
  EmailPagesTest() : ConnectedServerTest("em", "App", "wizards.") {}
  void Sql(const std::string& text) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), text.c_str(), &result), 0) << text;
  }
};

std::string Bytes(const SavedConfiguration& entry) {
  return std::string(reinterpret_cast<const char*>(entry.data()), entry.length());
}

TEST(EmailAnswersStream, FiveStringsRoundTripAndTheNewTableFlagIsNotKept) {
  EmailAnswers answers;
  answers.table = "Odběratelé";
  answers.email_column = "adresa";
  answers.date_column = "kdy";
  answers.success_url = "http://example.org/díky.html";
  answers.new_table = true;
  SavedConfiguration entry;
  ASSERT_TRUE(answers.Save(entry));
  EXPECT_EQ(entry.wizard_type(), 2);
  EXPECT_EQ(entry.stream_version(), 1);
  // Five NUL-terminated strings; the empty IP column is one 0 byte.
  static const char kExpected[] = "Odběratelé\0adresa\0\0kdy\0http://example.org/díky.html";
  EXPECT_EQ(Bytes(entry), std::string(kExpected, sizeof kExpected));

  EmailAnswers back;
  back.ip_column = "stale";
  entry.Rewind();
  ASSERT_TRUE(back.Load(entry));
  EXPECT_EQ(back.table, answers.table);
  EXPECT_EQ(back.email_column, "adresa");
  EXPECT_EQ(back.ip_column, "");
  EXPECT_EQ(back.date_column, "kdy");
  EXPECT_EQ(back.success_url, answers.success_url);
  EXPECT_FALSE(back.new_table);
}

TEST(EmailAnswersStream, NewerShortAndOverlongStreams) {
  EmailAnswers answers;
  answers.table = "t";
  answers.email_column = "e";
  SavedConfiguration newer;
  ASSERT_TRUE(answers.Save(newer));
  newer.SetVersion(2);
  newer.Rewind();
  EmailAnswers loaded;
  EXPECT_FALSE(loaded.Load(newer));
  EXPECT_EQ(loaded.table, "");

  // Only three of the five strings, or a last string without its NUL: the load fails.
  const std::vector<std::vector<uint8_t>> short_streams = {
      {'t', 0, 'e', 0, 0},
      {'t', 0, 'e', 0, 0, 0, 'h', 't'},
  };
  for (const auto& bytes : short_streams) {
    SavedConfiguration cut;
    ASSERT_TRUE(cut.SetData(bytes.data(), bytes.size()));
    cut.SetVersion(1);
    EXPECT_FALSE(loaded.Load(cut)) << bytes.size();
    EXPECT_TRUE(cut.error());
  }

  // A 40-byte name is cut to 31 bytes, never inside a letter, and the next string is read
  // from behind the whole stored one.
  std::string long_name = std::string(30, 'a') + "čččč" + "b";
  SavedConfiguration entry;
  entry.WriteString(long_name.c_str());
  entry.WriteString("mail");
  entry.WriteString("");
  entry.WriteString(nullptr);
  entry.WriteString("http://x/");
  entry.SetVersion(1);
  ASSERT_TRUE(loaded.Load(entry));
  EXPECT_EQ(loaded.table, std::string(30, 'a'));
  EXPECT_EQ(loaded.email_column, "mail");
  EXPECT_EQ(loaded.success_url, "http://x/");
  // A failed entry is not read at all.
  EmailAnswers untouched;
  untouched.table = "keep";
  int32_t past_end = 0;
  EXPECT_FALSE(entry.ReadInt(&past_end));
  EXPECT_FALSE(untouched.Load(entry));
  EXPECT_EQ(untouched.table, "keep");
}

TEST_F(EmailPagesTest, ColumnCombosListTextAndTimestampColumnsLowerCased) {
  Sql("CREATE TABLE Reg (Adresa CHAR(100), Poznámka STRING, Počet INTEGER, Kdy TIMESTAMP, "
      "Den DATE, Ip CHAR(15))");
  EmailColumnLists lists;
  std::string message;
  ASSERT_TRUE(FillEmailColumnCombos(connection(), "reg", &lists, &message)) << message;
  EXPECT_EQ(lists.email, (Lines{"adresa", "poznámka", "ip"}));
  EXPECT_EQ(lists.ip, (Lines{"<žádný>", "adresa", "poznámka", "ip"}));
  EXPECT_EQ(lists.date, (Lines{"<žádný>", "kdy"}));

  EXPECT_FALSE(FillEmailColumnCombos(connection(), "Nic", &lists, &message));
  EXPECT_EQ(message, "Databázová tabulka `Nic` neexistuje!");
}

TEST_F(EmailPagesTest, NextKeepsThePageWithItsWarning) {
  Sql("CREATE TABLE Reg (Adresa CHAR(100), Ip CHAR(45), Kdy TIMESTAMP)");
  struct Case {
    const char* what;
    bool create_new;
    const char* new_name;
    const char* table;  // "" selects none
    const char* email;
    const char* ip;
    const char* warning;  // "" accepted
    EmailControl focus;
  };
  const Case cases[] = {
      {"a taken name, in any case", true, "REG", "", "", "",
       "Tabulka tohoto jména už existuje. Zadejte jiné jméno.", EmailControl::kNewTableName},
      {"an empty name", true, "", "", "", "", "Zadejte jméno nové tabulky.",
       EmailControl::kNewTableName},
      {"a new name", true, "Nová", "", "", "", "", EmailControl::kNone},
      {"no table", false, "", "", "", "", "Vyberte tabulku, do které budou ukládány e-maily.",
       EmailControl::kTable},
      {"no e-mail column", false, "", "Reg", "", "",
       "Vyberte sloupec v tabulce, do kterého budou ukládány e-maily.", EmailControl::kEmailColumn},
      {"the same column twice", false, "", "Reg", "adresa", "adresa",
       "Vyberte sloupec pro uschování IP adres, který je různý od sloupce pro uschování e-mailů.",
       EmailControl::kIpColumn},
      {"no IP column", false, "", "Reg", "adresa", "<žádný>", "", EmailControl::kNone},
      {"two columns", false, "", "Reg", "adresa", "ip", "", EmailControl::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmailTablePage page;
    std::string message;
    ASSERT_TRUE(page.Activate(connection(), EmailAnswers(), &message)) << message;
    page.SetCreateNew(c.create_new);
    page.new_table_name = c.new_name;
    if (*c.table != 0) {
      ASSERT_TRUE(page.SelectTable(connection(), c.table, &message));
    }
    page.selected_email = c.email;
    if (*c.ip != 0) page.selected_ip = c.ip;
    EmailAnswers answers;
    answers.email_column = "old";
    PageCheck check = page.Next(&answers);
    EXPECT_EQ(check.warning, c.warning);
    EXPECT_EQ(check.accepted, *c.warning == 0);
    EXPECT_EQ(check.focus, c.focus);
    if (check.accepted) {
      EXPECT_EQ(answers.new_table, c.create_new);
      EXPECT_EQ(answers.table, c.create_new ? c.new_name : c.table);
      EXPECT_EQ(answers.email_column, c.email);
      EXPECT_EQ(answers.ip_column, std::string(c.ip) == "ip" ? "ip" : "");
    }
  }
}

TEST_F(EmailPagesTest, ActivationShowsTheKeptAnswers) {
  Sql("CREATE TABLE Reg (Adresa CHAR(100), Ip CHAR(45), Kdy TIMESTAMP)");
  EmailAnswers answers;
  answers.table = "Reg";
  answers.email_column = "adresa";
  EmailTablePage page;
  std::string message;
  ASSERT_TRUE(page.Activate(connection(), answers, &message)) << message;
  EXPECT_FALSE(page.create_new());
  EXPECT_TRUE(page.ExistingTableControlsEnabled());
  EXPECT_EQ(page.tables(), (Lines{"Reg"}));
  EXPECT_EQ(page.selected_table(), "Reg");
  EXPECT_EQ(page.selected_email, "adresa");
  EXPECT_EQ(page.selected_ip, "<žádný>");
  EXPECT_EQ(page.selected_date, "<žádný>");

  answers.new_table = true;
  answers.table = "Nová";
  ASSERT_TRUE(page.Activate(connection(), answers, &message));
  EXPECT_TRUE(page.NameFieldEnabled());
  EXPECT_EQ(page.new_table_name, "Nová");
}

TEST(EmailSuccessUrlPage, DefaultIsAcceptedAndEmptyRefused) {
  EmailAnswers answers;
  EXPECT_EQ(SuccessUrlFieldText(answers), "http://");
  PageCheck empty = TakeSuccessUrl("", &answers);
  EXPECT_FALSE(empty.accepted);
  EXPECT_EQ(empty.warning,
            "Zadejte URL stránky, která má být zobrazena, pokud bude registrace e-mailu úspěšná.");
  EXPECT_EQ(empty.focus, EmailControl::kUrl);
  ASSERT_TRUE(TakeSuccessUrl(SuccessUrlFieldText(answers), &answers).accepted);
  EXPECT_EQ(answers.success_url, "http://");
  EXPECT_EQ(SuccessUrlFieldText(answers), "http://");
}

}  // namespace
}  // namespace dv
