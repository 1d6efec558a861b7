// The survey as visitors use it: the objects that the wizard makes, served by the dvcgi
// program; votes with and without the cookie, two questions, and votes with bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
#include "e2e_fixture.h"
#include "wizards/framework/final_pages.h"
#include "wizards/survey/survey_generation.h"
#include "wizards/survey/survey_wizard.h"
#include "wizards/survey/tests/survey_test_support.h"
#include "wizards/testing/owner_connection.h"

namespace dv::e2e {
namespace {

using Lines = std::vector<std::string>;

// Runs the survey from the wizard's output to the visitor's page. SetUp makes a server, lets the
// wizard create a survey with one question, adds a second one and keeps both ids in colour_ and
// animal_. The tests then send requests through Page and Vote, and judge them by the returned HTML
// and headers and by the rows that Answers and Others read from the tables. The owner's connection
// is closed before the first request, and later reads open a short one of their own.
class SurveyServedTest : public DvcgiTest {
 protected:
  void SetUp() override {
    DvcgiTest::SetUp();
    MakeServer();
    WriteConfig("debug", 0);
    // The role must exist before __web can join it, and both come before the generation, which
    // gives rights to the web user.
    Admin({"role", "create", server(), "shop", "Web_user"});
    Admin({"role", "add", server(), "shop", "Web_user", "__web"});
    // The wizard makes the survey through the record execution: the statements, the
    // templates and the web user's rights on every object, then the first question.
    Open();
    SurveyWizard wizard(nullptr, owner_.handle(), nullptr);
    // The answers have to be in place before the summary is built, and the summary before the
    // generation steps run.
    wizard.answers() = Question(SurveyOperation::kCreateSurvey, "Barva", {"modrá", "zelená"});
    ASSERT_TRUE(wizard.BuildSummary(nullptr));
    ASSERT_TRUE(RunGenerationSteps(nullptr, wizard));
    // This title and these answers carry tags and quotes on purpose: the tests look for their
    // escaped forms in the pages.
    ASSERT_TRUE(FinishSurvey(
        owner_.handle(),
        Question(SurveyOperation::kAddQuestion, "Zvíře <b>", {"pes \"Rex\"", "kočka", "<i>myš"}),
        &prompts_));
    // The ids are read back instead of assumed. With just two questions, "is Barva" and "is not
    // Barva" each match one row.
    colour_ = Number("SELECT CAST(id AS STRING) FROM Fw_questions WHERE title=\"Barva\"");
    animal_ = Number("SELECT CAST(id AS STRING) FROM Fw_questions WHERE title<>\"Barva\"");
    Close();
  }
  void TearDown() override {
    // Also covers a SetUp that stopped at a failed assertion before its own Close, since TearDown
    // runs even then.
    Close();
    DvcgiTest::TearDown();
  }

  static SurveyAnswers Question(SurveyOperation operation, std::string title, Lines answers) {
    SurveyAnswers a;
    a.operation = operation;
    a.title = std::move(title);
    // Built from a.title because the parameter has been moved from by now. "Barva" gives "Co
    // Barva?".
    a.question = "Co " + a.title + "?";
    a.answers = std::move(answers);
    return a;
  }
  void Open() {
    owner_.Open(server(), "shop");
    open_ = true;
  }
  void Close() {
    owner_.Close();
    open_ = false;
  }
  void Sql(const std::string& text) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(owner_.handle(), text.c_str(), &result), 0) << text;
  }
  // The rows of a SELECT of text columns, through a connection of its own when none is open.
  Lines Rows(const std::string& select, int columns = 1) {
    if (open_) return owner_.Rows(select, columns);
    owner_.Open(server(), "shop");
    Lines rows = owner_.Rows(select, columns);
    owner_.Close();
    return rows;
  }
  std::string Number(const std::string& select) {
    Lines rows = Rows(select);
    // No row or several rows give "?", which cannot be mistaken for an id.
    return rows.size() == 1 ? rows[0] : "?";
  }
  // Every answer as "id question value ip".
  Lines Answers() {
    // The order by id puts the votes in the order in which they were stored, so a test can tell
    // whose row is whose by its index.
    return Rows(
        "SELECT CAST(id AS STRING), CAST(question_id AS STRING), "
        "CAST(alternative_value AS STRING), ip_address FROM Fw_answers ORDER BY id",
        4);
  }
  // The questions and their alternatives.
  Lines Others() {
    // Questions and alternatives go into one list, so a single comparison shows a change in either
    // table.
    Lines rows =
        Rows("SELECT CAST(id AS STRING), title, question FROM Fw_questions ORDER BY id", 3);
    for (const std::string& row :
         Rows("SELECT CAST(question_id AS STRING), CAST(value AS STRING), title FROM "
              "Fw_alternatives ORDER BY question_id, value",
              3))
      rows.push_back(row);
    return rows;
  }

