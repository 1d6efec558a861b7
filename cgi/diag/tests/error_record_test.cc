// The error catalogue: every report produces its code, message, context, line and log
// line; the first error of a request wins; the server errors and their special paths.
#include "cgi/diag/error_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "cgi/diag/request_log.h"
#include "test_support.h"

namespace dv {
namespace {

using test::FakeKernel;
using test::FixedContext;

// A log that keeps every line (the level is never applied) and writes no file.
class ErrorRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::ScratchDir();
    test::SetDorvaneRoot(dir_);
    log_ = std::make_unique<RequestLog>(nullptr, dir_.c_str(), 0, kLogNone);
    record_.SetLog(log_.get());
    record_.SetKernel(&kernel_);
  }

  std::string LogText() const {
    std::string text;
    for (int i = 0; i < log_->LineCount(); ++i) text += log_->LineAt(i);
    return text;
  }

  std::string dir_;
  std::unique_ptr<RequestLog> log_;
  ErrorRecord record_;
  FakeKernel kernel_;
};

const FixedContext kTemplateSource(kErrorContextTemplate);

struct ReportCase {
  int code;
  std::function<void(ErrorRecord&)> report;
  const char* message;
  int context;
  int line;
  const char* log;
};

// Every report with line 7, the template as token source, the texts "T" and "U" and the
// number 5.
const ReportCase kCases[] = {
    {1, [](ErrorRecord& r) { r.ReportConnectorNotFound(); }, "DVC connector wasn't found", 0, 0,
     "ERROR: can't find DVC connector\n"},
    {6, [](ErrorRecord& r) { r.ReportTemplateMissing(); },
     "the Template parameter is missing in the DVC connector", 1, 0,
     "ERROR: Template is missing in DVC connector\n"},
    {8, [](ErrorRecord& r) { r.ReportApplicationNotFound(); }, "Dorvane application wasn't found",
     0, 0, "ERROR: Dorvane application wasn't found\n"},
    {9, [](ErrorRecord& r) { r.ReportUnknownConnectorStatement(7); }, "unknown DVC statement", 1, 7,
     "ERROR: unknown DVC statement in line 7\n"},
    {10, [](ErrorRecord& r) { r.ReportUnexpectedThen(7); }, "unexpected DVC statement 'then'", 1, 7,
     "ERROR: unexpected DVC statement 'then'\n"},
    {11, [](ErrorRecord& r) { r.ReportUnexpectedConnectorElse(7); },
     "unexpected DVC statement 'else'", 1, 7, "ERROR: unexpected DVC statement 'else'\n"},
    {15, [](ErrorRecord& r) { r.ReportUnendedRepeat(); }, "unended DVC statement 'repeat'", 1, 0,
     "ERROR: unended DVC statement 'repeat'\n"},
    {17, [](ErrorRecord& r) { r.ReportRepeatStatementError(7); }, "in DVC 'repeat' statement", 1, 7,
     "ERROR: in DVC 'repeat' statement\n"},
    {19, [](ErrorRecord& r) { r.ReportConnectionFailed(); },
     "can't establish connection with Dorvane SQL Server", 0, 0,
     "ERROR: can't establish connection with Dorvane SQL Server\n"},
    {21, [](ErrorRecord& r) { r.ReportTemplateNotFound(); }, "HTD template wasn't found", 0, 0,
     "ERROR: HTD template wasn't found\n"},
    {23, [](ErrorRecord& r) { r.ReportTemplateSyntaxError(7); },
     "general syntax error in HTD template", 2, 7,
     "ERROR: general syntax error in HTD template in line 7\n"},
    {25, [](ErrorRecord& r) { r.ReportUnexpectedElse(7, &kTemplateSource); },
     "unexpected statement 'else'", 2, 7, "ERROR: unexpected statement 'else' in line 7\n"},
    {26, [](ErrorRecord& r) { r.ReportUnexpectedEndif(7, &kTemplateSource); },
     "unexpected statement 'endif'", 2, 7, "ERROR: unexpected statement 'endif' in line 7\n"},
    {27, [](ErrorRecord& r) { r.ReportUnexpectedEnddetail(7, &kTemplateSource); },
     "unexpected statement 'enddetail'", 2, 7,
     "ERROR: unexpected statement 'enddetail' in line 7\n"},
    {28, [](ErrorRecord& r) { r.ReportUnendedIf(&kTemplateSource); }, "unended statement 'if'", 2,
     0, "ERROR: unended statement 'if'\n"},
    {29, [](ErrorRecord& r) { r.ReportUnendedDetail(&kTemplateSource); },
     "unended statement 'detail'", 2, 0, "ERROR: unended statement 'detail'\n"},
    {33, [](ErrorRecord& r) { r.ReportUnknownDetailSql(7); },
     "unknown SQL statement in detail section header in HTD template", 2, 7,
     "ERROR: unknown SQL statement in detail section header in line 7\n"},
    {38, [](ErrorRecord& r) { r.ReportUnknownLogDirectory("T"); },
     "unknown directory T in Directory parameter in section Logging in the config file", 0, 0, ""},
    {39, [](ErrorRecord& r) { r.ReportInvalidLogLevel("T"); },
     "invalid value in parameter Level in section Logging in the config file", 0, 0,
     "ERROR: invalid value 'T' in parameter Level in section Logging\n"},
    {40, [](ErrorRecord& r) { r.ReportInvalidDefaultErrorTemplate(); },
     "invalid DefaultHTDErrorTemplate parameter in the config file", 0, 0,
     "ERROR: invalid DefaultHTDErrorTemplate parameter\n"},
    {41, [](ErrorRecord& r) { r.ReportInvalidInputFormat(); },
     "invalid format of the input variables", 0, 0,
     "ERROR: invalid format of the input variables\n"},
    {43, [](ErrorRecord& r) { r.ReportInvalidSqlStatementBlock(7); },
     "invalid format of the SQLStatement block", 1, 7,
     "ERROR: invalid format of the SQLStatement block in line 7\n"},
    {47, [](ErrorRecord& r) { r.ReportRequiredValueMissing("T"); },
     "the required value of the variable T is missing", 0, 0,
     "ERROR: the required value of the variable T is missing\n"},
    {50, [](ErrorRecord& r) { r.ReportUnendedBlock(7); },
     "unended block in the DVC connector in line 7", 1, 7,
     "ERROR: unended block in the DVC connector in line 7\n"},
    {51, [](ErrorRecord& r) { r.ReportUnknownProject(7); },
     "unknown project in the Program block header in the DVC connector in line 7", 1, 7,
     "ERROR: unknown project in the Program block header in the DVC connector in line 7\n"},
    {52, [](ErrorRecord& r) { r.ReportProgramRuntimeError(7, 5); },
     "runtime error no. 5 in the Program block from the line 7 in the DVC connector", 1, 7,
     "ERROR: runtime error no. 5 in the Program block from the line 7 in the DVC connector\n"},
    {53, [](ErrorRecord& r) { r.ReportUnknownProjectVariable(7); },
     "unknown variable of the project in the GetVariable block in the DVC connector in line 7", 1,
     7,
     "ERROR: unknown variable of the project in the GetVariable block in the DVC connector in "
     "line 7\n"},
    {54, [](ErrorRecord& r) { r.ReportUnexpectedEndfor(7, &kTemplateSource); },
     "unexpected statement 'endfor'", 2, 7, "ERROR: unexpected statement 'endfor' in line 7\n"},
    {55, [](ErrorRecord& r) { r.ReportUnendedFor(&kTemplateSource); }, "unended statement 'for'", 2,
     0, "ERROR: unended statement 'for'\n"},
    {56, [](ErrorRecord& r) { r.ReportWrongForBoundsType(7); },
     "wrong bounds type in the HTD statement 'for'", 2, 7,
     "ERROR: wrong bounds type in the HTD statement 'for' in line 7\n"},
    {57, [](ErrorRecord& r) { r.ReportOutOfMemory(); }, "out of memory", 0, 0,
     "ERROR: out of memory\n"},
    {58, [](ErrorRecord& r) { r.ReportUnexpectedTemplateEnd(); },
     "unexpected end of the HTD template", 0, 0, "ERROR: unexpected end of the HTD template\n"},
    {59, [](ErrorRecord& r) { r.ReportTokenUnreadable(); }, "can't read token", 0, 0,
     "ERROR: can't read token\n"},
    {60, [](ErrorRecord& r) { r.ReportSyntaxError(7, &kTemplateSource); }, "syntax error", 2, 7,
     "ERROR: syntax error in line 7\n"},
    {62, [](ErrorRecord& r) { r.ReportWrongLineFormat(7); }, "wrong line format", 1, 7,
     "ERROR: wrong format of line 7 in the DVC connector\n"},
    {63, [](ErrorRecord& r) { r.ReportIfexistsNotSelect(7, "T"); },
     "there isn't SELECT SQL statement in the #ifexists condition", 1, 7,
     "ERROR: there isn't SELECT SQL statement in the #ifexists condition in line 7 in the DVC "
     "connector\n"
     "       SQL statement in the #ifexists condition: T\n"},
    {66, [](ErrorRecord& r) { r.ReportObjectNameNotInUrl(); },
     "can't find the WWW object name from URL", 0, 0,
     "ERROR: can't find the WWW object name from URL\n"},
    {67, [](ErrorRecord& r) { r.ReportCannotCreateDocument(); },
     "can't create destination HTML document", 0, 0,
     "ERROR: can't create destination HTML document\n"},
    {68, [](ErrorRecord& r) { r.ReportErrorTemplateUnavailable(); },
     "error template in the DVC connector doesn't exist or is read-protected", 0, 0,
     "ERROR: error template in the DVC connector doesn't exist or is read-protected\n"},
    {69, [](ErrorRecord& r) { r.ReportCitationNotInteger(7); },
     "citation specification isn't integer number", 2, 7,
     "ERROR: citation specification in line 7 of HTD template isn't integer number\n"},
    {70, [](ErrorRecord& r) { r.ReportTemplateIfNotBoolean(7, &kTemplateSource); },
     "'if' statement condition isn't Boolean type", 2, 7,
     "ERROR: 'if' statement condition in line 7 isn't Boolean type\n"},
    {72, [](ErrorRecord& r) { r.ReportInvalidExpression(7, &kTemplateSource); },
     "invalid expression", 2, 7, "ERROR: invalid expression in line 7\n"},
    {73, [](ErrorRecord& r) { r.ReportIncompatibleOperands(7, &kTemplateSource); },
     "incompatible operand types in expression", 2, 7,
     "ERROR: incompatible operand types in expression in line 7\n"},
    {74, [](ErrorRecord& r) { r.ReportWrongIndexType(7, &kTemplateSource); },
     "wrong attribute/variable value index type", 2, 7,
     "ERROR: wrong attribute/variable value index type in line 7\n"},
    {75, [](ErrorRecord& r) { r.ReportIndexOutOfBounds(7, &kTemplateSource); },
     "attribute/variable value index references value which is out of boundaries", 2, 7,
     "ERROR: attribute/variable value index in line 7 references value which is out of "
     "boundaries\n"},
    {76, [](ErrorRecord& r) { r.ReportSqlNotSelect(7, &kTemplateSource); },
     "SQL statement isn't SELECT", 2, 7, "ERROR: SQL statement in line 7 isn't SELECT\n"},
    {77, [](ErrorRecord& r) { r.ReportUnknownIdentifier(7, &kTemplateSource, "T"); },
     "unknown identifier T", 2, 7, "ERROR: unknown identifier T in line 7\n"},
    {78, [](ErrorRecord& r) { r.ReportNonSelectInExpression(7, &kTemplateSource); },
     "non-SELECT SQL statement in expression", 2, 7,
     "ERROR: non-SELECT SQL statement in expression in line 7\n"},
    {80, [](ErrorRecord& r) { r.ReportWrongObjectType(); },
     "type of file referenced in URL isn't DVC, nor DVS, nor HTD", 0, 0,
     "ERROR: type of file referenced in URL isn't DVC, nor DVS, nor HTD\n"},
    {81, [](ErrorRecord& r) { r.ReportRunProgramNameMissing(7); },
     "program name is missing in Run block", 1, 7,
     "ERROR: program name is missing in Run block of DVC connector in line 7\n"},
    {83, [](ErrorRecord& r) { r.ReportRunProgramError("T"); }, "T", 0, 0,
     "ERROR: runtime error of program in Run block\nT\n"},
    {84, [](ErrorRecord& r) { r.ReportProgramNotFound("T"); },
     "can't find program T or this program can't be compiled", 0, 0,
     "ERROR: can't find program T or this program can't be compiled\n"},
    {85, [](ErrorRecord& r) { r.ReportNonexistingLabel("T", "U"); },
     "during HTML generation by program T was used nonexisting label U", 0, 0,
     "ERROR: during HTML generation by program T was used nonexisting label U\n"},
    {86, [](ErrorRecord& r) { r.ReportInvalidSelector(); }, "invalid DVS selector format", 0, 0,
     "ERROR: invalid DVS selector format\n"},
    {88, [](ErrorRecord& r) { r.ReportWebUserMissing(); },
     "the Dorvane SQL Server doesn't accept the web user", 0, 0,
     "ERROR: the Dorvane SQL Server refused the login of the web user __web\n"},
    {89, [](ErrorRecord& r) { r.ReportDivisionByZero(7); }, "division by zero", 2, 7,
     "ERROR: division by zero in line 7 of the HTD template\n"},
    {90, [](ErrorRecord& r) { r.ReportApplicationError("T"); }, "T", 0, 0,
     "ERROR: error raised by application\nT\n"},
    {91, [](ErrorRecord& r) { r.ReportConnectionRefused(); },
     "the Dorvane SQL Server refuses more client connections", 0, 0,
     "ERROR: the Dorvane SQL Server refused one more client connection\n"},
    {92, [](ErrorRecord& r) { r.ReportConnectorIfNotBoolean(7); },
     "'if' statement condition isn't of Boolean type", 1, 7,
     "ERROR: 'if' statement condition in line 7 of DVC connector isn't of Boolean type\n"},
    {93, [](ErrorRecord& r) { r.ReportUnendedConnectorIf(7); },
     "'if' statement isn't ended with 'endif' statement", 1, 7,
     "ERROR: 'if' statement in line 7 of DVC connector isn't ended with 'endif' statement\n"},
    {94, [](ErrorRecord& r) { r.ReportUnknownSetVariable(7); },
     "unknown variable in the 'SetVariable' statement", 1, 7,
     "ERROR: unknown variable in the 'SetVariable' statement in line 7 of DVC connector\n"},
    {95, [](ErrorRecord& r) { r.ReportSetVariableTypeMismatch(7); },
     "incompatible types of variable and expression in the 'SetVariable' statement", 1, 7,
     "ERROR: the expression in the 'SetVariable' statement and variable have incompatible "
     "types in line 7 of DVC connector\n"},
    {96, [](ErrorRecord& r) { r.ReportSqlVariableMissing(7, "T"); }, "variable T doesn't exist", 1,
     7, "ERROR: variable T doesn't exist in SQL statement from 7th line of DVC connector\n"},
    {97, [](ErrorRecord& r) { r.ReportUnsupportedAttributeType("T"); },
     "tried to read an unsupported attribute type: attribute name T", 0, 0,
     "ERROR: tried to read an unsupported attribute type: attribute name: T\n"},
    {98, [](ErrorRecord& r) { r.ReportUnknownDeclaredType(7); },
     "unknown variable type in DeclareVariable", 1, 7,
     "ERROR: unknown variable type in DeclareVariable in DVC connector in 7th line\n"},
    {99, [](ErrorRecord& r) { r.ReportDeclareVariableTypeMismatch(7); },
     "incompatible variable type and initial value type in DeclareVariable", 1, 7,
     "ERROR: incompatible variable type and initial value type in DeclareVariable in DVC "
     "connector in 7th line\n"},
    {100, [](ErrorRecord& r) { r.ReportUnknownIncludedObject(7); },
     "unknown WWW object in include statement in HTD template", 2, 7,
     "ERROR: unknown WWW object in include statement in HTD template in 7th line\n"},
    {101, [](ErrorRecord& r) { r.ReportUnexpectedElseif(7, &kTemplateSource); },
     "unexpected statement 'elseif'", 2, 7, "ERROR: unexpected statement 'elseif' in line 7\n"},
    {102, [](ErrorRecord& r) { r.ReportContentTypeNotString(7); },
     "expression type in Content-type statement isn't String", 1, 7,
     "ERROR: expression type in Content-type statement isn't String in line 7 in DVC "
     "connector\n"},
    {103, [](ErrorRecord& r) { r.ReportSendFileWrongType(7); },
     "expression type in SendFile statement isn't Blob or String", 1, 7,
     "ERROR: expression type in SendFile statement isn't Blob or String in line 7 in DVC "
     "connector\n"},
    {104, [](ErrorRecord& r) { r.ReportLocationNotString(7); },
     "expression type in Location statement isn't String", 1, 7,
     "ERROR: expression type in Location statement isn't String in line 7 in DVC connector\n"},
    {105, [](ErrorRecord& r) { r.ReportWrongArgumentCount(7, &kTemplateSource, "T"); },
     "the T function call has wrong parameters number", 2, 7,
     "ERROR: the T function call in line 7 has wrong parameters number\n"},
    {106, [](ErrorRecord& r) { r.ReportWrongArgumentType(7, &kTemplateSource, "T", 5); },
     "the T function call has wrong type of 5th parameter", 2, 7,
     "ERROR: the T function call in line 7 has wrong type of 5th parameter\n"},
    {107, [](ErrorRecord& r) { r.ReportImportFileError(7, 1); },
     "error during execution of ImportFile statement: data import description object wasn't "
     "found",
     1, 7,
     "ERROR: during execution of ImportFile statement at 7th line of the DVC connector\n"
     "  data import description object wasn't found\n"},
    {108, [](ErrorRecord& r) { r.ReportZeroLengthSqlVariable(7, "T"); },
     "the T variable can't be passed to the SQL statement due to its zero length", 1, 7,
     "ERROR: the T variable can't be passed to the SQL statement in line 7 in DVC connector due "
     "to its zero length\n"},
    {109, [](ErrorRecord& r) { r.ReportSendDiskFileNameNotString(7); },
     "expression type of file name in SendDiskFile statement isn't String", 1, 7,
     "ERROR: expression type of file name in SendDiskFile statement isn't String in line 7 in "
     "DVC connector\n"},
    {110, [](ErrorRecord& r) { r.ReportSendDiskFileOpenFailed(7, "T"); },
     "can't open a file from SendDiskFile statement", 1, 7,
     "ERROR: can't open a file T from SendDiskFile statement in line 7 in DVC connector\n"},
    {111, [](ErrorRecord& r) { r.ReportErrorHttpCodesInvalid(); },
     "error in config file in ErrorHTTPCodes section", 0, 0,
     "ERROR: in config file in ErrorHTTPCodes section\n"},
    {112, [](ErrorRecord& r) { r.ReportUnregisteredServer("T"); },
     "can't connect to unregistered SQL server", 0, 0,
     "ERROR: can't connect to SQL server \"T\" because it isn't registered\n"},
};

