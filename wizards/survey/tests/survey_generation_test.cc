// The survey wizard's records, texts and completion, and the survey's own queries run
// against a real server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dvkernel.h"
#include "wizards/survey/survey_generation.h"
#include "wizards/survey/tests/survey_test_support.h"

namespace dv {
namespace {

using Lines = std::vector<std::string>;

// A golden file of tests/golden, written with LF line ends.
std::string Golden(const char* name) {
  // Without DV_SOURCE_DIR the path starts at the current directory, so the tests must then run
  // from the source root. Binary mode keeps the line ends as they are stored.
  const char* root = std::getenv("DV_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/wizards/survey/tests/golden/" + name,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that can't be opened also reads as empty, so this names the missing golden file instead
  // of leaving only a puzzling text difference.
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

// Expects LF input: a golden file saved with CR LF would come out with CR CR LF and no longer
// match the template.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(SurveySummary, RecordsOfEachOperation) {
  std::vector<SurveyRecord> create = BuildSurveySummary(SurveyOperation::kCreateSurvey);
  Lines names;
  std::vector<int> categories;
  for (const SurveyRecord& r : create) {
    names.push_back(r.name);
    categories.push_back(r.category);
  }
  EXPECT_EQ(names, (Lines{"Fw_answer_id", "Fw_question_id", "Fw_questions", "Fw_alternatives",
                          "Fw_answers", "Fw_question_list", "Fw_question", "akce"}));
  // The categories run parallel to the names above. The last 0 belongs to the action line "akce",
  // which stands for no object.
  EXPECT_EQ(categories, (std::vector<int>{20, 20, 0, 0, 0, 18, 18, 0}));
  EXPECT_EQ(create[4].description,
            "tabulka, do které se zaznamenávají odpovědi internetových uživatelů");
  EXPECT_TRUE(create.back().action_only);
  EXPECT_EQ(create.back().description, "vytvoření první anketní otázky");

  struct Case {
    SurveyOperation operation;
    const char* action;
  };
  for (Case c : {Case{SurveyOperation::kAddQuestion, "vytvoření nové anketní otázky"},
                 Case{SurveyOperation::kDeleteQuestion,
                      "odstranění vybrané anketní otázky, nabízených variant odpovědí a "
                      "odpovědí internetových uživatelů"}}) {
    std::vector<SurveyRecord> records = BuildSurveySummary(c.operation);
    // Asserted, not just expected, because the next lines read records[0].
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "akce");
    EXPECT_EQ(records[0].description, c.action);
  }
}

TEST(SurveyTexts, StatementsAndTemplatesMatchTheirGoldenTexts) {
  std::istringstream ddl(Golden("survey_ddl.sql"));
  std::string line;
  for (const char* name :
       {"Fw_answer_id", "Fw_question_id", "Fw_questions", "Fw_alternatives", "Fw_answers"}) {
    // The golden file holds one statement per line in the order of this loop. Since getline drops
    // the LF, each object's text must be a single line without a line end.
    ASSERT_TRUE(std::getline(ddl, line));
    EXPECT_EQ(SurveyObjectText(name), line) << name;
  }
  EXPECT_EQ(SurveyObjectText("Fw_question_list"), Crlf(Golden("fw_question_list.htd")));
  EXPECT_EQ(SurveyObjectText("Fw_question"), Crlf(Golden("fw_question.htd")));
  EXPECT_EQ(SurveyDeleteText(17), "DELETE FROM `Fw_questions` WHERE id=17");
  EXPECT_EQ(SurveyLinkHtml("http://h/cgi-bin/dvcgi/S/App"),
            "<A HREF=\"http://h/cgi-bin/dvcgi/S/App/`Fw_question_list`.htd\">seznam anket</A>");
}

TEST(SurveyTexts, RequestValuesReachSqlOnlyAsHostParameters) {
  const std::string text = QuestionTemplate();
  // The connector's citations: the quoted REMOTE_ADDR, and in the cookie's name qnum, the
  // id of the question found; the request's qid is never cited.
  const std::regex citation(R"re(%[?]?[A-Za-z_][A-Za-z_0-9.]*%)re");
  // Skips the seven characters of "<%DVC%>" and stops at the closing tag, so the "<%...%>" tags of
  // the page body are not taken for citations.
  const size_t start = text.find("<%DVC%>") + 7;
  std::string connector = text.substr(start, text.find("<%/DVC%>") - start);
  int quoted_address = 0, cookie_names = 0;
  for (auto it = std::sregex_iterator(connector.begin(), connector.end(), citation);
       it != std::sregex_iterator(); ++it) {
    size_t at = static_cast<size_t>(it->position());
    // "%REMOTE_ADDR%" has 13 characters, so at - 1 and at + 13 are its neighbours, and both must
    // be quotes. An unquoted address falls through to the failure below.
    if (it->str() == "%REMOTE_ADDR%" && connector[at - 1] == '"' && connector[at + 13] == '"') {
      ++quoted_address;
    } else if (it->str() == "%qnum%" && connector.compare(at - 6, 6, "fw_qid") == 0) {
      ++cookie_names;
    } else {
      ADD_FAILURE() << it->str() << " at " << connector.substr(at - 10, 30);
    }
  }
  // One in the UPDATE of a returning visitor and one in the INSERT of a new vote.
  EXPECT_EQ(quoted_address, 2);
  // The test for the cookie, the copy into qcookie and the Set-cookie line. All three must cite
  // the same name, or a vote would be stored under a cookie that is not found again.
  EXPECT_EQ(cookie_names, 3);
  // qnum is the question found, from the database, never the request's qid.
  EXPECT_NE(connector.find("DeclareVar: qnum:=question.id"), std::string::npos);
  // In the SQL the one citation is the quoted REMOTE_ADDR.
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Only lines that begin with "+" are SQL; directives and the page are passed over.
    if (line.rfind("+", 0) != 0) continue;
    // Each quoted address is cut out, 13 characters and two quotes, which makes 15. Any percent
    // sign left after that is a citation inside the SQL and fails the test.
    std::string rest = line;
    for (size_t at = rest.find("\"%REMOTE_ADDR%\""); at != std::string::npos;
         at = rest.find("\"%REMOTE_ADDR%\""))
      rest.erase(at, 15);
    EXPECT_EQ(rest.find('%'), std::string::npos) << line;
  }
  // None of these may appear: values written without Str2HTMLConstStr, the request's own qid, the
  // old character set or a cookie set from a meta tag.
  for (const char* bare : {"<%qid%>", "<%qcookie%>", "<%title%>", "<%question%>",
                           "<%question.title%>", "windows-1250", "http-equiv=\"Set-Cookie\""})
    EXPECT_EQ(text.find(bare), std::string::npos) << bare;
  // The form sends back the id of the row that was found, not the value that came with the
  // request.
  EXPECT_NE(text.find("VALUE=\"<%question.id%>\""), std::string::npos);
  EXPECT_NE(
      text.find(
          "Set-cookie: fw_qid%qnum% = ToString(qcookie); expires = CURRENT_TIMESTAMP + 31536000"),
      std::string::npos);
}

TEST(SurveyTexts, QuotesAreDoubledAndAnswersNumberedFromZero) {
  SurveyAnswers answers;
  answers.title = "Řekni \"ano\"";
  answers.question = "It's?";
  answers.answers = {"ano", "\"ne\""};
  // Both kinds of quotes are doubled, so It's becomes It''s. The answer "ne" gets its own quotes
  // doubled and then the enclosing pair, which makes three on each side. The currval in the later
  // statements ties the answers to the question just inserted, so the question must come first.
  EXPECT_EQ(
      QuestionInsertTexts(answers),
      (Lines{"INSERT INTO `Fw_questions`(title,question) VALUES(\"Řekni \"\"ano\"\"\",\"It''s?\")",
             "INSERT INTO `Fw_alternatives`(question_id,title,value) "
             "VALUES(fw_question_id.currval,\"ano\",0)",
             "INSERT INTO `Fw_alternatives`(question_id,title,value) "
             "VALUES(fw_question_id.currval,\"\"\"ne\"\"\",1)"}));
}

// The survey's SQL as its template's connector runs it: the "+" lines of one statement,
// with or without the lines that only a visitor with a cookie gets.
std::string StatementText(const std::string& name, bool with_cookie) {
  std::istringstream lines(QuestionTemplate());
  std::string line, text;
  bool inside = false, skipping = false;
  while (std::getline(lines, line)) {
    // The template has CR LF ends and getline removes only the LF. With the CR left on, the exact
    // comparisons with "#endif" and the statement's name would fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("SQLStatement: ", 0) == 0) {
      // A new statement line also ends the one before it, unless it carries the wanted name.
      inside = line == "SQLStatement: " + name;
      continue;
    }
    if (!inside) continue;
    // Only this condition is followed. That is enough for "alternatives", the one statement asked
    // for here, whose condition has no #else branch. Other lines with "#" are passed over, and a
    // line with neither "+" nor "#", such as the closing tag, ends the statement.
    if (line == "#if exists qcookie")
      skipping = !with_cookie;
    else if (line == "#endif")
      skipping = false;
    else if (line.rfind("+", 0) == 0)
      text += skipping ? "" : line.substr(1) + "\n";
    else if (line.rfind("#", 0) != 0)
      inside = false;
  }
  return text;
}

