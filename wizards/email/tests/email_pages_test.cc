// The e-mail wizard's answers and pages: the parameter stream, the column lists of a real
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

TEST(EmailAnswersStream, FiveStringsRoundTripAndTheNewTableFlagIsNotKept) {
  EmailAnswers answers;
  answers.table = "Odběratelé";
  answers.email_column = "adresa";
  answers.date_column = "kdy";
  answers.success_url = "http://example.org/díky.html";
  answers.new_table = true;
  ParamStream stream;
  ASSERT_TRUE(answers.Save(&stream));
  EXPECT_EQ(stream.wizard_type, 2);
  EXPECT_EQ(stream.stream_version, 1);
  // Five NUL-terminated strings; the empty IP column is one 0 byte.
  std::string bytes(stream.bytes().begin(), stream.bytes().end());
  static const char kExpected[] = "Odběratelé\0adresa\0\0kdy\0http://example.org/díky.html";
  EXPECT_EQ(bytes, std::string(kExpected, sizeof kExpected));

  EmailAnswers back;
  back.ip_column = "stale";
  stream.Rewind();
  ASSERT_TRUE(back.Load(&stream));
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
  ParamStream newer;
  ASSERT_TRUE(answers.Save(&newer));
  newer.stream_version = 2;
  newer.Rewind();
  EmailAnswers loaded;
  EXPECT_FALSE(loaded.Load(&newer));
  EXPECT_EQ(loaded.table, "");

  // Only three of the five strings: the load fails.
  std::vector<uint8_t> three = {'t', 0, 'e', 0, 0};
  ParamStream short_stream(three);
  short_stream.stream_version = 1;
  EXPECT_FALSE(loaded.Load(&short_stream));

  // A 40-byte name is cut to 31 bytes, never inside a letter, and the next string is read
  // from behind the whole stored one.
  std::string long_name = std::string(30, 'a') + "čččč" + "b";
  ParamStream stream;
  stream.WriteString(long_name);
  stream.WriteString("mail");
  stream.WriteString("");
  stream.WriteString("");
  stream.WriteString("http://x/");
  stream.stream_version = 1;
  ASSERT_TRUE(loaded.Load(&stream));
  EXPECT_EQ(loaded.table, std::string(30, 'a'));
  EXPECT_EQ(loaded.email_column, "mail");
  EXPECT_EQ(loaded.success_url, "http://x/");
}

TEST(ParamStreamLayout, IntsAreLittleEndianAndAReadPastTheEndFailsEveryLaterRead) {
  ParamStream stream;
  stream.WriteInt(-2);
  stream.WriteInt(0x01020304);
  stream.WriteString(std::nullopt);
  EXPECT_EQ(stream.bytes(), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0}));
  int32_t value = 0;
  ASSERT_TRUE(stream.ReadInt(&value));
  EXPECT_EQ(value, -2);
  ASSERT_TRUE(stream.ReadInt(&value));
  EXPECT_EQ(value, 0x01020304);
  EXPECT_FALSE(stream.ReadInt(&value));  // one byte left
  EXPECT_TRUE(stream.failed());
  EXPECT_EQ(stream.ReadString(), std::nullopt);
  stream.Rewind();
  EXPECT_FALSE(stream.failed());
  // A string without its NUL runs past the data: refused.
  ParamStream cut(std::vector<uint8_t>{'a', 'b'});
  std::string text;
  EXPECT_FALSE(cut.ReadStringInto(10, &text));
  EXPECT_TRUE(cut.failed());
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