  Response Page(const std::string& object, const std::string& query,
                const std::string& cookie = "") {
    Request request;
    request.path_info = "/" + server() + "/shop/" + object;
    request.query = query;
    // Without a cookie the variable is left out altogether, as for a visitor who comes for the
    // first time.
    if (!cookie.empty()) request.env.push_back({"HTTP_COOKIE", cookie});
    return Run(request);
  }
  Response Vote(const std::string& body, const std::string& cookie = "",
                const std::string& address = "10.0.0.7") {
    Request request;
    request.method = "POST";
    // Votes go to the same object that shows the question, so the response to a vote is the page
    // with the new counts.
    request.path_info = "/" + server() + "/shop/fw_question.htd";
    request.body = body;
    request.content_type = "application/x-www-form-urlencoded";
    request.remote_addr = address;
    if (!cookie.empty()) request.env.push_back({"HTTP_COOKIE", cookie});
    return Run(request);
  }

  dvtest::OwnerConnection owner_;
  bool open_ = false;
  dvtest::RecordingSurveyPrompts prompts_;
  std::string colour_;
  std::string animal_;
};

TEST_F(SurveyServedTest, ListLinksToEachQuestionWithItsTitleEscaped) {
  Response list = Page("fw_question_list.htd", "");
  EXPECT_EQ(list.StatusLine(), "Status: 200 OK") << list.body;
  EXPECT_NE(list.body.find("charset=utf-8"), std::string::npos);
  EXPECT_NE(list.body.find("/fw_question.htd?qid=" + colour_ + "\">Barva</a>"), std::string::npos)
      << list.body;
  EXPECT_NE(list.body.find("/fw_question.htd?qid=" + animal_ + "\">Zvíře &lt;b&gt;</a>"),
            std::string::npos);
}

TEST_F(SurveyServedTest, VoteSetsTheCookieAndASecondVoteChangesTheSameRow) {
  Response first = Vote("qid=" + colour_ + "&vote=true&value=1");
  ASSERT_EQ(first.StatusLine(), "Status: 200 OK") << first.body;
  Lines answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  // A row reads "id question value ip", so the answer's id is everything before the first space.
  std::string id = answers[0].substr(0, answers[0].find(' '));
  EXPECT_EQ(answers[0], id + " " + colour_ + " 1 10.0.0.7");
  // The cookie's name carries the question's id and its value the answer's id. That pair lets a
  // later vote find its row. The name is set in capitals, while the requests below send it in
  // small letters, so the lookup must accept both.
  EXPECT_NE(first.headers.find("Set-Cookie: FW_QID" + colour_ + "=" + id + "; expires="),
            std::string::npos)
      << first.headers;
  // Values count from 0 in the order of the answers, so value=1 is "zelená", the second one. The
  // visitor's own choice is shown in bold.
  EXPECT_NE(first.body.find("zelená</B>&nbsp;(1)"), std::string::npos) << first.body;
  EXPECT_NE(first.body.find("Dosud hlasovalo 1 lidí."), std::string::npos);
  EXPECT_NE(first.body.find("NAME=\"qid\" VALUE=\"" + colour_ + "\""), std::string::npos);

  // The browser sends the cookie back: the same row changes, the total stays, and an IPv6
  // address is stored whole.
  const std::string v6 = "2001:db8:85a3:8d3:1319:8a2e:370:7348";
  Response second =
      Vote("qid=" + colour_ + "&vote=true&value=0", "fw_qid" + colour_ + "=" + id, v6);
  ASSERT_EQ(second.StatusLine(), "Status: 200 OK") << second.body;
  // There is still one row with the same id: its value went from 1 to 0, and its address from the
  // IPv4 one to all 36 characters of the IPv6 one.
  EXPECT_EQ(Answers(), Lines{id + " " + colour_ + " 0 " + v6});
  EXPECT_NE(second.body.find("Dosud hlasovalo 1 lidí."), std::string::npos);
  EXPECT_NE(second.body.find("<B>modrá</B>&nbsp;(1)"), std::string::npos) << second.body;

  // Showing the question with the cookie marks the visitor's choice.
  Response shown = Page("fw_question.htd", "qid=" + colour_, "fw_qid" + colour_ + "=" + id);
  EXPECT_NE(shown.body.find("CHECKED ><B>modrá</B>"), std::string::npos) << shown.body;
}

