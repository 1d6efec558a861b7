// The error record of a request: the table of error numbers with their messages, log
// lines and contexts, and the reports that fill the record from it.
#include "cgi/diag/error_record.h"

#include <cstdlib>
#include <cstring>

#include "cgi/diag/field_text.h"
#include "cgi/diag/request_log.h"

namespace dv {
namespace {

// What a report stores as the error's context.
enum class ContextRule : uint8_t {
  kLeave,      // the field stays as it was
  kConnector,  // kErrorContextConnector
  kTemplate,   // kErrorContextTemplate
  kSource,     // the answer of the ErrorContextSource given to the report
  kNone,       // kErrorContextNone
};

// One error number. Messages and log lines cite the report's arguments as {line},
// {number}, {text} and {text2}. A null log line stands for "ERROR: " + message + "\n"; an
// empty one for no log line at all.
struct ErrorEntry {
  int code;
  const char* message;
  const char* log;
  ContextRule context;
  bool stores_line;
};

constexpr ContextRule kLeave = ContextRule::kLeave;
constexpr ContextRule kConnector = ContextRule::kConnector;
constexpr ContextRule kTemplate = ContextRule::kTemplate;
constexpr ContextRule kSource = ContextRule::kSource;

constexpr ErrorEntry kErrors[] = {
    {1, "DVC connector wasn't found", "ERROR: can't find DVC connector\n", kLeave, false},
    {6, "the Template parameter is missing in the DVC connector",
     "ERROR: Template is missing in DVC connector\n", kConnector, false},
    {8, "Dorvane application wasn't found", nullptr, kLeave, false},
    {9, "unknown DVC statement", "ERROR: unknown DVC statement in line {line}\n", kConnector, true},
    {10, "unexpected DVC statement 'then'", nullptr, kConnector, true},
    {11, "unexpected DVC statement 'else'", nullptr, kConnector, true},
    {15, "unended DVC statement 'repeat'", nullptr, kConnector, true},
    {17, "in DVC 'repeat' statement", nullptr, kConnector, true},
    {19, "can't establish connection with Dorvane SQL Server", nullptr, kLeave, false},
    {20, "Dorvane SQL Server error",
     "ERROR: Dorvane SQL Server error: \"{text}\"\n"
     "                      error number: {number}\n",
     kLeave, false},
    {21, "HTD template wasn't found", nullptr, kLeave, false},
    {23, "general syntax error in HTD template",
     "ERROR: general syntax error in HTD template in line {line}\n", kTemplate, true},
    {25, "unexpected statement 'else'", "ERROR: unexpected statement 'else' in line {line}\n",
     kSource, true},
    {26, "unexpected statement 'endif'", "ERROR: unexpected statement 'endif' in line {line}\n",
     kSource, true},
    {27, "unexpected statement 'enddetail'",
     "ERROR: unexpected statement 'enddetail' in line {line}\n", kSource, true},
    {28, "unended statement 'if'", nullptr, kSource, false},
    {29, "unended statement 'detail'", nullptr, kSource, false},
    {33, "unknown SQL statement in detail section header in HTD template",
     "ERROR: unknown SQL statement in detail section header in line {line}\n", kTemplate, true},
    {38, "unknown directory {text} in Directory parameter in section Logging in the config file",
     "", kLeave, false},
    {39, "invalid value in parameter Level in section Logging in the config file",
     "ERROR: invalid value '{text}' in parameter Level in section Logging\n", kLeave, false},
    {40, "invalid DefaultHTDErrorTemplate parameter in the config file",
     "ERROR: invalid DefaultHTDErrorTemplate parameter\n", kLeave, false},
    {41, "invalid format of the input variables", nullptr, kLeave, false},
    {43, "invalid format of the SQLStatement block",
     "ERROR: invalid format of the SQLStatement block in line {line}\n", kConnector, true},
    {47, "the required value of the variable {text} is missing", nullptr, kLeave, false},
    {50, "unended block in the DVC connector in line {line}", nullptr, kConnector, true},
    {51, "unknown project in the Program block header in the DVC connector in line {line}", nullptr,
     kConnector, true},
    {52,
     "runtime error no. {number} in the Program block from the line {line} in the DVC "
     "connector",
     nullptr, kConnector, true},
    {53,
     "unknown variable of the project in the GetVariable block in the DVC connector in line "
     "{line}",
     nullptr, kConnector, true},
    {54, "unexpected statement 'endfor'", "ERROR: unexpected statement 'endfor' in line {line}\n",
     kSource, true},
    {55, "unended statement 'for'", nullptr, kSource, false},
    {56, "wrong bounds type in the HTD statement 'for'",
     "ERROR: wrong bounds type in the HTD statement 'for' in line {line}\n", kTemplate, true},
    {57, "out of memory", nullptr, kLeave, false},
    {58, "unexpected end of the HTD template", nullptr, kLeave, false},
    {59, "can't read token", nullptr, kLeave, false},
    {60, "syntax error", "ERROR: syntax error in line {line}\n", kSource, true},
    {62, "wrong line format", "ERROR: wrong format of line {line} in the DVC connector\n",
     kConnector, true},
    {63, "there isn't SELECT SQL statement in the #ifexists condition",
     "ERROR: there isn't SELECT SQL statement in the #ifexists condition in line {line} in the "
     "DVC connector\n"
     "       SQL statement in the #ifexists condition: {text}\n",
     kConnector, true},
    {66, "can't find the WWW object name from URL", nullptr, kLeave, false},
    {67, "can't create destination HTML document", nullptr, kLeave, false},
    {68, "error template in the DVC connector doesn't exist or is read-protected", nullptr, kLeave,
     false},
    {69, "citation specification isn't integer number",
     "ERROR: citation specification in line {line} of HTD template isn't integer number\n",
     kTemplate, true},
    {70, "'if' statement condition isn't Boolean type",
     "ERROR: 'if' statement condition in line {line} isn't Boolean type\n", kSource, true},
    {72, "invalid expression", "ERROR: invalid expression in line {line}\n", kSource, true},
    {73, "incompatible operand types in expression",
     "ERROR: incompatible operand types in expression in line {line}\n", kSource, true},
    {74, "wrong attribute/variable value index type",
     "ERROR: wrong attribute/variable value index type in line {line}\n", kSource, true},
    {75, "attribute/variable value index references value which is out of boundaries",
     "ERROR: attribute/variable value index in line {line} references value which is out of "
     "boundaries\n",
     kSource, true},
    {76, "SQL statement isn't SELECT", "ERROR: SQL statement in line {line} isn't SELECT\n",
     kSource, true},
    {77, "unknown identifier {text}", "ERROR: unknown identifier {text} in line {line}\n", kSource,
     true},
    {78, "non-SELECT SQL statement in expression",
     "ERROR: non-SELECT SQL statement in expression in line {line}\n", kSource, true},
    {80, "type of file referenced in URL isn't DVC, nor DVS, nor HTD", nullptr, kLeave, false},
    {81, "program name is missing in Run block",
     "ERROR: program name is missing in Run block of DVC connector in line {line}\n", kConnector,
     true},
    {83, "{text}", "ERROR: runtime error of program in Run block\n{text}\n", kLeave, false},
    {84, "can't find program {text} or this program can't be compiled", nullptr, kLeave, false},
    {85, "during HTML generation by program {text} was used nonexisting label {text2}", nullptr,
     kLeave, false},
    {86, "invalid DVS selector format", nullptr, kLeave, false},
    {88, "the Dorvane SQL Server doesn't accept the web user",
     "ERROR: the Dorvane SQL Server refused the login of the web user __web\n", kLeave, false},
    {89, "division by zero", "ERROR: division by zero in line {line} of the HTD template\n",
     kTemplate, true},
    {90, "{text}", "ERROR: error raised by application\n{text}\n", kLeave, false},
    {91, "the Dorvane SQL Server refuses more client connections",
     "ERROR: the Dorvane SQL Server refused one more client connection\n", kLeave, false},
    {92, "'if' statement condition isn't of Boolean type",
     "ERROR: 'if' statement condition in line {line} of DVC connector isn't of Boolean type\n",
     kConnector, true},
    {93, "'if' statement isn't ended with 'endif' statement",
     "ERROR: 'if' statement in line {line} of DVC connector isn't ended with 'endif' "
     "statement\n",
     kConnector, true},
    {94, "unknown variable in the 'SetVariable' statement",
     "ERROR: unknown variable in the 'SetVariable' statement in line {line} of DVC connector\n",
     kConnector, true},
    {95, "incompatible types of variable and expression in the 'SetVariable' statement",
     "ERROR: the expression in the 'SetVariable' statement and variable have incompatible "
     "types in line {line} of DVC connector\n",
     kConnector, true},
    {96, "variable {text} doesn't exist",
     "ERROR: variable {text} doesn't exist in SQL statement from {line}th line of DVC "
     "connector\n",
     kConnector, true},
    {97, "tried to read an unsupported attribute type: attribute name {text}",
     "ERROR: tried to read an unsupported attribute type: attribute name: {text}\n",
     ContextRule::kNone, false},
    {98, "unknown variable type in DeclareVariable",
     "ERROR: unknown variable type in DeclareVariable in DVC connector in {line}th line\n",
     kConnector, true},
    {99, "incompatible variable type and initial value type in DeclareVariable",
     "ERROR: incompatible variable type and initial value type in DeclareVariable in DVC "
     "connector in {line}th line\n",
     kConnector, true},
    {100, "unknown WWW object in include statement in HTD template",
     "ERROR: unknown WWW object in include statement in HTD template in {line}th line\n", kTemplate,
     true},
    {101, "unexpected statement 'elseif'", "ERROR: unexpected statement 'elseif' in line {line}\n",
     kSource, true},
    {102, "expression type in Content-type statement isn't String",
     "ERROR: expression type in Content-type statement isn't String in line {line} in DVC "
     "connector\n",
     kConnector, true},
    {103, "expression type in SendFile statement isn't Blob or String",
     "ERROR: expression type in SendFile statement isn't Blob or String in line {line} in DVC "
     "connector\n",
     kConnector, true},
    {104, "expression type in Location statement isn't String",
     "ERROR: expression type in Location statement isn't String in line {line} in DVC "
     "connector\n",
     kConnector, true},
    {105, "the {text} function call has wrong parameters number",
     "ERROR: the {text} function call in line {line} has wrong parameters number\n", kSource, true},
    {106, "the {text} function call has wrong type of {number}th parameter",
     "ERROR: the {text} function call in line {line} has wrong type of {number}th parameter\n",
     kSource, true},
    {107, "error during execution of ImportFile statement{text}",
     "ERROR: during execution of ImportFile statement at {line}th line of the DVC connector\n"
     "{text2}",
     kConnector, true},
    {108, "the {text} variable can't be passed to the SQL statement due to its zero length",
     "ERROR: the {text} variable can't be passed to the SQL statement in line {line} in DVC "
     "connector due to its zero length\n",
     kConnector, true},
    {109, "expression type of file name in SendDiskFile statement isn't String",
     "ERROR: expression type of file name in SendDiskFile statement isn't String in line "
     "{line} in DVC connector\n",
     kConnector, true},
    {110, "can't open a file from SendDiskFile statement",
     "ERROR: can't open a file {text} from SendDiskFile statement in line {line} in DVC "
     "connector\n",
     kConnector, true},
    {111, "error in config file in ErrorHTTPCodes section",
     "ERROR: in config file in ErrorHTTPCodes section\n", kLeave, false},
    {112, "can't connect to unregistered SQL server",
     "ERROR: can't connect to SQL server \"{text}\" because it isn't registered\n", kLeave, false},
    {113, "a nonexisting user in the Relogin statement",
     "ERROR: in Relogin statement - the user {text} doesn't exist\n", kConnector, true},
};

const ErrorEntry* FindEntry(int code) {
  for (const ErrorEntry& entry : kErrors) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

// Errors 102 and 104 for a header value that holds a character a header may not hold.
const ErrorEntry kRefusedCharacterErrors[] = {
    {102, "the value of the Content-type statement holds CR, LF or NUL",
     "ERROR: the value of the Content-type statement holds CR, LF or NUL in line {line} in DVC "
     "connector\n",
     kConnector, true},
    {104, "the value of the Location statement holds CR, LF or NUL",
     "ERROR: the value of the Location statement holds CR, LF or NUL in line {line} in DVC "
     "connector\n",
     kConnector, true},
};

const ErrorEntry* FindRefusedCharacterEntry(int code) {
  for (const ErrorEntry& entry : kRefusedCharacterErrors) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

// The reasons of error 107: the suffix of the message and the second log line.
struct ImportReason {
  int reason;
  const char* message_suffix;
  const char* log_line;
};
constexpr ImportReason kImportReasons[] = {
    {1, ": data import description object wasn't found",
     "  data import description object wasn't found\n"},
    {2, ": data variable doesn't exist", "  data variable doesn't exist\n"},
    {3, ": data variable isn't BLOB type", "  data variable isn't BLOB type\n"},
    {4, ": can't create temporary file", "  can't create temporary file\n"},
    {5, ": can't open temporary file", "  can't open temporary file\n"},
};

PatternValues ValuesOf(const ErrorRecord::ReportArgs& args) {
  PatternValues values;
  values.line = args.line;
  values.number = args.number;
  values.text = args.text;
  values.text2 = args.text2;
  return values;
}

// Removes every CR that is directly followed by LF or CR, in place.
void DropCrBeforeLineEnd(char* text) {
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (*in == '\r' && (in[1] == '\n' || in[1] == '\r')) continue;
    *out++ = *in;
  }
  *out = '\0';
}

constexpr int kUsersCategory = 1;

}  // namespace

ErrorRecord::ErrorRecord() {
  Clear();
}

ErrorRecord::~ErrorRecord() = default;

void ErrorRecord::Clear() {
  code_ = 0;
  line_ = 0;
  context_ = kErrorContextNone;
  server_error_number_ = 0;
  timestamp_ = 0;
  message_[0] = '\0';
  server_error_text_[0] = '\0';
  www_object_name_[0] = '\0';
  database_name_[0] = '\0';
  application_name_[0] = '\0';
}

void ErrorRecord::SetWwwObjectName(const char* name) {
  CopyToField(www_object_name_, sizeof www_object_name_, name);
}

void ErrorRecord::SetDatabaseName(const char* name) {
  CopyToField(database_name_, sizeof database_name_, name);
}

void ErrorRecord::SetApplicationName(const char* name) {
  CopyToField(application_name_, sizeof application_name_, name);
}

void ErrorRecord::LogError(const char* text) {
  if (log_ != nullptr && text != nullptr && text[0] != '\0') log_->Error(text);
}

void ErrorRecord::Report(int code, const ReportArgs& args) {
  const ErrorEntry* entry =
      args.refused_character ? FindRefusedCharacterEntry(code) : FindEntry(code);
  if (entry == nullptr) return;
  PatternValues values = ValuesOf(args);

  // The log line, on every report. It is formatted whole (texts of any length), so the
  // first error never loses its line to a short buffer; without memory it is skipped.
  const char* log_pattern = entry->log;
  if (log_pattern == nullptr || log_pattern[0] != '\0') {
    char message[kErrorMessageMax + 1];
    if (log_pattern == nullptr) {
      FormatPattern(entry->message, values, message, sizeof message);
      values.text = message;
      log_pattern = "ERROR: {text}\n";
    }
    // Each line of the pattern is a log line of its own: the log writes line breaks inside
    // one text visibly, and those of the catalogue are real ones.
    std::string_view rest(log_pattern);
    while (!rest.empty()) {
      size_t end = rest.find('\n');
      end = end == std::string_view::npos ? rest.size() : end + 1;
      std::string pattern(rest.substr(0, end));
      rest.remove_prefix(end);
      size_t length = FormatPattern(pattern.c_str(), values, nullptr, 0);
      char* line = static_cast<char*>(std::malloc(length + 1));
      if (line != nullptr) {
        FormatPattern(pattern.c_str(), values, line, length + 1);
        LogError(line);
        std::free(line);
      }
    }
    values = ValuesOf(args);
  }

  if (code_ != 0) return;  // the first error of the request wins
  FormatPattern(entry->message, values, message_, sizeof message_);
  if (entry->stores_line) line_ = args.line;
  switch (entry->context) {
    case ContextRule::kLeave:
      break;
    case ContextRule::kConnector:
      context_ = kErrorContextConnector;
      break;
    case ContextRule::kTemplate:
      context_ = kErrorContextTemplate;
      break;
    case ContextRule::kSource:
      if (args.source != nullptr) context_ = args.source->Kind();
      break;
    case ContextRule::kNone:
      context_ = kErrorContextNone;
      break;
  }
  code_ = code;
}

void ErrorRecord::NoteInvalidLogLevel(const char* value) {
  PatternValues values;
  values.text = value;
  char line[kErrorMessageMax + 1];
  FormatPattern(FindEntry(39)->log, values, line, sizeof line);
  LogError(line);
}

void ErrorRecord::ReadServerError(KernelConnection connection, int* number, char* text,
                                  size_t size) {
  *number = 0;
  text[0] = '\0';
  if (kernel_ == nullptr) return;
  *number = kernel_->ErrorNumberGet(connection) & 0xFFFF;
  if (*number == kKernelErrorSeeDetail) *number = kernel_->ErrorDetailGet(connection);
  kernel_->ErrorTextGet(connection, *number, text, size);
  text[size - 1] = '\0';
  DropCrBeforeLineEnd(text);
}

void ErrorRecord::RecordServerError(int number, const char* text) {
  ReportArgs args;
  args.text = text;
  args.number = number;
  bool first = code_ == 0;
  Report(20, args);
  if (first) {
    CopyToField(server_error_text_, sizeof server_error_text_, text);
    server_error_number_ = number;
  }
}

void ErrorRecord::ReportSqlServerError(KernelConnection connection) {
  int number = 0;
  char text[kKernelErrorTextMax + 1];
  ReadServerError(connection, &number, text, sizeof text);
  RecordServerError(number, text);
}

void ErrorRecord::ReportReloginError(int line, KernelConnection connection, const char* user) {
  int number = 0;
  char text[kKernelErrorTextMax + 1];
  ReadServerError(connection, &number, text, sizeof text);
  if (number == kKernelErrorNoSuchUser && kernel_ != nullptr) {
    DvNumber object = DV_NO_NUMBER;
    if (kernel_->ObjectFind(connection, user != nullptr ? user : "", kUsersCategory, &object) !=
            0 &&
        kernel_->ErrorDetailGet(connection) == kKernelErrorNoSuchUser) {
      ReportArgs args;
      args.line = line;
      args.text = user;
      Report(113, args);
      return;
    }
  }
  RecordServerError(number, text);
}

void ErrorRecord::ReportImportFileError(int line, int reason) {
  ReportArgs args;
  args.line = line;
  args.text = "";
  args.text2 = "";
  for (const ImportReason& known : kImportReasons) {
    if (known.reason == reason) {
      args.text = known.message_suffix;
      args.text2 = known.log_line;
    }
  }
  Report(107, args);
}

// ---- The reports that only pass their arguments on ----

namespace {
ErrorRecord::ReportArgs Line(int line) {
  ErrorRecord::ReportArgs args;
  args.line = line;
  return args;
}
ErrorRecord::ReportArgs Text(const char* text, const char* text2 = nullptr) {
  ErrorRecord::ReportArgs args;
  args.text = text;
  args.text2 = text2;
  return args;
}
ErrorRecord::ReportArgs Source(int line, const ErrorContextSource* source,
                               const char* text = nullptr, int number = 0) {
  ErrorRecord::ReportArgs args;
  args.line = line;
  args.source = source;
  args.text = text;
  args.number = number;
  return args;
}
ErrorRecord::ReportArgs LineText(int line, const char* text) {
  ErrorRecord::ReportArgs args;
  args.line = line;
  args.text = text;
  return args;
}
}  // namespace

void ErrorRecord::ReportConnectorNotFound() {
  Report(1, {});
}
void ErrorRecord::ReportTemplateMissing() {
  Report(6, {});
}
void ErrorRecord::ReportApplicationNotFound() {
  Report(8, {});
}
void ErrorRecord::ReportUnknownConnectorStatement(int line) {
  Report(9, Line(line));
}
void ErrorRecord::ReportUnexpectedThen(int line) {
  Report(10, Line(line));
}
void ErrorRecord::ReportUnexpectedConnectorElse(int line) {
  Report(11, Line(line));
}
void ErrorRecord::ReportUnendedRepeat() {
  Report(15, Line(0));
}
void ErrorRecord::ReportRepeatStatementError(int line) {
  Report(17, Line(line));
}
void ErrorRecord::ReportConnectionFailed() {
  Report(19, {});
}
void ErrorRecord::ReportTemplateNotFound() {
  Report(21, {});
}
void ErrorRecord::ReportTemplateSyntaxError(int line) {
  Report(23, Line(line));
}
void ErrorRecord::ReportUnexpectedElse(int line, const ErrorContextSource* source) {
  Report(25, Source(line, source));
}
void ErrorRecord::ReportUnexpectedEndif(int line, const ErrorContextSource* source) {
  Report(26, Source(line, source));
}
void ErrorRecord::ReportUnexpectedEnddetail(int line, const ErrorContextSource* source) {
  Report(27, Source(line, source));
}
void ErrorRecord::ReportUnendedIf(const ErrorContextSource* source) {
  Report(28, Source(0, source));
}
void ErrorRecord::ReportUnendedDetail(const ErrorContextSource* source) {
  Report(29, Source(0, source));
}
void ErrorRecord::ReportUnknownDetailSql(int line) {
  Report(33, Line(line));
}
void ErrorRecord::ReportUnknownLogDirectory(const char* directory) {
  Report(38, Text(directory));
}
void ErrorRecord::ReportInvalidLogLevel(const char* value) {
  Report(39, Text(value));
}
void ErrorRecord::ReportInvalidDefaultErrorTemplate() {
  Report(40, {});
}
void ErrorRecord::ReportInvalidInputFormat() {
  Report(41, {});
}
void ErrorRecord::ReportInvalidSqlStatementBlock(int line) {
  Report(43, Line(line));
}
void ErrorRecord::ReportRequiredValueMissing(const char* variable) {
  Report(47, Text(variable));
}
void ErrorRecord::ReportUnendedBlock(int line) {
  Report(50, Line(line));
}
void ErrorRecord::ReportUnknownProject(int line) {
  Report(51, Line(line));
}
void ErrorRecord::ReportProgramRuntimeError(int line, int program_error) {
  Report(52, Source(line, nullptr, nullptr, program_error));
}
void ErrorRecord::ReportUnknownProjectVariable(int line) {
  Report(53, Line(line));
}
void ErrorRecord::ReportUnexpectedEndfor(int line, const ErrorContextSource* source) {
  Report(54, Source(line, source));
}
void ErrorRecord::ReportUnendedFor(const ErrorContextSource* source) {
  Report(55, Source(0, source));
}
void ErrorRecord::ReportWrongForBoundsType(int line) {
  Report(56, Line(line));
}
void ErrorRecord::ReportOutOfMemory() {
  Report(57, {});
}
void ErrorRecord::ReportUnexpectedTemplateEnd() {
  Report(58, {});
}
void ErrorRecord::ReportTokenUnreadable() {
  Report(59, {});
}
void ErrorRecord::ReportSyntaxError(int line, const ErrorContextSource* source) {
  Report(60, Source(line, source));
}
void ErrorRecord::ReportWrongLineFormat(int line) {
  Report(62, Line(line));
}
void ErrorRecord::ReportIfexistsNotSelect(int line, const char* sql) {
  Report(63, LineText(line, sql));
}
void ErrorRecord::ReportObjectNameNotInUrl() {
  Report(66, {});
}
void ErrorRecord::ReportCannotCreateDocument() {
  Report(67, {});
}
void ErrorRecord::ReportErrorTemplateUnavailable() {
  Report(68, {});
}
void ErrorRecord::ReportCitationNotInteger(int line) {
  Report(69, Line(line));
}
void ErrorRecord::ReportTemplateIfNotBoolean(int line, const ErrorContextSource* source) {
  Report(70, Source(line, source));
}
void ErrorRecord::ReportInvalidExpression(int line, const ErrorContextSource* source) {
  Report(72, Source(line, source));
}
void ErrorRecord::ReportIncompatibleOperands(int line, const ErrorContextSource* source) {
  Report(73, Source(line, source));
}
void ErrorRecord::ReportWrongIndexType(int line, const ErrorContextSource* source) {
  Report(74, Source(line, source));
}
void ErrorRecord::ReportIndexOutOfBounds(int line, const ErrorContextSource* source) {
  Report(75, Source(line, source));
}
void ErrorRecord::ReportSqlNotSelect(int line, const ErrorContextSource* source) {
  Report(76, Source(line, source));
}
void ErrorRecord::ReportUnknownIdentifier(int line, const ErrorContextSource* source,
                                          const char* identifier) {
  Report(77, Source(line, source, identifier));
}
void ErrorRecord::ReportNonSelectInExpression(int line, const ErrorContextSource* source) {
  Report(78, Source(line, source));
}
void ErrorRecord::ReportWrongObjectType() {
  Report(80, {});
}
void ErrorRecord::ReportRunProgramNameMissing(int line) {
  Report(81, Line(line));
}
void ErrorRecord::ReportRunProgramError(const char* text) {
  Report(83, Text(text));
}
void ErrorRecord::ReportProgramNotFound(const char* program) {
  Report(84, Text(program));
}
void ErrorRecord::ReportNonexistingLabel(const char* program, const char* label) {
  Report(85, Text(program, label));
}
void ErrorRecord::ReportInvalidSelector() {
  Report(86, {});
}
void ErrorRecord::ReportWebUserMissing() {
  Report(88, {});
}
void ErrorRecord::ReportDivisionByZero(int line) {
  Report(89, Line(line));
}
void ErrorRecord::ReportApplicationError(const char* text) {
  Report(90, Text(text));
}
void ErrorRecord::ReportConnectionRefused() {
  Report(91, {});
}
void ErrorRecord::ReportConnectorIfNotBoolean(int line) {
  Report(92, Line(line));
}
void ErrorRecord::ReportUnendedConnectorIf(int line) {
  Report(93, Line(line));
}
void ErrorRecord::ReportUnknownSetVariable(int line) {
  Report(94, Line(line));
}
void ErrorRecord::ReportSetVariableTypeMismatch(int line) {
  Report(95, Line(line));
}
void ErrorRecord::ReportSqlVariableMissing(int line, const char* variable) {
  Report(96, LineText(line, variable));
}
void ErrorRecord::ReportUnsupportedAttributeType(const char* attribute) {
  Report(97, Text(attribute));
}
void ErrorRecord::ReportUnknownDeclaredType(int line) {
  Report(98, Line(line));
}
void ErrorRecord::ReportDeclareVariableTypeMismatch(int line) {
  Report(99, Line(line));
}
void ErrorRecord::ReportUnknownIncludedObject(int line) {
  Report(100, Line(line));
}
void ErrorRecord::ReportUnexpectedElseif(int line, const ErrorContextSource* source) {
  Report(101, Source(line, source));
}
void ErrorRecord::ReportContentTypeNotString(int line) {
  Report(102, Line(line));
}
void ErrorRecord::ReportSendFileWrongType(int line) {
  Report(103, Line(line));
}
void ErrorRecord::ReportLocationNotString(int line) {
  Report(104, Line(line));
}
void ErrorRecord::ReportContentTypeRefused(int line) {
  ReportArgs args = Line(line);
  args.refused_character = true;
  Report(102, args);
}
void ErrorRecord::ReportLocationRefused(int line) {
  ReportArgs args = Line(line);
  args.refused_character = true;
  Report(104, args);
}
void ErrorRecord::ReportWrongArgumentCount(int line, const ErrorContextSource* source,
                                           const char* function) {
  Report(105, Source(line, source, function));
}
void ErrorRecord::ReportWrongArgumentType(int line, const ErrorContextSource* source,
                                          const char* function, int parameter) {
  Report(106, Source(line, source, function, parameter));
}
void ErrorRecord::ReportZeroLengthSqlVariable(int line, const char* variable) {
  Report(108, LineText(line, variable));
}
void ErrorRecord::ReportSendDiskFileNameNotString(int line) {
  Report(109, Line(line));
}
void ErrorRecord::ReportSendDiskFileOpenFailed(int line, const char* file) {
  Report(110, LineText(line, file));
}
void ErrorRecord::ReportErrorHttpCodesInvalid() {
  Report(111, {});
}
void ErrorRecord::ReportUnregisteredServer(const char* server) {
  Report(112, Text(server));
}

}  // namespace dv
