// Fuzz target connector_engine: a connector text through the connector preprocessor
// (comment and blank lines dropped, #repeat blocks expanded over request variables) and
// the citation substitution of every line it gives: "+" lines as SQL, the others as
// keyword lines. A value from the request must never change the place it is cited into,
// as the lexer of that text reads it: inside a literal its quotes are doubled (CR and LF
// written as character codes), inside a backquoted name it holds only name characters,
// in a comment or outside any literal only one number stands (for keyword lines also a
// date or time), so no quote, blank, comment mark or ";" of the request reaches the text.
//
// Input fields: the connector text, the value of the request variable "v", the values of
// the request variable "list" (one per line), the values of "item" (one per line).
#include <string>
#include <string_view>
#include <vector>

#include "cgi/connector/citation_context.h"
#include "cgi/connector/citation_rule.h"
#include "cgi/connector/connector_line.h"
#include "cgi/connector/connector_preprocessor.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/variable.h"
#include "cgi/values/variable_set.h"
#include "fuzz/fuzz_input.h"

namespace {

using dv::fuzz::Check;

// The place in effect before each position of `text` (from `code_start` on) as the lexer
// of `language` reads it: 'c' outside every literal, name and comment, the quote of an open
// literal, '`' inside a name, '/' inside a comment. A part that does not close runs to the
// end of the text.
std::vector<char> PlaceStates(const std::string& text, size_t code_start,
                              dv::CitationLanguage language) {
  std::vector<char> states(text.size() + 1, 'c');
  size_t i = code_start;
  while (i < text.size()) {
    bool closed = true;
    size_t end = dv::SkipNonCode(language, text.c_str(), i, &closed);
    if (end <= i) {
      ++i;
      continue;
    }
    const char opener = text[i];
    const char kind = opener == '\'' || opener == '"' || opener == '`' ? opener : '/';
    const size_t last = closed ? end - 1 : text.size();
    for (size_t p = i + 1; p <= last; ++p) states[p] = kind;
    i = end;
  }
  return states;
}

bool IsNameByte(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x80 || u == '_' || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
}

// A value inside a literal opened by `quote`: with every doubled quote and every closed
// and reopened run of character codes (‘'#13#10'’) taken out, no quote of that kind is
// left.
bool StaysInLiteral(std::string_view value, char quote) {
  size_t i = 0;
  while (i < value.size()) {
    if (value[i] != quote) {
      ++i;
      continue;
    }
    if (i + 1 < value.size() && value[i + 1] == quote) {
      i += 2;
      continue;
    }
    size_t k = i + 1;
    while (k < value.size() && value[k] == '#') {
      size_t digits = k + 1;
      while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9') ++digits;
      if (digits == k + 1) break;
      k = digits;
    }
    if (k > i + 1 && k < value.size() && value[k] == quote) {
      i = k + 1;
      continue;
    }
    return false;
  }
  return true;
}

// The spans of a line after the #repeat expansion: each lies in its line, and none is
// placed yet (the rule applies when the line is read in its statement).
void CheckExpandedValues(const dv::ConnectorLine& line) {
  for (const dv::TextSpan& span : line.inserted()) {
    Check(span.start <= span.end && span.end <= line.text().size(),
          "an inserted value lies in its line");
  }
}

// The spans of a substituted line: every request value stands as its place allows.
void CheckPlacedValues(const dv::ConnectorLine& line, size_t code_start,
                       dv::CitationLanguage language) {
  const std::string& text = line.text();
  CheckExpandedValues(line);
  // The lexers read a NUL-terminated text: a NUL of the connector ends what they see.
  if (text.find('\0') != std::string::npos) return;
  std::vector<char> states = PlaceStates(text, code_start, language);
  for (const dv::TextSpan& span : line.inserted()) {
    if (span.start < code_start) continue;
    std::string_view value(text.data() + span.start, span.end - span.start);
    const char place = states[span.start];
    Check(states[span.end] == place, "an inserted value leaves its place as it found it");
    if (value.empty()) continue;
    if (place == 'c' || place == '/') {
      bool token = language == dv::CitationLanguage::kSql ? dv::IsSqlNumberToken(value)
                                                          : dv::IsPlainLiteral(value);
      Check(token, "a value outside literals and names is one number, date or time");
    } else if (place == '`') {
      for (char c : value) Check(IsNameByte(c), "a value inside a name holds name characters");
    } else {
      Check(StaysInLiteral(value, place), "a value inside quotes stays inside its literal");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = dv::fuzz::SplitFields(data, size, 4);
  dv::ErrorRecord errors;
  dv::RequestLog log(nullptr, nullptr, 0, dv::kLogDebug);
  errors.SetLog(&log);
  {
    dv::VariableSet variables;
    dv::fuzz::AddVariableLines(&variables, "v", fields[1], true);
    dv::fuzz::AddVariableLines(&variables, "list", fields[2], true);
    dv::fuzz::AddVariableLines(&variables, "item", fields[3], true);

    dv::ConnectorLineList source = dv::SplitConnectorText(fields[0], 1);
    dv::ConnectorLineList lines;
    dv::ConnectorPreprocessor preprocessor(&log, &errors, &variables);
    if (preprocessor.Run(&source, &lines)) {
      Check(source.empty(), "the preprocessor takes every line");
      for (auto& line : lines) {
        Check(line != nullptr, "the preprocessor gives lines");
        CheckExpandedValues(*line);
        // A "+" line is a statement of its own here; any other line a keyword line.
        const bool sql = !line->text().empty() && line->text()[0] == '+';
        dv::CitationContext statement(dv::CitationLanguage::kSql);
        const size_t code_start = sql ? 1 : 0;
        dv::CitationContext* context = sql ? &statement : nullptr;
        const dv::CitationLanguage language =
            sql ? dv::CitationLanguage::kSql : dv::CitationLanguage::kExpression;
        if (line->SubstituteCitations(&variables, &errors, context, code_start)) {
          CheckPlacedValues(*line, code_start, language);
          Check(line->SubstituteCitations(&variables, &errors) == 1 && line->substituted(),
                "a line is substituted once");
        }
      }
    } else {
      Check(errors.code() != 0, "a failed preprocessor run records its error");
    }
  }
  errors.SetLog(nullptr);
  return 0;
}