TEST_F(SurveyServedTest, EachQuestionShowsOnlyItsOwnAlternativesAndCounts) {
  ASSERT_EQ(Vote("qid=" + colour_ + "&vote=true&value=1").StatusLine(), "Status: 200 OK");
  // Neither vote for this question sends a cookie, so they count as two visitors even though the
  // address is the same. That gives (2) and a total of 2.
  ASSERT_EQ(Vote("qid=" + animal_ + "&vote=true&value=2").StatusLine(), "Status: 200 OK");
  ASSERT_EQ(Vote("qid=" + animal_ + "&vote=true&value=2").StatusLine(), "Status: 200 OK");
  Response colour = Page("fw_question.htd", "qid=" + colour_);
  // This request has no cookie, so no choice is marked and the count follows the name without a
  // closing bold tag.
  EXPECT_NE(colour.body.find("modrá&nbsp;(0)"), std::string::npos) << colour.body;
  EXPECT_NE(colour.body.find("zelená&nbsp;(1)"), std::string::npos);
  EXPECT_EQ(colour.body.find("kočka"), std::string::npos);
  EXPECT_NE(colour.body.find("Dosud hlasovalo 1 lidí."), std::string::npos);
  Response animal = Page("fw_question.htd", "qid=" + animal_);
  EXPECT_NE(animal.body.find("pes &quot;Rex&quot;&nbsp;(0)"), std::string::npos) << animal.body;
  EXPECT_NE(animal.body.find("&lt;i&gt;myš&nbsp;(2)"), std::string::npos);
  EXPECT_EQ(animal.body.find("modrá"), std::string::npos);
  // Finding the escaped text is not enough: the raw tag must not appear anywhere else on the page
  // either.
  EXPECT_EQ(animal.body.find("<i>"), std::string::npos);
  EXPECT_NE(animal.body.find("Dosud hlasovalo 2 lidí."), std::string::npos);
}

TEST_F(SurveyServedTest, BadVotesChangeNothingBeyondTheVotersOwnRow) {
  ASSERT_EQ(Vote("qid=" + colour_ + "&vote=true&value=1").StatusLine(), "Status: 200 OK");
  ASSERT_EQ(Vote("qid=" + animal_ + "&vote=true&value=0").StatusLine(), "Status: 200 OK");
  // The snapshots are taken once, before the loop, so every bad vote is measured against the same
  // two good ones.
  const Lines answers = Answers();
  const Lines others = Others();
  ASSERT_EQ(answers.size(), 2u);
  // These ids let the cases send real cookies: the voter's own answer, and one that belongs to the
  // other question.
  std::string colour_answer = answers[0].substr(0, answers[0].find(' '));
  std::string animal_answer = answers[1].substr(0, answers[1].find(' '));
  struct Case {
    const char* what;
    std::string body;
    std::string cookie;
  };
  const std::string cookie = "fw_qid" + colour_ + "=";
  // Decoded, the first qid is "1 OR 1=1", and %3B puts a semicolon before a DELETE. The text and
  // SQL cookies come with value=0 while the stored colour vote is 1, so a changed row would show.
  // A cookie that is not accepted must not lead to a new row either.
  const Case cases[] = {
      {"a qid that is no number", "qid=1%20OR%201%3D1&vote=true&value=1", ""},
      {"a qid of SQL", "qid=" + colour_ + "%3BDELETE%20FROM%20Fw_answers&vote=true&value=1", ""},
      {"a qid that names no question", "qid=9999&vote=true&value=1", ""},
      {"a value that is SQL", "qid=" + colour_ + "&vote=true&value=1%3BDELETE%20FROM%20Fw_answers",
       cookie + colour_answer},
      {"another question's answer as the cookie", "qid=" + colour_ + "&vote=true&value=0",
       cookie + animal_answer},
      {"a text cookie", "qid=" + colour_ + "&vote=true&value=0", cookie + "abc"},
      {"an SQL cookie", "qid=" + colour_ + "&vote=true&value=0", cookie + "1%20OR%201%3D1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The response is ignored on purpose: the case is decided by the tables alone.
    Vote(c.body, c.cookie);
    EXPECT_EQ(Answers(), answers);
    EXPECT_EQ(Others(), others);
  }
}

}  // namespace
}  // namespace dv::e2e
