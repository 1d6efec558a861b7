// The e-mail wizard's generation against a real server: the table created or widened, the
// rights of "Web_user", and the texts of the form and of the WWW object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "wizards/email/email_answers.h"
#include "wizards/email/email_generation.h"
#include "wizards/email/email_pages.h"
#include "wizards/form_script/form_script_library.h"

namespace dv {
namespace {

// Golden texts are written with LF; the wizard writes CR LF.
std::string Crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

class RecordingPrompts : public EmailPrompts {
 public:
  void Error(const std::string& text) override { errors.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return answer_yes;
  }
  std::vector<std::string> errors;
  std::vector<std::string> questions;
  bool answer_yes = true;
};

class EmailGenerationTest : public scratch::ConnectedServerTest {
 protected:
  EmailGenerationTest() : ConnectedServerTest("eg", "App", "wizards.") {}
  void SetUp() override {
    ConnectedServerTest::SetUp();
    ASSERT_EQ(ObjectCreate(connection(), "Web_user", kDvCategoryRole, &role_), 0);
  }
  void Sql(const std::string& text) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), text.c_str(), &result), 0) << text;
  }
  // The declared length of a column, 0 when it does not exist.
  int Length(const char* table, const char* column) {
    DvNumber number = DV_NO_NUMBER;
    if (ObjectFind(connection(), table, kDvCategoryTable, &number) != 0) return 0;
    uint16_t length = 0;
    if (AttributeInfoGet(connection(), number, column, nullptr, nullptr, nullptr, &length) == 0)
      return 0;
    return length;
  }
  DvNumber role_ = DV_NO_NUMBER;
  RecordingPrompts prompts_;
};