// Votes go straight into the table, but the counts are read by running the statement taken from
// the template, so a change to the template's SQL is tested here without a copy to keep in step.
class SurveyServerGenerationTest : public dvtest::SurveyServerTest {
 protected:
  SurveyAnswers Question(SurveyOperation operation, std::string title, Lines answers) {
    SurveyAnswers a;
    a.operation = operation;
    a.title = std::move(title);
    // Reads a.title, because the parameter has already been moved from.
    a.question = a.title + "?";
    a.answers = std::move(answers);
    return a;
  }
  int QuestionId(const std::string& title) {
    Lines ids = Column("SELECT CAST(id AS STRING) FROM Fw_questions WHERE title=\"" + title + "\"");
    // Gives -1 unless exactly one question has the title. The title enters the SQL as it stands,
    // so it must hold no double quote.
    return ids.size() == 1 ? std::atoi(ids[0].c_str()) : -1;
  }
  void Vote(int question, int value) {
    Sql("INSERT INTO Fw_answers(ip_address,alternative_value,question_id) VALUES(\"::1\"," +
        std::to_string(value) + "," + std::to_string(question) + ")");
  }
  // The alternatives of `question` as "value title count[ selected]" lines.
  Lines Alternatives(int question, const char* cookie) {
    DvSqlParameter parameters[2] = {};
    int32_t qid = question;
    std::strcpy(parameters[0].name, "QID");
    parameters[0].direction = DV_PARAMETER_IN;
    parameters[0].kind = 4;  // Integer
    parameters[0].data = &qid;
    parameters[0].size = parameters[0].length = sizeof qid;
    // The parameter points into this string, so it has to live until the statement has run. The
    // cookie is bound as text, which lets the tests pass values that are not numbers.
    std::string cookie_text = cookie ? cookie : "";
    std::strcpy(parameters[1].name, "QCOOKIE");
    parameters[1].direction = DV_PARAMETER_IN;
    parameters[1].kind = 7;  // String
    parameters[1].data = cookie_text.data();
    // The size counts the terminating zero, the length does not.
    parameters[1].size = static_cast<uint32_t>(cookie_text.size() + 1);
    parameters[1].length = static_cast<uint32_t>(cookie_text.size());
    std::string text = StatementText("alternatives", cookie != nullptr);
    uint32_t result = 0;
    // Without a cookie only the first parameter is passed, as the text then has no :qcookie.
    EXPECT_EQ(SqlExecuteParams(connection(), text.c_str(), &result, parameters, cookie ? 2 : 1), 0)
        << text;
    Lines rows;
    // Without a cursor there is nothing to read, and the empty list fails the caller's comparison.
    if (!DV_RESULT_IS_CURSOR(result)) return rows;
    // The cursor's number is the low 16 bits of the result.
    DvNumber cursor = static_cast<DvNumber>(result & 0xFFFF);
    uint32_t count = 0;
    EXPECT_EQ(RecordCountGet(connection(), cursor, &count), 0);
    for (uint32_t r = 0; r < count; ++r) {
      int16_t value = 0;
      char title[128] = {};
      int32_t votes = 0;
      uint8_t selected = 0;
      EXPECT_EQ(CursorAttributeRead(connection(), cursor, r, 1, 0xFFFF, &value, sizeof value), 0);
      EXPECT_EQ(CursorAttributeRead(connection(), cursor, r, 2, 0xFFFF, title, sizeof title), 0);
      EXPECT_EQ(CursorAttributeRead(connection(), cursor, r, 3, 0xFFFF, &votes, sizeof votes), 0);
      std::string row = std::to_string(value) + " " + title + " " + std::to_string(votes);
      // The fourth column exists only in the statement built for a visitor with a cookie.
      if (cookie) {
        EXPECT_EQ(CursorAttributeRead(connection(), cursor, r, 4, 0xFFFF, &selected, 1), 0);
        if (selected) row += " selected";
      }
      rows.push_back(row);
    }
    EXPECT_EQ(CursorClose(connection(), cursor), 0);
    return rows;
  }
};

