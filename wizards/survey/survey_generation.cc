// The web survey wizard's records, statements, generation and completion.
#include "wizards/survey/survey_generation.h"

#include "dvkernel.h"
#include "wizards/framework/generated_object.h"

namespace dv {
namespace {

// Turns the survey wizard's answers into database objects, rights and rows. One definition table
// drives the work: BuildSurveySummary copies names and descriptions from it into records, and
// GenerateSurvey later finds each object's text by name, a null statement meaning that a template
// function supplies it. A question is deleted in GenerateSurvey but inserted in FinishSurvey,
// which has to run after the records were carried out, because its grants and inserts need the
// tables and the question sequence to exist.
struct ObjectDefinition {
  std::string_view name;
  int category;
  const char* description;
  const char* statement;  // null for the templates
};

// The seven objects in the order they are made: the sequences, then Fw_questions, then the
// two tables that refer to it, then the templates.
constexpr ObjectDefinition kDefinitions[] = {
    {kFwAnswerId, kDvCategorySequence,
     "sekvence, podle které se číslují odpovědi internetových uživatelů",
     "CREATE SEQUENCE `FW_ANSWER_ID`START WITH  0 INCREMENT BY  1 NOMAXVALUE NOMINVALUE CACHE  "
     "20 CYCLE ORDER"},
    {kFwQuestionId, kDvCategorySequence, "sekvence, podle které se číslují anketní otázky",
     "CREATE SEQUENCE `FW_QUESTION_ID`START WITH  0 INCREMENT BY  1 NOMAXVALUE NOMINVALUE CACHE  "
     "20 CYCLE ORDER"},
    {kFwQuestions, kDvCategoryTable, "tabulka se seznamem anketních otázek",
     "CREATE TABLE `FW_QUESTIONS` (ID INTEGER DEFAULT fw_question_id.nextval ,TITLE CHAR(50) "
     ",QUESTION CHAR(150) ,CONSTRAINT `INDEX1` PRIMARY KEY (`ID`)BY `FW_ALTERNATIVES` "
     "`FW_ANSWERS`,CONSTRAINT `INDEX2` INDEX (`TITLE`))"},
    {kFwAlternatives, kDvCategoryTable, "tabulka s nabízenými variantami odpovědí",
     "CREATE TABLE `FW_ALTERNATIVES` (QUESTION_ID INTEGER ,TITLE CHAR(100) ,VALUE SMALLINT "
     ",CONSTRAINT `INDEX1` INDEX (`QUESTION_ID`),CONSTRAINT `INDEX2` UNIQUE "
     "(`QUESTION_ID`,`VALUE`),FOREIGN KEY (`QUESTION_ID`) REFERENCES `FW_QUESTIONS`(`ID`) ON "
     "UPDATE CASCADE ON DELETE CASCADE)"},
    // The IP address column holds any written IPv6 address.
    {kFwAnswers, kDvCategoryTable,
     "tabulka, do které se zaznamenávají odpovědi internetových uživatelů",
     "CREATE TABLE `FW_ANSWERS` (ID INTEGER DEFAULT fw_answer_id.nextval ,ALTERNATIVE_VALUE "
     "SMALLINT ,QUESTION_ID INTEGER ,IP_ADDRESS CHAR(45) ,CONSTRAINT `INDEX1` PRIMARY KEY "
     "(`ID`),CONSTRAINT `INDEX2` INDEX (`ALTERNATIVE_VALUE`),CONSTRAINT `INDEX3` INDEX "
     "(`QUESTION_ID`),FOREIGN KEY (`QUESTION_ID`) REFERENCES `FW_QUESTIONS`(`ID`) ON UPDATE "
     "CASCADE ON DELETE CASCADE)"},
    {kFwQuestionList, kDvCategoryWww, "WWW objekt, který zobrazuje seznam anketních otázek",
     nullptr},
    {kFwQuestion, kDvCategoryWww,
     "WWW objekt, který zobrazuje konkrétní otázku a který provádí hlasování", nullptr},
};

// The default branch serves kDeleteQuestion and would also word kNone as a deletion.
const char* ActionText(SurveyOperation operation) {
  switch (operation) {
    case SurveyOperation::kCreateSurvey:
      return "vytvoření první anketní otázky";
    case SurveyOperation::kAddQuestion:
      return "vytvoření nové anketní otázky";
    default:
      return "odstranění vybrané anketní otázky, nabízených variant odpovědí a odpovědí "
             "internetových uživatelů";
  }
}

// A text as the content of a double-quoted SQL literal. The kernel reads a doubled quote
// of either kind as one quote inside a literal, so both kinds are doubled.
std::string SqlLiteralText(std::string_view text) {
  // Length limits belong to the text before doubling: a title of 50 quotes takes 100 characters in
  // the statement but is stored as 50. For example, a"b becomes a""b.
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '"' || c == '\'') out += c;
  }
  return out;
}