TEST_F(EmailGenerationTest, NewTableGetsThreeColumnsAndTheObjectListsAllThree) {
  EmailAnswers answers;
  answers.table = "Registrace";
  answers.new_table = true;
  answers.success_url = "http://www.example.cz/dekujeme.html";
  EmailGenerated out;
  ASSERT_TRUE(GenerateEmail(connection(), &answers, "email1", "http://h/cgi-bin/dvcgi.exe/S/App",
                            &prompts_, &out));
  EXPECT_TRUE(prompts_.errors.empty());
  EXPECT_NE(out.created_table, DV_NO_NUMBER);
  EXPECT_EQ(answers.email_column, "e-mail");
  EXPECT_EQ(answers.ip_column, "IP address");
  EXPECT_EQ(answers.date_column, "datetime");
  EXPECT_EQ(Length("Registrace", "e-mail"), 254);
  EXPECT_EQ(Length("Registrace", "IP address"), 45);
  EXPECT_EQ(out.template_text, Crlf(R"g(<HTML>
<HEAD>
  <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">
  <META HTTP-EQUIV="Refresh" CONTENT="0; URL=http://www.example.cz/dekujeme.html">
</HEAD>

<%dvc%>
SQLStatement:
+ INSERT INTO `Registrace`(`e-mail`,`IP address`,`datetime`)
+ VALUES("%email%","%REMOTE_ADDR%",CURRENT_TIMESTAMP)
<%/dvc%>

<BODY><A HREF="http://www.example.cz/dekujeme.html">http://www.example.cz/dekujeme.html</A>
</BODY>
</HTML>
)g"));

  // The INSERT, with the values dvcgi would cite, stores a whole IPv6 address.
  Sql("INSERT INTO `Registrace`(`e-mail`,`IP address`,`datetime`) VALUES(\"a@b.cz\","
      "\"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255\",CURRENT_TIMESTAMP)");

  // A second run for the same name fails with its message and changes nothing.
  EmailAnswers again = EmailAnswers();
  again.table = "Registrace";
  again.new_table = true;
  EXPECT_FALSE(GenerateEmail(connection(), &again, "email2", "u", &prompts_, &out));
  EXPECT_EQ(prompts_.errors, std::vector<std::string>{"Nelze vytvořit tabulku Registrace!"});
}

TEST_F(EmailGenerationTest, ExistingTableWithOnlyTheEmailColumn) {
  Sql("CREATE TABLE Lide (Jmeno CHAR(40), Mail CHAR(254))");
  EmailAnswers answers;
  answers.table = "Lide";
  answers.email_column = "mail";
  answers.success_url = "http://";
  EmailGenerated out;
  ASSERT_TRUE(GenerateEmail(connection(), &answers, "email1", "u", &prompts_, &out));
  EXPECT_EQ(out.created_table, DV_NO_NUMBER);
  EXPECT_EQ(out.template_text, Crlf(R"g(<HTML>
<HEAD>
  <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">
  <META HTTP-EQUIV="Refresh" CONTENT="0; URL=http://">
</HEAD>

<%dvc%>
SQLStatement:
+ INSERT INTO `Lide`(`mail`)
+ VALUES("%email%")
<%/dvc%>

<BODY><A HREF="http://">http://</A>
</BODY>
</HTML>
)g"));
}

TEST_F(EmailGenerationTest, TextColumnsAreWidenedOnlyWhenTooShort) {
  struct Case {
    const char* what;
    const char* email_type;
    const char* ip_type;  // null: no IP column chosen
    int email_after;
    int ip_after;
  };
  const Case cases[] = {
      {"100 widened to 254", "CHAR(100)", nullptr, 254, 0},
      {"254 kept", "CHAR(254)", nullptr, 254, 0},
      {"longer kept", "CHAR(300)", nullptr, 300, 0},
      {"IP at 45 kept", "CHAR(254)", "CHAR(45)", 254, 45},
      {"IP at 15 widened", "CHAR(100)", "CHAR(15)", 254, 45},
      {"IP at 60 kept", "CHAR(254)", "CHAR(60)", 254, 60},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string table = "T" + std::to_string(++n);
    Sql("CREATE TABLE " + table + " (Mail " + c.email_type + ", Kdy TIMESTAMP" +
        (c.ip_type ? std::string(", Ip ") + c.ip_type : "") + ")");
    EmailAnswers answers;
    answers.table = table;
    answers.email_column = "mail";
    answers.date_column = "kdy";
    if (c.ip_type) answers.ip_column = "ip";
    answers.success_url = "http://x/";
    EmailGenerated out;
    ASSERT_TRUE(GenerateEmail(connection(), &answers, "email1", "u", &prompts_, &out));
    EXPECT_EQ(Length(table.c_str(), "mail"), c.email_after);
    if (c.ip_type) {
      EXPECT_EQ(Length(table.c_str(), "ip"), c.ip_after);
    }
  }
  EXPECT_TRUE(prompts_.errors.empty());
  EXPECT_TRUE(prompts_.questions.empty());
}

TEST_F(EmailGenerationTest, MissingTableOrColumnFailsWithItsMessage) {
  Sql("CREATE TABLE Lide (Mail CHAR(254))");
  EmailAnswers answers;
  answers.table = "Nikde";
  answers.email_column = "mail";
  EmailGenerated out;
  EXPECT_FALSE(GenerateEmail(connection(), &answers, "e", "u", &prompts_, &out));
  answers.table = "Lide";
  answers.ip_column = "ip";
  EXPECT_FALSE(GenerateEmail(connection(), &answers, "e", "u", &prompts_, &out));
  EXPECT_EQ(prompts_.errors, (std::vector<std::string>{"Nelze zjistit informace o tabulce Nikde!",
                                                       "V tabulce Lide neexistuje sloupec ip!"}));
}

TEST_F(EmailGenerationTest, RefusedWideningAsksWhetherToGoOn) {
  Sql("CREATE TABLE Lide (Mail CHAR(100))");
  ASSERT_EQ(UserCreate(connection(), "__web", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  // The web user may not change a table's definition: the ALTER is refused.
  ASSERT_EQ(WebUserLogin(connection()), 0);
  ASSERT_EQ(ApplicationSelect(connection(), "App", 0), 0);
  EmailAnswers answers;
  answers.table = "Lide";
  answers.email_column = "mail";
  EmailGenerated out;
  prompts_.answer_yes = false;
  EXPECT_FALSE(GenerateEmail(connection(), &answers, "e", "u", &prompts_, &out));
  ASSERT_EQ(prompts_.questions.size(), 1u);
  EXPECT_NE(prompts_.questions[0].find("do sloupce mail v tabulce Lide."), std::string::npos);
  EXPECT_NE(prompts_.questions[0].find("maximální délku na 254 znaků"), std::string::npos);
  EXPECT_TRUE(prompts_.errors.empty());
  // Yes goes on; the rights, which only the owner writes, then fail.
  prompts_.answer_yes = true;
  EXPECT_FALSE(GenerateEmail(connection(), &answers, "e", "u", &prompts_, &out));
  EXPECT_EQ(prompts_.questions.size(), 2u);
  EXPECT_EQ(prompts_.errors, std::vector<std::string>{"Nelze nastavit práva k tabulce Lide!"});
}

TEST_F(EmailGenerationTest, WebUserMayInsertAndReadEveryColumnKeepingEarlierRights) {
  Sql("CREATE TABLE Lide (Mail CHAR(254))");
  DvNumber table = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(connection(), "Lide", kDvCategoryTable, &table), 0);
  uint8_t earlier[DV_RIGHTS_RECORD] = {DV_RIGHT_DELETE, 0xAA};
  ASSERT_EQ(PrivilegeAccess(connection(), role_, kDvCategoryRole, table, DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_WRITE, earlier),
            0);
  EmailAnswers answers;
  answers.table = "Lide";
  answers.email_column = "mail";
  EmailGenerated out;
  ASSERT_TRUE(GenerateEmail(connection(), &answers, "e", "u", &prompts_, &out));
  uint8_t object[DV_RIGHTS_RECORD] = {};
  uint8_t records[DV_RIGHTS_RECORD] = {};
  ASSERT_EQ(PrivilegeAccess(connection(), role_, kDvCategoryRole, 0, table, DV_ACCESS_READ, object),
            0);
  ASSERT_EQ(PrivilegeAccess(connection(), role_, kDvCategoryRole, table, DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_READ, records),
            0);
  for (int i = 1; i < DV_RIGHTS_RECORD; ++i) EXPECT_EQ(object[i], 0x55) << i;
  EXPECT_EQ(records[0], DV_RIGHT_DELETE | DV_RIGHT_INSERT);
  EXPECT_EQ(records[1], 0xAA);
}

TEST_F(EmailGenerationTest, KeptConfigurationOfANewTableReopensAsThatTable) {
  EmailAnswers answers;
  answers.table = "Odber";
  answers.new_table = true;
  answers.success_url = "http://x/";
  EmailGenerated out;
  ASSERT_TRUE(GenerateEmail(connection(), &answers, "email1", "u", &prompts_, &out));
  SavedConfiguration entry;
  ASSERT_TRUE(answers.Save(entry));
  entry.Rewind();
  EmailAnswers reopened;
  ASSERT_TRUE(reopened.Load(entry));
  EmailTablePage page;
  std::string message;
  ASSERT_TRUE(page.Activate(connection(), reopened, &message)) << message;
  EXPECT_FALSE(page.create_new());
  EXPECT_EQ(page.selected_table(), "Odber");
  EXPECT_EQ(page.selected_email, "e-mail");
  EXPECT_EQ(page.selected_ip, "IP address");
  EXPECT_EQ(page.selected_date, "datetime");
  EXPECT_EQ(page.columns().email, (std::vector<std::string>{"e-mail", "ip address"}));
}

TEST(EmailTexts, SuccessUrlIsEscapedWhereverItAppears) {
  EmailAnswers answers;
  answers.table = "T";
  answers.email_column = "m";
  answers.success_url = "http://x/?a=1&b=\"><%GetEnv(\"PATH\")%><script>'";
  std::string text = EmailTemplateText(answers);
  const std::string escaped =
      "http://x/?a=1&amp;b=&quot;&gt;&lt;%GetEnv(&quot;PATH&quot;)%&gt;&lt;script&gt;&#39;";
  EXPECT_NE(text.find("URL=" + escaped + "\">"), std::string::npos);
  EXPECT_NE(text.find("<A HREF=\"" + escaped + "\">" + escaped + "</A>"), std::string::npos);
  EXPECT_EQ(text.find("<script"), std::string::npos);
  // The only template citations are the connector's markers.
  size_t citations = 0;
  for (size_t at = text.find("<%"); at != std::string::npos; at = text.find("<%", at + 1))
    ++citations;
  EXPECT_EQ(citations, 2u);
}

TEST(EmailTexts, FormCarriesTheMaskFunctionAndNamesTheObject) {
  std::string html = EmailHtmlCode("http://h/cgi-bin/dvcgi.exe/S/App", "přihláška");
  EXPECT_EQ(html, "<SCRIPT LANGUAGE=\"JavaScript\">\r\n" +
                      FormScriptBlockText(FormScriptBlock::kEmailMask) +
                      Crlf(R"g(function _fw_onSubmitForm1(thisform)
{
  if( !_fw_isMaskEmail(thisform.email.value) )
  {
    alert("Tento údaj není e-mailovou adresou!");
    thisform.email.focus();
    thisform.email.select();
    return false;
  }
  return true;
}
</SCRIPT>
<FORM METHOD="POST" ACTION="http://h/cgi-bin/dvcgi.exe/S/App/`přihláška`.htd" onSubmit="return _fw_onSubmitForm1(this)">
E-mail:&nbsp;<INPUT TYPE="TEXT" NAME="email" SIZE="20" MAXLENGTH="254"><INPUT TYPE="SUBMIT" VALUE="Registruj">
</FORM>
)g"));
}

}  // namespace
}  // namespace dv