TEST_F(SurveyServerGenerationTest, NewSurveyStoresTheQuestionAndGrantsTheRights) {
  SurveyAnswers first =
      Question(SurveyOperation::kCreateSurvey, "Řekni \"ano\" a 'ne'", {"ano", "\"ne\" it's"});
  CreateSurvey(first);
  EXPECT_TRUE(prompts_.errors.empty());
  // Reading the title back with single quotes shows that the doubling lasts only for the SQL text
  // and is not stored.
  EXPECT_EQ(Column("SELECT title FROM Fw_questions"), Lines{"Řekni \"ano\" a 'ne'"});
  EXPECT_EQ(Column("SELECT title FROM Fw_alternatives ORDER BY value"),
            (Lines{"ano", "\"ne\" it's"}));
  EXPECT_EQ(Column("SELECT CAST(value AS STRING) FROM Fw_alternatives ORDER BY value"),
            (Lines{"0", "1"}));

  struct Case {
    const char* table;
    uint8_t flags;
    uint8_t columns;
  };
  // Only Fw_answers carries the insert flag, as votes are the rows that visitors add; questions
  // and alternatives have no table flag.
  for (Case c : {Case{"Fw_alternatives", 0, 0x55}, Case{"Fw_answers", DV_RIGHT_INSERT, 0xFF},
                 Case{"Fw_questions", 0, 0x55}}) {
    SCOPED_TRACE(c.table);
    DvNumber table = DV_NO_NUMBER;
    // Asserted because the rights are read with the number found here.
    ASSERT_EQ(ObjectFind(connection(), c.table, kDvCategoryTable, &table), 0);
    uint8_t rights[DV_RIGHTS_RECORD] = {};
    ASSERT_EQ(PrivilegeAccess(connection(), role_, kDvCategoryRole, table, DV_RIGHTS_ALL_RECORDS,
                              DV_ACCESS_READ, rights),
              0);
    EXPECT_EQ(rights[0], c.flags);
    EXPECT_EQ(rights[1], c.columns);
    EXPECT_EQ(rights[64], c.columns);
  }
}