// Stops at the first failure and undoes nothing itself; the caller supplies the transaction that
// makes the list all or nothing.
bool RunAll(void* connection, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    uint32_t result = 0;
    if (SqlExecute(connection, text.c_str(), &result) != 0) return false;
  }
  return true;
}

}  // namespace

// A new survey yields eight records, seven objects and the action line; other operations yield
// one. The texts stay empty until GenerateSurvey fills them.
std::vector<SurveyRecord> BuildSurveySummary(SurveyOperation operation) {
  std::vector<SurveyRecord> records;
  if (operation == SurveyOperation::kCreateSurvey) {
    for (const ObjectDefinition& d : kDefinitions)
      records.push_back({std::string(d.name), d.category, d.description, false, ""});
  }
  // The action_only flag, not the category, keeps this line from being treated as an object.
  records.push_back({"akce", 0, ActionText(operation), true, ""});
  return records;
}

// The templates are answered first because their definitions hold no statement. The null check in
// the loop matters too, since building a std::string from a null pointer is undefined. An unknown
// name gives an empty text.
std::string SurveyObjectText(std::string_view name) {
  if (name == kFwQuestionList) return QuestionListTemplate();
  if (name == kFwQuestion) return QuestionTemplate();
  for (const ObjectDefinition& d : kDefinitions)
    if (d.name == name && d.statement != nullptr) return d.statement;
  return "";
}

// One statement is enough: the foreign keys of Fw_alternatives and Fw_answers are declared ON
// DELETE CASCADE, so the question's offered answers and recorded votes go with it.
std::string SurveyDeleteText(int question_id) {
  return "DELETE FROM `" + std::string(kFwQuestions) + "` WHERE id=" + std::to_string(question_id);
}

// The slash is added here, so client_url is expected without one at its end.
std::string SurveyLinkHtml(std::string_view client_url) {
  return "<A HREF=\"" + std::string(client_url) + "/`" + std::string(kFwQuestionList) +
         "`.htd\">seznam anket</A>";
}

// Adding a question needs no work here beyond the link. A failed deletion returns before the link
// is appended, so html_code is then unchanged.
bool GenerateSurvey(void* connection, const SurveyAnswers& answers, std::string_view client_url,
                    SurveyPrompts* prompts, std::vector<SurveyRecord>* records,
                    std::string* html_code) {
  if (answers.operation == SurveyOperation::kCreateSurvey) {
    // Texts are matched by name, so the order of the records does not matter here.
    for (SurveyRecord& record : *records)
      if (!record.action_only) record.text = SurveyObjectText(record.name);
  } else if (answers.operation == SurveyOperation::kDeleteQuestion) {
    uint32_t result = 0;
    if (SqlExecute(connection, SurveyDeleteText(answers.question_id).c_str(), &result) != 0) {
      prompts->KernelError(connection);
      return false;
    }
  }
  *html_code += SurveyLinkHtml(client_url);
  return true;
}