const std::set<int> kReserved = {2,  3,  4,  5,  7,  12, 13, 14, 16, 18, 22, 24, 30, 31, 32, 34,
                                 35, 36, 37, 42, 44, 45, 46, 48, 49, 61, 64, 65, 71, 79, 82, 87};

TEST_F(ErrorRecordTest, EveryReportRecordsItsCodeMessageContextAndLogLine) {
  for (const ReportCase& c : kCases) {
    SCOPED_TRACE(c.code);
    record_.Clear();
    log_ = std::make_unique<RequestLog>(nullptr, dir_.c_str(), 0, kLogNone);
    record_.SetLog(log_.get());
    c.report(record_);
    EXPECT_EQ(record_.code(), c.code);
    EXPECT_STREQ(record_.message(), c.message);
    EXPECT_EQ(record_.context(), c.context);
    EXPECT_EQ(record_.line(), c.line);
    EXPECT_EQ(LogText(), c.log);
  }
}

TEST_F(ErrorRecordTest, TheFirstErrorWinsAndEveryReportStillLogs) {
  for (const ReportCase& c : kCases) {
    SCOPED_TRACE(c.code);
    record_.Clear();
    log_ = std::make_unique<RequestLog>(nullptr, dir_.c_str(), 0, kLogNone);
    record_.SetLog(log_.get());
    // An earlier error, with a line and a context of its own.
    if (c.code == 62) {
      record_.ReportUnknownConnectorStatement(4);
    } else {
      record_.ReportWrongLineFormat(4);
    }
    int first_code = record_.code();
    std::string first_message = record_.message();
    std::string before = LogText();
    c.report(record_);
    EXPECT_EQ(record_.code(), first_code);
    EXPECT_EQ(record_.message(), first_message);
    EXPECT_EQ(record_.line(), 4);
    EXPECT_EQ(record_.context(), kErrorContextConnector);
    EXPECT_EQ(LogText(), before + c.log);
  }
}

