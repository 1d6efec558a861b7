// Fuzz target connector_engine: a connector text through the connector preprocessor
// (comment and blank lines dropped, #repeat blocks expanded over request variables) and
// the citation substitution of every line it gives. A value from the request must never
// change the quoting of the line it is cited into: inside a literal its quotes are
// doubled (CR and LF written as character codes), outside quotes only a plain number,
// date or time stands, so no quote, blank or ";" of the request reaches the text.
//
// Input fields: the connector text, the value of the request variable "v", the values of
// the request variable "list" (one per line), the values of "item" (one per line).
#include <string>
#include <string_view>
#include <vector>

#include "cgi/connector/connector_line.h"
#include "cgi/connector/connector_preprocessor.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/variable.h"
#include "cgi/values/variable_set.h"
#include "fuzz/fuzz_input.h"

namespace {

using dv::fuzz::Check;

// The quote that is open before each position of `text` ('\0' outside quotes): a quote
// opens a literal that runs to the next quote of the same kind.
std::vector<char> QuoteStates(std::string_view text) {
  std::vector<char> states(text.size() + 1);
  char open = '\0';
  for (size_t i = 0; i < text.size(); ++i) {
    states[i] = open;
    char c = text[i];
    if (open == '\0' && (c == '\'' || c == '"')) {
      open = c;
    } else if (open == c) {
      open = '\0';
    }
  }
  states[text.size()] = open;
  return states;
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

void CheckInsertedValues(dv::ConnectorLine& line) {
  const std::string& text = line.text();
  std::vector<char> states = QuoteStates(text);
  for (const dv::TextSpan& span : *line.inserted()) {
    Check(span.start <= span.end && span.end <= text.size(), "an inserted value lies in its line");
    std::string_view value(text.data() + span.start, span.end - span.start);
    char quote = states[span.start];
    Check(states[span.end] == quote, "an inserted value leaves the quoting as it found it");
    if (quote == '\0') {
      Check(value.find_first_of("'\";` \t\r\n%") == std::string_view::npos,
            "a value outside quotes is a plain literal");
    } else {
      Check(StaysInLiteral(value, quote), "a value inside quotes stays inside its literal");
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
        CheckInsertedValues(*line);
        if (line->SubstituteCitations(&variables, &errors)) {
          CheckInsertedValues(*line);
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
