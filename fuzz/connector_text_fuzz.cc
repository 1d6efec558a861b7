// Fuzz target connector_text: the connector text layer over any text. The line cursor, the
// line classes and trimming, the citation search, the search for an unquoted ";", the name
// readers, every keyword line parser (on each line as written and as dvcgi trims it) and
// the connector blocks of a template; every view an answer gives must lie in its line.
//
// Input: the whole text, read as a connector and as a template.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cgi/connector_text/connector_blocks.h"
#include "cgi/connector_text/connector_citations.h"
#include "cgi/connector_text/connector_heads.h"
#include "cgi/connector_text/connector_keywords.h"
#include "cgi/connector_text/connector_lines.h"
#include "cgi/connector_text/connector_names.h"
#include "fuzz/fuzz_input.h"

namespace {

using dv::ConnectorKeyword;
using dv::fuzz::Check;

// True when `part` is empty or lies wholly inside `line`.
bool Inside(std::string_view part, std::string_view line) {
  if (part.empty()) return true;
  return part.data() >= line.data() && part.data() + part.size() <= line.data() + line.size();
}

void CheckInside(std::string_view part, std::string_view line, const char* what) {
  Check(Inside(part, line), what);
}

void Names(std::string_view line) {
  using Reader = bool (*)(std::string_view, size_t*, std::string_view*);
  constexpr Reader kReaders[] = {dv::ReadIdentifier, dv::ReadName, dv::ReadDottedName,
                                 dv::ReadObjectName};
  for (size_t start : {size_t{0}, size_t{1}}) {
    if (start > line.size()) break;
    for (Reader reader : kReaders) {
      size_t pos = start;
      std::string_view name;
      bool read = reader(line, &pos, &name);
      Check(pos <= line.size(), "a name reader stays in its line");
      if (read) {
        Check(pos > start, "a name reader that reads moves on");
        CheckInside(name, line, "a name lies in its line");
      } else {
        Check(pos == start, "a name reader that reads nothing moves nothing");
      }
    }
    size_t pos = start;
    dv::SkipConnectorSpace(line, &pos);
    Check(pos <= line.size(), "skipping white space stays in the line");
    pos = start;
    dv::SkipKeywordSeparator(line, &pos);
    Check(pos <= line.size(), "skipping a keyword separator stays in the line");
  }
}

void Citations(std::string_view line) {
  size_t from = 0;
  dv::CitationSpan span;
  while (from <= line.size() && dv::FindCitation(line, from, &span)) {
    Check(span.start >= from && span.length >= 2, "a citation lies behind the search start");
    Check(span.start + span.length <= line.size(), "a citation lies in its line");
    Check(line[span.start] == '%' && line[span.start + span.length - 1] == '%',
          "a citation runs from its opening to its closing sign");
    Check(span.name_start > span.start && span.name_length > 0 &&
              span.name_start + span.name_length < span.start + span.length,
          "a citation's name lies between its signs");
    for (size_t i = 0; i < span.name_length; ++i) {
      Check(dv::IsCitationNameChar(line[span.name_start + i]),
            "a citation name is made of name characters");
    }
    from = span.start + span.length;
  }
  size_t semicolon = dv::FindUnquotedSemicolon(line);
  Check(semicolon == std::string_view::npos || (semicolon < line.size() && line[semicolon] == ';'),
        "an unquoted semicolon is a semicolon of the line");
}

void Parsers(std::string_view line) {
  int32_t limit = 0;
  dv::ParseMaxRecordsLine(line, &limit);

  for (ConnectorKeyword keyword : {ConnectorKeyword::kTemplate, ConnectorKeyword::kErrorTemplate}) {
    std::string_view name;
    if (dv::ParseObjectNameLine(line, keyword, &name) == 0) CheckInside(name, line, "object name");
  }
  std::string_view program;
  if (dv::ParseRunProgramLine(line, &program) == 0) CheckInside(program, line, "program name");

  std::vector<dv::RequiredValueHead> entries;
  if (dv::ParseRequiredValuesLine(line, &entries) == 0) {
    for (const auto& entry : entries) {
      CheckInside(entry.name, line, "required value name");
      Check(entry.count >= 1, "a required value wants at least one value");
    }
  }
  dv::GetVariableHead get;
  if (dv::ParseGetVariableLine(line, &get) == 0) {
    CheckInside(get.variable, line, "getvariable variable");
    CheckInside(get.program_variable, line, "getvariable program variable");
  }
  dv::DeclareVariableHead declare;
  if (dv::ParseDeclareVariableLine(line, &declare) == 0) {
    CheckInside(declare.variable, line, "declarevariable variable");
    CheckInside(declare.type_name, line, "declarevariable type");
    CheckInside(declare.expression, line, "declarevariable expression");
    dv::IsSizedTypeName(declare.type_name);
  }
  dv::SetVariableHead set;
  if (dv::ParseSetVariableLine(line, &set) == 0) {
    CheckInside(set.variable, line, "setvariable variable");
    CheckInside(set.expression, line, "setvariable expression");
    Check(!set.expression.empty(), "setvariable has an expression");
  }
  std::string_view project;
  if (dv::ParseProgramHeadLine(line, &project) == 0) CheckInside(project, line, "program project");
  dv::SqlStatementHead sql;
  if (dv::ParseSqlStatementHeadLine(line, &sql) == 0) {
    for (std::string_view part :
         {sql.name, sql.first_attribute, sql.second_attribute, sql.offset_text, sql.count_text}) {
      CheckInside(part, line, "sqlstatement part");
    }
    Check(sql.count >= -1, "a statement's count is -1 or a count");
  }
  for (ConnectorKeyword keyword :
       {ConnectorKeyword::kContentType, ConnectorKeyword::kLocation, ConnectorKeyword::kSendFile,
        ConnectorKeyword::kError, ConnectorKeyword::kRelogin, ConnectorKeyword::kHttpHeader}) {
    std::string_view value;
    if (dv::ParseKeywordValueLine(line, keyword, &value) == 0) {
      CheckInside(value, line, "keyword value");
      Check(!value.empty(), "a keyword value is not empty");
    }
  }
  dv::SetCookieHead cookie;
  if (dv::ParseSetCookieLine(line, &cookie) == 0) {
    CheckInside(cookie.name, line, "cookie name");
    CheckInside(cookie.value_expression, line, "cookie value");
    for (const auto& part : cookie.parts) CheckInside(part.expression, line, "cookie part");
  }
  int mode = -1;
  if (dv::ParseIgnoreBlanksLine(line, &mode) == 0) Check(mode >= 0 && mode <= 2, "a blanks mode");
  dv::ImportFileHead import;
  if (dv::ParseImportFileLine(line, &import) == 0) {
    CheckInside(import.variable, line, "importfile variable");
    CheckInside(import.description, line, "importfile description");
  }
  dv::SendDiskFileHead send;
  if (dv::ParseSendDiskFileLine(line, &send) == 0) CheckInside(send.expression, line, "file");
  std::string_view condition;
  if (dv::IfConditionText(line, &condition)) CheckInside(condition, line, "#if condition");

  size_t length = 0;
  if (const auto* word = dv::FindStatementKeyword(line, &length)) {
    Check(length == std::strlen(word->text) && length <= line.size(), "statement word length");
    size_t rest = dv::KeywordRestOffset(line, word->keyword);
    Check(rest == std::string_view::npos || (rest >= length && rest <= line.size()),
          "the rest of a keyword line lies behind the keyword");
  }
  if (const auto* word = dv::FindBlockKeyword(line, &length)) {
    Check(length == std::strlen(word->text) && length <= line.size(), "block word length");
  }
}

void OneLine(std::string_view line) {
  dv::IsCommentLine(line);
  bool blank = dv::IsBlankLine(line);
  std::string trimmed(line);
  dv::TrimLineWhitespace(&trimmed);
  Check(trimmed.size() <= line.size(), "trimming never makes a line longer");
  Check(!blank || trimmed.empty(), "a blank line trims to nothing");
  std::string again = trimmed;
  dv::TrimLineWhitespace(&again);
  Check(again == trimmed, "trimming twice gives what trimming once gives");
  // The C form trims up to a NUL as the string form would trim that text.
  std::string c_form(line);
  dv::TrimLineWhitespace(c_form.data());
  std::string up_to_nul(line.substr(0, std::min(line.size(), line.find('\0'))));
  dv::TrimLineWhitespace(&up_to_nul);
  Check(up_to_nul == c_form.c_str(), "both trims agree");

  for (std::string_view form : {line, std::string_view(trimmed)}) {
    Names(form);
    Citations(form);
    Parsers(form);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t readable = std::min(text.size(), text.find('\0'));

  dv::ConnectorLineCursor cursor(text, 1);
  dv::ConnectorTextLine line;
  int expected = 1;
  size_t previous_end = 0;
  while (cursor.Next(&line)) {
    Check(line.number == expected++, "lines are numbered one after another");
    CheckInside(line.text, text, "a line lies in the text");
    Check(line.text.empty() || line.text.data() >= text.data() + previous_end,
          "lines follow one another");
    Check(cursor.Offset() <= readable, "the cursor stays in the readable text");
    Check(line.text.find_first_of("\r\n") == std::string_view::npos, "a line holds no line end");
    previous_end = cursor.Offset();
    OneLine(line.text);
    Check(expected <= static_cast<int>(size) + 2, "a text has at most one line per byte, plus one");
  }

  size_t last_end = 0;
  for (const dv::ConnectorBlockSpan& block : dv::FindConnectorBlocks(text)) {
    Check(block.open_start >= last_end && block.open_start < block.content_start &&
              block.content_start <= block.content_end && block.content_end <= block.close_end &&
              block.close_end <= readable,
          "connector blocks lie in order inside the template");
    Check(block.closed || block.close_end == readable, "an open block runs to the end");
    last_end = block.close_end;
  }
  return 0;
}