TEST(ErrorCatalogue, EveryNumberIsReportedOrReserved) {
  std::set<int> covered = {20, 113};
  for (const ReportCase& c : kCases) {
    EXPECT_TRUE(covered.insert(c.code).second) << c.code;
    EXPECT_EQ(kReserved.count(c.code), 0u) << c.code;
  }
  for (int code = 1; code <= 113; ++code) {
    EXPECT_TRUE(covered.count(code) == 1 || kReserved.count(code) == 1) << code;
  }
}

TEST_F(ErrorRecordTest, TwoReportsInARowKeepTheFirstAndLogBoth) {
  record_.ReportUnknownConnectorStatement(4);
  record_.ReportWrongLineFormat(7);
  EXPECT_EQ(record_.code(), 9);
  EXPECT_EQ(record_.line(), 4);
  EXPECT_STREQ(record_.message(), "unknown DVC statement");
  ASSERT_EQ(log_->LineCount(), 2);
  EXPECT_STREQ(log_->LineAt(0), "ERROR: unknown DVC statement in line 4\n");
  EXPECT_STREQ(log_->LineAt(1), "ERROR: wrong format of line 7 in the DVC connector\n");
}

TEST_F(ErrorRecordTest, TheTokenSourceGivesTheContext) {
  FixedContext connector(kErrorContextConnector);
  record_.ReportInvalidExpression(3, &connector);
  EXPECT_EQ(record_.context(), kErrorContextConnector);
}