TEST_F(SurveyServerGenerationTest, EachQuestionCountsOnlyItsOwnVotes) {
  CreateSurvey(Question(SurveyOperation::kCreateSurvey, "Barva", {"modrá", "zelená", "žlutá"}));
  ASSERT_TRUE(FinishSurvey(
      connection(), Question(SurveyOperation::kAddQuestion, "Zvíře", {"pes", "kočka"}), &prompts_));
  int colour = QuestionId("Barva");
  int animal = QuestionId("Zvíře");
  Vote(colour, 1);
  Vote(colour, 1);
  Vote(colour, 2);
  Vote(animal, 1);
  // The votes for the colour are 1, 1 and 2. Were the join to compare the value alone, the
  // animal's vote for 1 would raise zelená to 3. The outer join keeps modrá, and counting the
  // answers' ids gives it 0.
  EXPECT_EQ(Alternatives(colour, nullptr), (Lines{"0 modrá 0", "1 zelená 2", "2 žlutá 1"}));
  EXPECT_EQ(Alternatives(animal, nullptr), (Lines{"0 pes 0", "1 kočka 1"}));
  // A visitor's cookie marks the alternative of that visitor's own answer to this question;
  // another question's answer, a text or SQL marks nothing.
  Lines ids = Column("SELECT CAST(id AS STRING) FROM Fw_answers ORDER BY id");
  ASSERT_EQ(ids.size(), 4u);
  // Ordered by id, the votes stand as they were cast, so ids[2] is the vote for value 2, žlutá.
  EXPECT_EQ(Alternatives(colour, ids[2].c_str()),
            (Lines{"0 modrá 0", "1 zelená 2", "2 žlutá 1 selected"}));
  // ids[3] is a real vote, but for the animal and with value 1. Without the check of question_id
  // it would mark zelená.
  for (const std::string& forged : {ids[3], std::string("abc"), std::string("1 OR 1=1")}) {
    SCOPED_TRACE(forged);
    EXPECT_EQ(Alternatives(colour, forged.c_str()),
              (Lines{"0 modrá 0", "1 zelená 2", "2 žlutá 1"}));
  }
}

