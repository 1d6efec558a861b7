// The dialect corpus: every SQL text that the INSERT statement wizard, the form wizards
// (data entry, e-mail registration, web survey, data display), the connector that dvcgi
// runs from their templates, the connector designer and the object browser write or run,
// each with its data and its expected answer, run through the kernel on a fresh server.
#include <gtest/gtest.h>

#include <cstring>

#include "sql_fixture.h"

namespace dvtest {
namespace {

// A case: setup texts run by the owner ("@object CATEGORY NAME DEFINITION" makes an
// object), the text under test, and what it gives: an error number, or the answer (header
// and records) of the text itself when it is a SELECT, else of `check`.
struct CorpusCase {
  const char* name;
  std::vector<std::string> setup;
  std::string text;
  const char* check;
  std::vector<std::string> expected;
  int error;
};

// The tables of the web survey, as the survey wizard creates them.
const std::vector<std::string> kSurvey = {
    "CREATE SEQUENCE `FW_ANSWER_ID`START WITH  0 INCREMENT BY  1 NOMAXVALUE NOMINVALUE CACHE  20 "
    "CYCLE ORDER",
    "CREATE SEQUENCE `FW_QUESTION_ID`START WITH  0 INCREMENT BY  1 NOMAXVALUE NOMINVALUE CACHE  20 "
    "CYCLE ORDER",
    "CREATE TABLE `FW_QUESTIONS` (ID INTEGER DEFAULT fw_question_id.nextval ,TITLE CHAR(50) ,"
    "QUESTION CHAR(150) ,CONSTRAINT `INDEX1` PRIMARY KEY (`ID`)BY `FW_ALTERNATIVES` `FW_ANSWERS`,"
    "CONSTRAINT `INDEX2` INDEX (`TITLE`))",
    "CREATE TABLE `FW_ALTERNATIVES` (QUESTION_ID INTEGER ,TITLE CHAR(100) ,VALUE SMALLINT ,"
    "CONSTRAINT `INDEX1` INDEX (`QUESTION_ID`),CONSTRAINT `INDEX2` UNIQUE (`QUESTION_ID`,`VALUE`),"
    "FOREIGN KEY (`QUESTION_ID`) REFERENCES `FW_QUESTIONS`(`ID`) ON UPDATE CASCADE ON DELETE "
    "CASCADE)",
    "CREATE TABLE `FW_ANSWERS` (ID INTEGER DEFAULT fw_answer_id.nextval ,ALTERNATIVE_VALUE "
    "SMALLINT ,QUESTION_ID INTEGER ,IP_ADDRESS CHAR(15) ,CONSTRAINT `INDEX1` PRIMARY KEY (`ID`),"
    "CONSTRAINT `INDEX2` INDEX (`ALTERNATIVE_VALUE`),CONSTRAINT `INDEX3` INDEX (`QUESTION_ID`),"
    "FOREIGN KEY (`QUESTION_ID`) REFERENCES `FW_QUESTIONS`(`ID`) ON UPDATE CASCADE ON DELETE "
    "CASCADE)",
};

// The survey with two questions, their alternatives and three votes (question 0: two on
// alternative 1, one on 0).
std::vector<std::string> SurveyWithVotes() {
  std::vector<std::string> setup = kSurvey;
  for (const char* text : {
           "INSERT INTO `Fw_questions`(title,question) VALUES(\"Barva\",\"Jaká barva?\")",
           "INSERT INTO `Fw_alternatives`(question_id,title,value) VALUES(fw_question_id.currval,"
           "\"modrá\",0)",
           "INSERT INTO `Fw_alternatives`(question_id,title,value) VALUES(fw_question_id.currval,"
           "\"zelená\",1)",
           "INSERT INTO `Fw_questions`(title,question) VALUES(\"Auto\",\"Jaké auto?\")",
           "INSERT INTO Fw_answers(ip_address,alternative_value,question_id) VALUES "
           "(\"10.0.0.1\",1,0)",
           "INSERT INTO Fw_answers(ip_address,alternative_value,question_id) VALUES "
           "(\"10.0.0.2\",1,0)",
           "INSERT INTO Fw_answers(ip_address,alternative_value,question_id) VALUES "
           "(\"10.0.0.3\",0,0)",
       }) {
    setup.push_back(text);
  }
  return setup;
}

// A table of orders with a key column filled from a sequence, as the data entry wizard
// leaves it.
const std::vector<std::string> kOrders = {
    "CREATE TABLE orders (name CHAR(20), price MONEY, paid CHAR, born DATE, note TEXT)",
    "INSERT INTO orders (name, price) VALUES ('old', 1)",
    "CREATE SEQUENCE orders_seq000 START WITH 0 INCREMENT BY 1 NOMINVALUE NOMAXVALUE CYCLE CACHE "
    "20;",
    "ALTER TABLE `orders` ADD `id000` INTEGER",
    "ALTER TABLE `orders` ALTER `id000` SET DEFAULT `orders_seq000`.NEXTVAL",
    "UPDATE `orders` SET `id000`=NULL",
    "ALTER TABLE `orders` ADD UNIQUE (`id000`)",
};

std::vector<std::string> With(std::vector<std::string> base, std::vector<std::string> more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

const std::vector<std::string> kPeople = {
    "CREATE TABLE people (name CHAR(30), age INTEGER, weight REAL, born DATE, wake TIME,"
    " seen TIMESTAMP, active BOOLEAN)",
    "INSERT INTO people VALUES ('Jana Nováková', 30, 55.5, str2date('1.2.1994'),"
    " str2time('6:30'), str2timestamp('1.2.2024 10:00:00'), TRUE)",
    "INSERT INTO people VALUES ('Petr', 41, 80, str2date('3.4.1983'), str2time('7:00'),"
    " str2timestamp('2.2.2024 11:00:00'), FALSE)",
};

const CorpusCase kCases[] = {
    // ---- The INSERT statement wizard: new Date and Time attributes, the INSERT itself,
    // and the read-back that dvcgi runs for a statement with two attributes.
    {"InsertWizardAddsADateAttribute",
     {"CREATE TABLE t (a CHAR(10), b INTEGER)", "INSERT INTO t VALUES ('x', 1)"},
     "ALTER TABLE `t` ADD `d` DATE",
     "SELECT column_name, data_type FROM _iv_table_columns WHERE table_name = 't' ORDER BY "
     "position",
     {"column_name|data_type", "a|7", "b|4", "d|11"},
     0},
    {"InsertWizardGivesTheDateItsDefault",
     {"CREATE TABLE t (a CHAR(10))", "ALTER TABLE `t` ADD `d` DATE"},
     "ALTER TABLE `t` ALTER `d` SET DEFAULT CURRENT_DATE",
     "SELECT default_value FROM _iv_table_columns WHERE column_name = 'd'",
     {"default_value", "CURRENT_DATE"},
     0},
    {"InsertWizardAddsATimeAttribute",
     {"CREATE TABLE t (a CHAR(10))"},
     "ALTER TABLE `t` ADD `tm` TIME",
     "SELECT data_type FROM _iv_table_columns WHERE column_name = 'tm'",
     {"data_type", "12"},
     0},
    {"InsertWizardGivesTheTimeItsDefault",
     {"CREATE TABLE t (a CHAR(10))", "ALTER TABLE `t` ADD `tm` TIME"},
     "ALTER TABLE `t` ALTER `tm` SET DEFAULT CURRENT_TIME",
     "SELECT COUNT(*) FROM t WHERE tm IS NOT NULL",
     {"COUNT(*)", "0"},
     0},
    {"InsertWizardsInsertRunsWithTheFormsValues",
     {"CREATE TABLE t (a CHAR(10), b INTEGER)"},
     "INSERT INTO `t`(`a`,`b`)\nVALUES('hello',5)",
     "SELECT a, b FROM t",
     {"a|b", "hello|5"},
     0},
    {"InsertWithReadBackSelectsTheNewestRecord",
     {"CREATE TABLE t (a CHAR(10), d DATE, tm TIME)",
      "INSERT INTO t VALUES ('older', str2date('1.1.2020'), str2time('10:00'))",
      "INSERT INTO t VALUES ('newer', str2date('1.1.2020'), str2time('11:00'))",
      "INSERT INTO t VALUES ('oldest', str2date('1.1.2019'), str2time('12:00'))"},
     "SELECT * FROM `t` ORDER BY `d` DESC,`tm` DESC",
     nullptr,
     {"a|d|tm", "newer|2020-01-01|11:00:00.000", "older|2020-01-01|10:00:00.000",
      "oldest|2019-01-01|12:00:00.000"},
     0},
    {"InsertWizardsAlterFailsOnATakenName",
     {"CREATE TABLE t (a CHAR(10), d DATE)"},
     "ALTER TABLE `t` ADD `d` DATE",
     nullptr,
     {},
     172},

    // ---- The data entry wizard: key column candidates, the key's default, a new key
    // column with its sequence, the generated INSERT and the read-back of the new record.
    {"DataEntryFindsKeyColumnCandidates",
     kOrders,
     "SELECT column_name FROM _iv_table_columns WHERE (default_value LIKE \"%.NEXTVAL%\")AND"
     "(data_type=4)AND(table_name=\"orders\")",
     nullptr,
     {"column_name", "id000"},
     0},
    {"DataEntryReadsTheKeysDefault",
     kOrders,
     "SELECT default_value FROM _iv_table_columns WHERE (table_name=\"orders\")AND"
     "(column_name=\"id000\")",
     nullptr,
     {"default_value", "`orders_seq000`.NEXTVAL"},
     0},
    {"DataEntryTriesAFreeColumnName",
     kOrders,
     "SELECT * FROM _iv_table_columns WHERE (table_name=\"orders\")AND(column_name=\"id001\")",
     nullptr,
     {"TABLE_NAME|COLUMN_NAME|POSITION|DATA_TYPE|LENGTH|DEFAULT_VALUE|NOT_NULL"},
     0},
    {"DataEntryCreatesTheKeysSequence",
     kOrders,
     "CREATE SEQUENCE orders_seq001 START WITH 0 INCREMENT BY 1 NOMINVALUE NOMAXVALUE CYCLE CACHE "
     "20;",
     "SELECT orders_seq001.NEXTVAL, orders_seq001.NEXTVAL",
     {"orders_seq001.NEXTVAL|orders_seq001.NEXTVAL", "0|1"},
     0},
    {"DataEntryAddsTheKeyColumnInOneTransaction",
     With(kOrders, {"CREATE SEQUENCE orders_seq001 START WITH 0 INCREMENT BY 1 NOMINVALUE "
                    "NOMAXVALUE CYCLE CACHE 20;"}),
     "START TRANSACTION; ALTER TABLE `orders` ADD `id001` INTEGER; ALTER TABLE `orders` ALTER "
     "`id001` SET DEFAULT `orders_seq001`.NEXTVAL; UPDATE `orders` SET `id001`=NULL; ALTER TABLE "
     "`orders` ADD UNIQUE (`id001`); COMMIT",
     "SELECT column_name FROM _iv_table_columns WHERE (default_value LIKE \"%.NEXTVAL%\")AND"
     "(data_type=4)AND(table_name=\"orders\") ORDER BY column_name",
     {"column_name", "id000", "id001"},
     0},
    {"DataEntryDropsTheSequenceAfterAFailure",
     With(kOrders, {"CREATE SEQUENCE orders_seq001 START WITH 0"}),
     "DROP SEQUENCE orders_seq001",
     "SELECT COUNT(*) FROM OBJTAB WHERE Category = Chr(20) AND Obj_name = 'orders_seq001'",
     {"COUNT(*)", "0"},
     0},
    {"DataEntryInsertsThePostedRecord",
     kOrders,
     " INSERT INTO `orders`(`name`,`price`,`paid`,`note`)\r\n VALUES(\"Bob \"\"B\"\"\",12.5,"
     "(CASE WHEN CHAR_LENGTH(\"x\")>0 THEN 'Y' ELSE 'N' END),\"line1\"#13#10\"line2\")",
     "SELECT name, price, paid, note, id000 FROM orders WHERE name <> 'old'",
     {"name|price|paid|note|id000", "Bob \"B\"|12.50|Y|line1\r\nline2|0"},
     0},
    {"DataEntryUncheckedBoxInsertsTheOtherValue",
     kOrders,
     " INSERT INTO `orders`(`name`,`paid`)\r\n VALUES(\"Eve\",(CASE WHEN CHAR_LENGTH(\"\")>0 THEN "
     "'Y' ELSE 'N' END))",
     "SELECT paid FROM orders WHERE name = 'Eve'",
     {"paid", "N"},
     0},
    {"DataEntryReadsTheInsertedRecordBack",
     With(kOrders, {"INSERT INTO `orders`(`name`) VALUES(\"Ann\")"}),
     " SELECT * FROM `orders`\r\n WHERE `id000`=`orders_seq000`.CURRVAL",
     nullptr,
     {"name|price|paid|born|note|id000", "Ann|||||0"},
     0},

    // ---- The e-mail registration wizard: the new table, the widened column, the INSERT.
    {"EmailCreatesItsTable",
     {},
     "CREATE TABLE `emails` (`e-mail` CHAR(254),`IP address` CHAR(15),datetime TIMESTAMP )",
     "SELECT column_name, data_type, length FROM _iv_table_columns WHERE table_name = 'emails'"
     " ORDER BY position",
     {"column_name|data_type|length", "e-mail|7|254", "IP address|7|15", "datetime|13|0"},
     0},
    {"EmailWidensAShortColumn",
     {"CREATE TABLE list (mail CHAR(100), ip CHAR(8))", "INSERT INTO list VALUES ('a@b.cz', 'x')"},
     "ALTER TABLE `list` ALTER `mail` CHAR(254)",
     "SELECT length FROM _iv_table_columns WHERE column_name = 'mail'",
     {"length", "254"},
     0},
    {"EmailStoresTheAddress",
     {"CREATE TABLE `emails` (`e-mail` CHAR(254),`IP address` CHAR(15),datetime TIMESTAMP )"},
     " INSERT INTO `emails`(`e-mail`,`IP address`,`datetime`)\r\n VALUES(\"jana@example.cz\","
     "\"192.168.1.20\",CURRENT_TIMESTAMP)",
     "SELECT `e-mail`, `IP address`, datetime IS NOT NULL FROM emails",
     {"e-mail|IP address|datetime IS NOT NULL", "jana@example.cz|192.168.1.20|TRUE"},
     0},
    {"EmailStoresTheAddressAlone",
     {"CREATE TABLE list (mail CHAR(254), ip CHAR(15))"},
     " INSERT INTO `list`(`mail`)\r\n VALUES(\"a@b.cz\")",
     "SELECT mail, ip FROM list",
     {"mail|ip", "a@b.cz|"},
     0},

    // ---- The web survey wizard: sequences, tables, questions, and what its templates run.
    {"SurveyCreatesItsObjects",
     {},
     kSurvey[0] + ";" + kSurvey[1] + ";" + kSurvey[2] + ";" + kSurvey[3] + ";" + kSurvey[4],
     "SELECT table_name, column_name, data_type, default_value FROM _iv_table_columns"
     " WHERE table_name = 'FW_QUESTIONS' ORDER BY position",
     {"table_name|column_name|data_type|default_value", "FW_QUESTIONS|ID|4|fw_question_id.nextval",
      "FW_QUESTIONS|TITLE|7|", "FW_QUESTIONS|QUESTION|7|"},
     0},
    {"SurveyAddsAQuestionWithItsAlternatives",
     kSurvey,
     "START TRANSACTION; INSERT INTO `Fw_questions`(title,question) VALUES(\"Se \"\"zkouškou\"\"\","
     "\"Co?\"); INSERT INTO `Fw_alternatives`(question_id,title,value) VALUES("
     "fw_question_id.currval,\"ano\",0); INSERT INTO `Fw_alternatives`(question_id,title,value) "
     "VALUES(fw_question_id.currval,\"ne\",1); COMMIT",
     "SELECT q.title, a.title, a.value FROM Fw_questions q, Fw_alternatives a WHERE"
     " a.question_id = q.id ORDER BY a.value",
     {"title|title|value", "Se \"zkouškou\"|ano|0", "Se \"zkouškou\"|ne|1"},
     0},
    {"SurveyListsItsQuestionsForDeletion",
     SurveyWithVotes(),
     "SELECT id,title,question FROM `Fw_questions` ORDER BY title",
     nullptr,
     {"id|title|question", "1|Auto|Jaké auto?", "0|Barva|Jaká barva?"},
     0},
    {"SurveyDeletesAQuestionWithItsAlternativesAndVotes",
     SurveyWithVotes(),
     "DELETE FROM `Fw_questions` WHERE id=0",
     "SELECT (SELECT COUNT(*) FROM Fw_alternatives) AS a, (SELECT COUNT(*) FROM Fw_answers) AS v",
     {"a|v", "0|0"},
     0},
    {"SurveyListTemplateSelectsTheQuestions",
     SurveyWithVotes(),
     " SELECT * FROM Fw_questions ORDER BY title",
     nullptr,
     {"ID|TITLE|QUESTION", "1|Auto|Jaké auto?", "0|Barva|Jaká barva?"},
     0},
    {"SurveyVoteInsertsAnAnswerAndReadsItsNumber",
     SurveyWithVotes(),
     " START TRANSACTION; INSERT INTO Fw_answers(ip_address,alternative_value,question_id)"
     " VALUES (\"10.0.0.9\",0,0); SELECT id FROM Fw_answers WHERE id=fw_answer_id.CURRVAL;"
     " COMMIT;",
     "SELECT COUNT(*) FROM Fw_answers WHERE id = 3 AND ip_address = '10.0.0.9'",
     {"COUNT(*)", "1"},
     0},
    {"SurveyVoteReadsTheNewAnswersNumber",
     With(SurveyWithVotes(), {"INSERT INTO Fw_answers(ip_address,alternative_value,question_id)"
                              " VALUES (\"10.0.0.9\",0,0)"}),
     " SELECT id FROM Fw_answers WHERE id=fw_answer_id.CURRVAL",
     nullptr,
     {"id", "3"},
     0},
    {"SurveyRevoteChangesTheAnswer",
     SurveyWithVotes(),
     " UPDATE Fw_answers\r\n SET alternative_value=0,ip_address=\"10.0.0.7\"\r\n WHERE id=1;",
     "SELECT alternative_value, ip_address FROM Fw_answers WHERE id = 1",
     {"alternative_value|ip_address", "0|10.0.0.7"},
     0},
    {"SurveyQuestionTemplateSelectsTheQuestion",
     SurveyWithVotes(),
     " SELECT * FROM Fw_questions WHERE id=0",
     nullptr,
     {"ID|TITLE|QUESTION", "0|Barva|Jaká barva?"},
     0},
    {"SurveyCountsTheVotesPerAlternative",
     SurveyWithVotes(),
     " SELECT Fw_alternatives.value,Fw_alternatives.title,CASE WHEN Fw_answers.alternative_value"
     " IS NULL THEN 0 ELSE COUNT(*) END AS answer_count FROM Fw_alternatives LEFT OUTER JOIN"
     " Fw_answers ON (Fw_answers.alternative_value=Fw_alternatives.value)   AND"
     "(Fw_alternatives.question_id=Fw_answers.question_id)AND(Fw_alternatives.question_id=0) GROUP"
     " BY Fw_alternatives.value ORDER BY Fw_alternatives.value",
     nullptr,
     {"value|title|answer_count", "0|modrá|1", "1|zelená|2"},
     0},
    {"SurveyMarksTheVotersEarlierChoice",
     SurveyWithVotes(),
     " SELECT Fw_alternatives.value,Fw_alternatives.title,CASE WHEN Fw_answers.alternative_value"
     " IS NULL THEN 0 ELSE COUNT(*) END AS answer_count ,(Fw_answers.alternative_value IN (SELECT"
     " alternative_value FROM Fw_answers WHERE id=2) ) AS selected_alternative FROM"
     " Fw_alternatives LEFT OUTER JOIN Fw_answers ON (Fw_answers.alternative_value="
     "Fw_alternatives.value)   AND(Fw_alternatives.question_id=Fw_answers.question_id)AND"
     "(Fw_alternatives.question_id=0) GROUP BY Fw_alternatives.value ORDER BY"
     " Fw_alternatives.value",
     nullptr,
     {"value|title|answer_count|selected_alternative", "0|modrá|1|TRUE", "1|zelená|2|FALSE"},
     0},
    {"SurveySumsTheVotes",
     SurveyWithVotes(),
     " SELECT Count(*) AS poll_sum FROM Fw_answers WHERE question_id=0",
     nullptr,
     {"poll_sum", "3"},
     0},

    // ---- The data display wizard: the generated SELECT with its query fields, empty and
    // filled, for each kind of condition; a query as the source.
    {"DisplayWithEmptyQueryFieldsSelectsEverything",
     kPeople,
     " SELECT `name`,`age`\r\n FROM people\r\n WHERE ((\"\" IS NULL)OR(`name`.=.\"\"))\r\n   AND"
     "((str2int(\"\") IS NULL)OR(`age`=str2int(\"\")))",
     nullptr,
     {"name|age", "Jana Nováková|30", "Petr|41"},
     0},
    {"DisplayWithAStringQueryFieldSelectsWhatContainsIt",
     kPeople,
     " SELECT `name`\r\n FROM people\r\n WHERE ((\"Nov\" IS NULL)OR(`name`.=.\"Nov\"))",
     nullptr,
     {"name", "Jana Nováková"},
     0},
    {"DisplayWithAnIntegerQueryField",
     kPeople,
     " SELECT `name`,`age`\r\n FROM people\r\n WHERE ((str2int(\"41\") IS NULL)OR"
     "(`age`=str2int(\"41\")))",
     nullptr,
     {"name|age", "Petr|41"},
     0},
    {"DisplayWithARealQueryField",
     kPeople,
     " SELECT `name`\r\n FROM people\r\n WHERE ((str2real(\"55,5\") IS NULL)OR"
     "(`weight`=str2real(\"55,5\")))",
     nullptr,
     {"name", "Jana Nováková"},
     0},
    {"DisplayWithADateQueryField",
     kPeople,
     " SELECT `name`,`born`\r\n FROM people\r\n WHERE ((str2date(\"3.4.1983\") IS NULL)OR"
     "(`born`=str2date(\"3.4.1983\")))",
     nullptr,
     {"name|born", "Petr|1983-04-03"},
     0},
    {"DisplayWithATimeQueryField",
     kPeople,
     " SELECT `name`\r\n FROM people\r\n WHERE ((str2time(\"6:30\") IS NULL)OR"
     "(`wake`=str2time(\"6:30\")))",
     nullptr,
     {"name", "Jana Nováková"},
     0},
    {"DisplayWithATimestampQueryField",
     kPeople,
     " SELECT `name`,`seen`\r\n FROM people\r\n WHERE ((str2timestamp(\"2.2.2024 11:00:00\") IS"
     " NULL)OR(`seen`=str2timestamp(\"2.2.2024 11:00:00\")))",
     nullptr,
     {"name|seen", "Petr|2024-02-02 11:00:00"},
     0},
    {"DisplayOfAQuerySourceRunsTheQuerysText",
     With(kPeople, {"@object 3 young SELECT name, age\r\nFROM people\r\nWHERE age < 40"}),
     " SELECT name, age\r\n FROM people\r\n WHERE age < 40",
     nullptr,
     {"name|age", "Jana Nováková|30"},
     0},
    {"DisplayReadsAQueryAsATable",
     With(kPeople, {"@object 3 young SELECT name, age\r\nFROM people\r\nWHERE age < 40",
                    "@object 3 olderyoung SELECT * FROM young WHERE age > 20"}),
     "SELECT * FROM olderyoung",
     nullptr,
     {"name|age", "Jana Nováková|30"},
     0},

    // ---- The connector designer and the object browser.
    {"DesignerListsTheApplicationsPrograms",
     {"@object 4 Report1 x", "@object 4 Import x", "@object 18 Page x"},
     "SELECT Obj_name FROM OBJTAB WHERE (Category=Chr(4))AND(Apl_UUID=X'{UUID}')AND"
     "(DELETED=FALSE) ORDER BY Obj_name",
     nullptr,
     {"Obj_name", "Import", "Report1"},
     0},
    {"DesignerTestsAnInsertStatementsTable",
     {"CREATE TABLE t (a CHAR(10), b INTEGER)", "INSERT INTO t VALUES ('x', 1)"},
     "SELECT * FROM t",
     nullptr,
     {"a|b", "x|1"},
     0},
    {"BrowserReadsTheFoldersOfAnApplication",
     {"@object 19 Zeta folder-z", "@object 19 Alpha folder-a", "@object 4 NotAFolder x"},
     "SELECT Objtab.obj_name,Objtab.defin FROM Objtab, Objtab Appl WHERE "
     " Appl.apl_uuid=Objtab.apl_uuid AND Appl.obj_name=\"App\" AND    Appl.category=chr(7) AND"
     " Objtab.category=chr(19) ORDER BY Objtab.obj_name",
     nullptr,
     {"obj_name|defin", "Alpha|folder-a", "Zeta|folder-z"},
     0},
};

class Corpus : public SqlTest, public ::testing::WithParamInterface<CorpusCase> {
 protected:
  void RunSetup(const std::vector<std::string>& setup) {
    void* c = owner_.handle();
    for (const std::string& text : setup) {
      if (text.rfind("@object ", 0) == 0) {
        size_t a = text.find(' ', 8);
        size_t b = text.find(' ', a + 1);
        int category = std::stoi(text.substr(8, a - 8));
        std::string name = text.substr(a + 1, b - a - 1);
        std::string definition = text.substr(b + 1);
        DvNumber number;
        ASSERT_EQ(ObjectCreate(c, name.c_str(), category, &number), 0) << name;
        ASSERT_EQ(VarPartWrite(c, 1, number, 6, 0xFFFF, 0, static_cast<uint32_t>(definition.size()),
                               definition.c_str()),
                  0);
        continue;
      }
      Exec(text);
    }
  }

  std::string WithUuid(std::string text) {
    uint8_t uuid[12];
    EXPECT_EQ(ApplicationInfoGet(owner_.handle(), uuid, nullptr, nullptr), 0);
    char hex[25];
    for (int i = 0; i < 12; ++i) std::snprintf(hex + 2 * i, 3, "%02X", uuid[i]);
    size_t at = text.find("{UUID}");
    if (at != std::string::npos) text.replace(at, 6, hex);
    return text;
  }

  static std::vector<std::string> Lines(const AnswerText& answer) {
    std::vector<std::string> lines{answer.header};
    lines.insert(lines.end(), answer.records.begin(), answer.records.end());
    return lines;
  }
};

TEST_P(Corpus, RunsOnTheKernel) {
  const CorpusCase& c = GetParam();
  RunSetup(c.setup);
  std::string text = WithUuid(c.text);
  void* connection = owner_.handle();
  if (c.error != 0) {
    EXPECT_EQ(ExecError(text), c.error) << Message(connection);
    return;
  }
  uint32_t result = 0;
  ASSERT_EQ(SqlExecute(connection, text.c_str(), &result), 0) << text << "\n"
                                                              << Message(connection);
  if (c.check == nullptr) {
    ASSERT_TRUE(DV_RESULT_IS_CURSOR(result)) << text;
    auto cursor = static_cast<DvNumber>(result & 0xFFFF);
    EXPECT_EQ(Lines(RenderCursor(connection, cursor)), c.expected);
    // Cleanup: a cursor that does not close goes with its connection.
    (void)CursorClose(connection, cursor);
  } else {
    if (DV_RESULT_IS_CURSOR(result))
      // Cleanup: a cursor that does not close goes with its connection.
      (void)CursorClose(connection, static_cast<DvNumber>(result & 0xFFFF));
    EXPECT_EQ(Lines(Query(c.check)), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, Corpus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           return std::string(info.param.name);
                         });

// The INSERT statement wizard's two ALTERs are undone together when the second fails.
TEST_F(SqlTest, TheInsertWizardsAltersRollBackTogether) {
  void* c = owner_.handle();
  Exec("CREATE TABLE t (a CHAR(10), tm CHAR(3))");
  ASSERT_EQ(TransactionStart(c), 0);
  ASSERT_EQ(SqlOptionSet(c, 128, 0), 0);
  Exec("ALTER TABLE `t` ADD `d` DATE");
  Exec("ALTER TABLE `t` ALTER `d` SET DEFAULT CURRENT_DATE");
  EXPECT_EQ(ExecError("ALTER TABLE `t` ADD `tm` TIME"), 172);
  ASSERT_EQ(TransactionRollback(c), 0);
  DvNumber table;
  ASSERT_EQ(ObjectFind(c, "t", kDvCategoryTable, &table), 0);
  ASSERT_EQ(DefinitionCacheFlush(c, table, 0), 0);
  EXPECT_EQ(AttributeInfoGet(c, table, "d", nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Query("SELECT * FROM t").header, "a|tm");
}

// The connectivity test makes its test object and its rights in one transaction, and a
// failure takes both back.
TEST_F(SqlTest, TheConnectivityTestsObjectComesAndGoesWithItsTransaction) {
  void* c = owner_.handle();
  DvNumber web;
  ASSERT_EQ(UserCreate(c, "__web", "", "", "", "", nullptr, &web), 0);
  for (bool commit : {false, true}) {
    ASSERT_EQ(TransactionStart(c), 0);
    DvNumber number;
    ASSERT_EQ(ObjectCreate(c, "_fw_conntest", kDvCategoryWww, &number), 0);
    ASSERT_EQ(RecordWriteLock(c, 1, number), 0);
    const char page[] = "<html><body><h1>Connectivity Test Passed</h1></body></html>";
    ASSERT_EQ(VarPartWrite(c, 1, number, 6, 0xFFFF, 0, sizeof(page), page), 0);
    ASSERT_EQ(VarLengthSet(c, 1, number, 6, 0xFFFF, sizeof(page)), 0);
    ASSERT_EQ(RecordWriteUnlock(c, 1, number), 0);
    uint8_t rights[DV_RIGHTS_RECORD];
    std::memset(rights, 0x55, sizeof(rights));
    rights[0] = 1;
    ASSERT_EQ(PrivilegeAccess(c, web, kDvCategoryUser, 1, number, DV_ACCESS_WRITE, rights), 0);
    ASSERT_EQ(commit ? TransactionCommit(c) : TransactionRollback(c), 0);
    DvNumber found;
    EXPECT_EQ(ObjectFind(c, "_fw_conntest", kDvCategoryWww, &found), commit ? 0 : 30);
    if (commit) {
      uint8_t back[DV_RIGHTS_RECORD] = {};
      ASSERT_EQ(PrivilegeAccess(c, web, kDvCategoryUser, 1, found, DV_ACCESS_READ, back), 0);
      EXPECT_EQ(back[0], 1);
      ASSERT_EQ(RecordDelete(c, 1, found), 0);
    }
  }
}

}  // namespace
}  // namespace dvtest