TEST_F(ErrorRecordTest, ServerErrorTakesTheDetailNumberAndDropsCrBeforeLineEnds) {
  kernel_.error_number = 128;
  kernel_.error_detail = 3021;
  kernel_.error_text = "first line\r\nsecond\r\rthird\rx";
  record_.ReportSqlServerError(nullptr);
  EXPECT_EQ(record_.code(), 20);
  EXPECT_STREQ(record_.message(), "Dorvane SQL Server error");
  EXPECT_EQ(record_.server_error_number(), 3021);
  EXPECT_EQ(kernel_.text_number_asked, 3021);
  EXPECT_STREQ(record_.server_error_text(), "first line\nsecond\rthird\rx");
  // The server's text is written visibly in the log: it cannot end the line.
  EXPECT_EQ(LogText(),
            "ERROR: Dorvane SQL Server error: \"first line\\nsecond\\rthird\\rx\"\n"
            "                      error number: 3021\n");
  EXPECT_EQ(record_.line(), 0);
  EXPECT_EQ(record_.context(), kErrorContextNone);
}

TEST_F(ErrorRecordTest, ServerErrorWithoutKernelRecordsAnEmptyText) {
  record_.SetKernel(nullptr);
  record_.ReportSqlServerError(nullptr);
  EXPECT_EQ(record_.code(), 20);
  EXPECT_EQ(record_.server_error_number(), 0);
  EXPECT_STREQ(record_.server_error_text(), "");
}

