// The parsers of the keyword lines of a DVC connector: each takes one line as written (or,
// in dvcgi, after its citations were substituted and it was trimmed) and splits it into the
// parts of its statement, as views into the line.
//
// Every parser first tests its keyword (any spelling) and answers kConnectorUnknownStatement
// when the line does not begin with it; otherwise it answers 0 with its results, or the
// number of the error that dvcgi reports for the line. The results are valid only when the
// answer is 0, and only while the line lives. Nothing is evaluated or normalised here:
// expressions come back as text, names as written (dvcgi puts them into the identifier case,
// checks type names and evaluates; dvcedit keeps them as typed).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "cgi/connector_text/connector_keywords.h"

namespace dv {

// The answers of the parsers (dvcgi's error numbers).
inline constexpr int kConnectorLineOk = 0;
inline constexpr int kConnectorUnknownStatement = 9;     // the line is not this statement
inline constexpr int kConnectorWrongLineFormat = 62;     // a malformed part
inline constexpr int kConnectorProgramNameMissing = 81;  // RunProgram without a name

// The offset behind the keyword of `keyword` and its separator (white space, one optional
// ":" and white space), or npos when the line does not begin with the keyword.
size_t KeywordRestOffset(std::string_view line, ConnectorKeyword keyword);

// maxrecords: a signed decimal (leading non-digits give 0; trailing text is ignored). The
// rest must not be empty.
int ParseMaxRecordsLine(std::string_view line, int32_t* limit);

// template, errortemplate (pass which): an object name; trailing text is ignored.
int ParseObjectNameLine(std::string_view line, ConnectorKeyword keyword, std::string_view* name);

// runprogram: a name; an empty rest is kConnectorProgramNameMissing.
int ParseRunProgramLine(std::string_view line, std::string_view* program);

// One entry of requiredvalues: a dotted name, and the count when "[count]" followed it.
struct RequiredValueHead {
  std::string_view name;
  bool bracketed = false;    // "[...]" followed the name
  bool count_valid = false;  // the brackets held a decimal number other than 0
  uint32_t count = 1;        // the count, 1 when not given or not valid
};

// requiredvalues: entries up to the end of the line, separated by white space.
int ParseRequiredValuesLine(std::string_view line, std::vector<RequiredValueHead>* entries);

// getvariable, getvar: variable "=" or ":=" program variable (a name).
struct GetVariableHead {
  std::string_view variable;
  std::string_view program_variable;
};
int ParseGetVariableLine(std::string_view line, GetVariableHead* head);

// declarevariable, declarevar: variable [":" type ["[" length "]"]] ["=" or ":=" expression].
struct DeclareVariableHead {
  std::string_view variable;
  std::string_view type_name;  // empty when no type was given
  bool has_length = false;     // "[length]" was written
  uint32_t length = 0;         // the length; 254 for a string kind without brackets
  bool has_expression = false;
  std::string_view expression;
};
// The type names that take an optional "[length]": String, CSString, CSIString and Text.
bool IsSizedTypeName(std::string_view type_name);
int ParseDeclareVariableLine(std::string_view line, DeclareVariableHead* head);

// setvariable, setvar: variable "=" or ":=" expression (not empty).
struct SetVariableHead {
  std::string_view variable;
  std::string_view expression;
};
int ParseSetVariableLine(std::string_view line, SetVariableHead* head);

// beginprogram, program, begin: an optional project name; trailing text is ignored.
int ParseProgramHeadLine(std::string_view line, std::string_view* project);

// sqlstatement [name ["(" attribute "," attribute ")" | "[" N "]" | "[" N "+" M "]"]].
struct SqlStatementHead {
  std::string_view name;        // empty for an unnamed statement
  bool has_attributes = false;  // "(a,b)": the read-back after an INSERT
  std::string_view first_attribute;
  std::string_view second_attribute;
  bool has_range = false;        // "[N]" or "[N+M]"
  bool has_count = false;        // "[N+M]"
  std::string_view offset_text;  // the digits of N
  std::string_view count_text;   // the digits of M
  int32_t offset = 0;
  int32_t count = -1;  // -1: every record
};
int ParseSqlStatementHeadLine(std::string_view line, SqlStatementHead* head);

// Content-type, ContentType, Location, SendFile, Error, Relogin, HTTPHeader (pass which):
// the rest, trimmed at both ends; it must not be empty.
int ParseKeywordValueLine(std::string_view line, ConnectorKeyword keyword, std::string_view* value);

// Set-cookie: name "=" expression [";" "expires" "=" expression] [";" "path" "=" expression].
struct SetCookieHead {
  enum class PartKind { kExpires, kPath };
  struct Part {
    PartKind kind;
    std::string_view expression;
  };
  std::string_view name;
  std::string_view value_expression;
  std::vector<Part> parts;  // in the order written; a later part of a kind replaces an earlier
};
int ParseSetCookieLine(std::string_view line, SetCookieHead* head);

// IgnoreBlanks: "none" 0, "CRLFonly" 1, "all" 2, then white space, one optional ";" and
// white space; anything else on the line is malformed.
int ParseIgnoreBlanksLine(std::string_view line, int* mode);

// ImportFile: variable, white space, description object name.
struct ImportFileHead {
  std::string_view variable;
  std::string_view description;
};
int ParseImportFileLine(std::string_view line, ImportFileHead* head);

// SendDiskFile: expression [white space] "and" [white space] "delete" (any case).
struct SendDiskFileHead {
  std::string_view expression;
  bool delete_after = false;
};
int ParseSendDiskFileLine(std::string_view line, SendDiskFileHead* head);

// "#if" and "#elseif": the condition, everything after the keyword's last letter (no white
// space skipped). False for other lines.
bool IfConditionText(std::string_view line, std::string_view* condition);

}  // namespace dv