// Reads the role's present rights, adds bits and writes the whole record back; writing without the
// read would drop rights granted earlier.
bool GrantTableRights(void* connection, std::string_view table, DvNumber role, bool full,
                      bool insert) {
  std::string name(table);
  DvNumber number = DV_NO_NUMBER;
  uint8_t rights[DV_RIGHTS_RECORD] = {};
  if (ObjectFind(connection, name.c_str(), kDvCategoryTable, &number) != 0 ||
      PrivilegeAccess(connection, role, kDvCategoryRole, number, DV_RIGHTS_ALL_RECORDS,
                      DV_ACCESS_READ, rights) != 0)
    return false;
  // Starts at 1 because byte 0 is not a column byte; the insert right is set there separately. OR
  // only adds bits: a byte of 0x02 becomes 0x57 without full and 0xFF with it.
  for (int i = 1; i < DV_RIGHTS_RECORD; ++i) rights[i] |= full ? 0xFF : 0x55;
  if (insert) rights[0] |= DV_RIGHT_INSERT;
  return PrivilegeAccess(connection, role, kDvCategoryRole, number, DV_RIGHTS_ALL_RECORDS,
                         DV_ACCESS_WRITE, rights) == 0;
}

// The order is essential: the first statement draws the question's number and the rest refer to
// it. Three offered answers give four statements, with the values 0, 1 and 2.
std::vector<std::string> QuestionInsertTexts(const SurveyAnswers& answers) {
  std::vector<std::string> texts;
  // The ID column is left out so that its default, fw_question_id.nextval, numbers the question;
  // currval below then yields that same number.
  texts.push_back("INSERT INTO `" + std::string(kFwQuestions) + "`(title,question) VALUES(\"" +
                  SqlLiteralText(answers.title) + "\",\"" + SqlLiteralText(answers.question) +
                  "\")");
  // The index serves as the answer's value, which keeps (QUESTION_ID, VALUE) unique as the table's
  // INDEX2 demands.
  for (size_t i = 0; i < answers.answers.size(); ++i)
    texts.push_back("INSERT INTO `" + std::string(kFwAlternatives) +
                    "`(question_id,title,value) VALUES(fw_question_id.currval,\"" +
                    SqlLiteralText(answers.answers[i]) + "\"," + std::to_string(i) + ")");
  return texts;
}

// The rights are set before the transaction starts, so the rollback below is concerned only with
// the question and its answers.
bool FinishSurvey(void* connection, const SurveyAnswers& answers, SurveyPrompts* prompts) {
  if (answers.operation == SurveyOperation::kCreateSurvey) {
    DvNumber role = DV_NO_NUMBER;
    if (ObjectFind(connection, kWebUserRole, kDvCategoryRole, &role) != 0) return false;
    // Offered answers and questions are only read, while Fw_answers also takes inserts because
    // votes are recorded there. The cache is flushed once, after the last grant; a failed grant
    // skips whatever follows it.
    if (!GrantTableRights(connection, kFwAlternatives, role, false, false) ||
        !GrantTableRights(connection, kFwAnswers, role, true, true) ||
        !GrantTableRights(connection, kFwQuestions, role, false, false) ||
        PrivilegeCacheFlush(connection, -1) != 0) {
      prompts->Error("Chyba při nastavování práv k datům v tabulkách internetové ankety.");
      return false;
    }
  }
  // A deletion was already carried out in GenerateSurvey, so nothing is left to store.
  if (answers.operation != SurveyOperation::kCreateSurvey &&
      answers.operation != SurveyOperation::kAddQuestion)
    return true;
  if (TransactionStart(connection) != 0) {
    prompts->KernelError(connection);
    return false;
  }
  // Without the common transaction, a failure at the second answer would leave a question with
  // only one.
  if (!RunAll(connection, QuestionInsertTexts(answers))) {
    // The error is shown before the rollback, while the failed statement is still the last kernel
    // call on this connection.
    prompts->KernelError(connection);
    (void)TransactionRollback(connection);
    return false;
  }
  if (TransactionCommit(connection) != 0) {
    prompts->KernelError(connection);
    (void)TransactionRollback(connection);
    return false;
  }
  return true;
}

}  // namespace dv