TEST_F(ErrorRecordTest, ReloginToAMissingUserIsError113) {
  kernel_.error_number = 149;
  kernel_.detail_after_user_lookup = 149;
  record_.ReportReloginError(12, nullptr, "nobody");
  EXPECT_EQ(record_.code(), 113);
  EXPECT_STREQ(record_.message(), "a nonexisting user in the Relogin statement");
  EXPECT_EQ(record_.line(), 12);
  EXPECT_EQ(record_.context(), kErrorContextConnector);
  EXPECT_EQ(LogText(), "ERROR: in Relogin statement - the user nobody doesn't exist\n");
}

TEST_F(ErrorRecordTest, ReloginWithAnyOtherKernelFailureIsError20) {
  struct Case {
    int number;
    std::vector<std::string> users;
    int detail_after_lookup;
  };
  const Case cases[] = {
      {150, {}, 149},        // another kernel error
      {149, {"nobody"}, 0},  // the user exists after all
      {149, {}, 7},          // the lookup failed for another reason
  };
  for (const Case& c : cases) {
    record_.Clear();
    kernel_.error_number = c.number;
    kernel_.objects = c.users;
    kernel_.detail_after_user_lookup = c.detail_after_lookup;
    kernel_.error_text = "refused";
    record_.ReportReloginError(12, nullptr, "nobody");
    EXPECT_EQ(record_.code(), 20);
    EXPECT_EQ(record_.server_error_number(), c.number);
    EXPECT_STREQ(record_.server_error_text(), "refused");
  }
}