TEST_F(SurveyServerGenerationTest, DeletingAQuestionTakesItsAlternativesAndVotes) {
  CreateSurvey(Question(SurveyOperation::kCreateSurvey, "Barva", {"modrá", "zelená"}));
  ASSERT_TRUE(FinishSurvey(
      connection(), Question(SurveyOperation::kAddQuestion, "Zvíře", {"pes", "kočka"}), &prompts_));
  int colour = QuestionId("Barva");
  // The two votes have different values, so the single 1 left at the end shows which of them was
  // deleted.
  Vote(colour, 0);
  Vote(QuestionId("Zvíře"), 1);
  SurveyAnswers deletion;
  deletion.operation = SurveyOperation::kDeleteQuestion;
  // A deletion is described by its operation and the question's id; title and answers stay empty.
  deletion.question_id = colour;
  std::vector<SurveyRecord> records = BuildSurveySummary(deletion.operation);
  std::string html;
  ASSERT_TRUE(GenerateSurvey(connection(), deletion, "http://h/S/App", &prompts_, &records, &html));
  EXPECT_EQ(html, "<A HREF=\"http://h/S/App/`Fw_question_list`.htd\">seznam anket</A>");
  // Finishing must also succeed for a deletion, where there is no question to store.
  ASSERT_TRUE(FinishSurvey(connection(), deletion, &prompts_));
  EXPECT_EQ(Column("SELECT title FROM Fw_questions"), Lines{"Zvíře"});
  EXPECT_EQ(Column("SELECT title FROM Fw_alternatives ORDER BY value"), (Lines{"pes", "kočka"}));
  EXPECT_EQ(Column("SELECT CAST(alternative_value AS STRING) FROM Fw_answers"), Lines{"1"});
}

TEST_F(SurveyServerGenerationTest, AFailedAnswerLeavesNoHalfQuestion) {
  CreateSurvey(Question(SurveyOperation::kCreateSurvey, "Barva", {"modrá", "zelená"}));
  // An answer longer than its column is refused by the kernel: the question goes with it.
  SurveyAnswers second =
      Question(SurveyOperation::kAddQuestion, "Zvíře", {"pes", std::string(101, 'k')});
  // The question and "pes" are valid by themselves; only the second answer, of 101 characters,
  // fails. Both must be gone afterwards, so the checks below look at the questions as well as the
  // alternatives.
  EXPECT_FALSE(FinishSurvey(connection(), second, &prompts_));
  EXPECT_EQ(prompts_.kernel_errors.size(), 1u);
  EXPECT_EQ(Column("SELECT title FROM Fw_questions"), Lines{"Barva"});
  EXPECT_EQ(Column("SELECT title FROM Fw_alternatives ORDER BY value"), (Lines{"modrá", "zelená"}));
  // The transaction was ended: the next question goes in.
  second.answers[1] = "kočka";
  // Uses the same title again with a valid answer. Were the failed transaction still open, this
  // would not start from a clean state.
  EXPECT_TRUE(FinishSurvey(connection(), second, &prompts_));
}

}  // namespace
}  // namespace dv
