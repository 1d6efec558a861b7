// ConnectorLine: one line of a connector as dvcgi runs it (its text and the number it had in
// the connector text as written), and the substitution of its citations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

class ErrorRecord;
class RequestLog;
class VariableSet;

// A part of a line's text that holds an inserted value: it is never searched for citations
// again.
struct TextSpan {
  size_t start = 0;
  size_t end = 0;
};

// What one citation becomes.
struct CitationValue {
  enum Action { kKeep, kRemove, kInsert };
  Action action = kKeep;
  std::string text;      // kInsert: the value's text
  bool request = false;  // kInsert: a request value (the citation rule applies)
};
using CitationLookup = std::function<CitationValue(std::string_view name, bool optional)>;

// Replaces the citations of `*text` outside the spans of `*inserted` as `lookup` says; a
// request value goes in by the citation rule (citation_rule.h), tracking the quotes of the
// text as it is built. `*inserted` becomes the spans of every inserted value (the old ones
// moved along). 1, or 0 (text unchanged) when a request value may not stand where it is
// cited.
[[nodiscard]] int SubstituteLineText(std::string* text, std::vector<TextSpan>* inserted,
                                     const CitationLookup& lookup);

// Owns a copy of its text. Lines live in the line arrays of the connector run, of the
// preprocessor and of Program blocks.
class ConnectorLine {
 public:
  ConnectorLine(std::string_view text, int32_t number) : text_(text), number_(number) {}
  virtual ~ConnectorLine() = default;
  ConnectorLine(const ConnectorLine&) = delete;
  ConnectorLine& operator=(const ConnectorLine&) = delete;

  const std::string& text() const { return text_; }
  std::string* mutable_text() { return &text_; }
  int32_t number() const { return number_; }

  // The line rules of the connector text (connector_lines.h, connector_keywords.h).
  bool StartsWithKeyword(std::string_view keyword) const;
  bool IsComment() const;
  bool IsBlank() const;

  // Trims the line and replaces its citations (‘%name%’, ‘%?name%’) with the values of
  // `variables`, once: a line already substituted is left alone, so that a line read
  // first by a block reader and then by the statement loop is not substituted twice.
  //
  // A request value (its variable came from the request, or its name stands in the set's
  // index of request names) goes in by the citation rule (citation_rule.h): inside a
  // '...' or "..." literal of the line with its quotes doubled, outside quotes only when it
  // is wholly a number, date or time literal; any other request value is error 62 at this
  // line and the answer is 0. Values that the connector set go in as their text. An unknown
  // variable, or one whose value has no text, leaves ‘%name%’ as written and removes
  // ‘%?name%’. 1, or 0 after an error was reported.
  [[nodiscard]] int SubstituteCitations(VariableSet* variables, ErrorRecord* errors);
  bool substituted() const { return substituted_; }

  // The parts of the text that hold values inserted already (by the #repeat expansion).
  std::vector<TextSpan>* inserted() { return &inserted_; }

  // "line%4d: %s\n".
  void Dump(RequestLog* log) const;

 private:
  std::string text_;
  int32_t number_;
  bool substituted_ = false;
  std::vector<TextSpan> inserted_;
};

using ConnectorLineList = std::vector<std::unique_ptr<ConnectorLine>>;

// Splits `text` into lines numbered from `first_number` (CR, LF or CR LF end a line; a
// text that ends with a terminator yields a last, empty line).
ConnectorLineList SplitConnectorText(std::string_view text, int32_t first_number);

// `text` in the kernel's identifier case (IdentifierNormalize), as names of connector lines
// are kept.
std::string NormalizedIdentifier(std::string_view text);

// Reports the answer of a keyword line parser (connector_heads.h) as dvcgi's error at
// `line`: 9, 81 or 62.
void ReportLineParseError(ErrorRecord* errors, int code, int32_t line);

// Whether the value of `variable` counts as a request value for citations.
bool IsRequestValue(const VariableSet& variables, const char* name, size_t length,
                    bool from_request);

}  // namespace dv