TEST_F(ErrorRecordTest, ImportFileReasonsAddTheirSuffix) {
  struct Case {
    int reason;
    const char* message;
    const char* second_line;
  };
  const Case cases[] = {
      {2, "error during execution of ImportFile statement: data variable doesn't exist",
       "  data variable doesn't exist\n"},
      {3, "error during execution of ImportFile statement: data variable isn't BLOB type",
       "  data variable isn't BLOB type\n"},
      {4, "error during execution of ImportFile statement: can't create temporary file",
       "  can't create temporary file\n"},
      {5, "error during execution of ImportFile statement: can't open temporary file",
       "  can't open temporary file\n"},
      {6, "error during execution of ImportFile statement", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    record_.Clear();
    log_ = std::make_unique<RequestLog>(nullptr, dir_.c_str(), 0, kLogNone);
    record_.SetLog(log_.get());
    record_.ReportImportFileError(9, c.reason);
    EXPECT_STREQ(record_.message(), c.message);
    EXPECT_EQ(LogText(), std::string("ERROR: during execution of ImportFile statement at 9th "
                                     "line of the DVC connector\n") +
                             c.second_line);
  }
}

TEST_F(ErrorRecordTest, LongTextsAreCutIntoTheFieldWithoutSplittingUtf8) {
  // 1023 letters and a two-byte letter: the cut falls inside the last letter.
  std::string text(1023, 'a');
  text += "\xC3\xA9";
  text += std::string(3000, 'b');
  record_.ReportApplicationError(text.c_str());
  EXPECT_EQ(std::string(record_.message()), std::string(1023, 'a'));
  // The log line is written whole.
  EXPECT_EQ(LogText(), "ERROR: error raised by application\n" + text + "\n");
}

TEST_F(ErrorRecordTest, NullTextsPrintAsEmpty) {
  record_.ReportUnknownIdentifier(2, nullptr, nullptr);
  EXPECT_STREQ(record_.message(), "unknown identifier ");
  EXPECT_EQ(record_.context(), kErrorContextNone);
  EXPECT_EQ(LogText(), "ERROR: unknown identifier  in line 2\n");
}

TEST_F(ErrorRecordTest, CitedTextsAreNotReadAsPatterns) {
  record_.ReportRequiredValueMissing("{line}%s%n");
  EXPECT_STREQ(record_.message(), "the required value of the variable {line}%s%n is missing");
}

TEST_F(ErrorRecordTest, AnInvalidWebParamsLevelIsOnlyLogged) {
  record_.NoteInvalidLogLevel("???");
  EXPECT_EQ(record_.code(), 0);
  EXPECT_EQ(LogText(), "ERROR: invalid value '\?\?\?' in parameter Level in section Logging\n");
}

TEST_F(ErrorRecordTest, ClearEmptiesEverything) {
  record_.SetDatabaseName("db");
  record_.SetApplicationName("app");
  record_.SetWwwObjectName("page");
  record_.SetTimestamp(77);
  record_.ReportUnknownConnectorStatement(3);
  record_.Clear();
  EXPECT_EQ(record_.code(), 0);
  EXPECT_EQ(record_.line(), 0);
  EXPECT_EQ(record_.timestamp(), 0);
  EXPECT_STREQ(record_.message(), "");
  EXPECT_STREQ(record_.database_name(), "");
  EXPECT_STREQ(record_.application_name(), "");
  EXPECT_STREQ(record_.www_object_name(), "");
}

TEST_F(ErrorRecordTest, NamesAreCutTo31Bytes) {
  std::string name(40, 'n');
  record_.SetDatabaseName(name.c_str());
  EXPECT_EQ(std::string(record_.database_name()), std::string(31, 'n'));
  // 30 letters and a two-byte letter: the letter does not fit whole and is left out.
  std::string czech = std::string(30, 'a') + "\xC5\xBE";
  record_.SetApplicationName(czech.c_str());
  EXPECT_EQ(std::string(record_.application_name()), std::string(30, 'a'));
}

}  // namespace
}  // namespace dv
