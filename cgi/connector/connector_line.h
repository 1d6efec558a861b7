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

class CitationContext;

// A part of a line's text that holds an inserted value: it is never searched for citations
// again. A deferred span holds a value as it is (the #repeat expansion puts it there): the
// citation rule is applied to it when the line is substituted in its statement, where the
// place it stands in is known.
struct TextSpan {
  size_t start = 0;
  size_t end = 0;
  bool deferred = false;
  bool request = false;  // deferred: a request value
};

// What one citation becomes.
struct CitationValue {
  enum Action { kKeep, kRemove, kInsert };
  Action action = kKeep;
  std::string text;      // kInsert: the value's text
  bool request = false;  // kInsert: a request value (the citation rule applies)
};
using CitationLookup = std::function<CitationValue(std::string_view name, bool optional)>;

// Replaces the citations of `*text` outside the spans of `*inserted` as `lookup` says.
// With a `context`, every value (and every deferred span) goes in by the citation rule
// (citation_context.h) at the place where it stands; the text from `code_start` on is fed
// to the context as it is built. Without one, values go in as they are, in deferred spans.
// `*inserted` becomes the spans of every inserted value (the old ones moved along). 1, or 0
// (text unchanged) when a value may not stand where it is cited.
[[nodiscard]] int SubstituteLineText(std::string* text, std::vector<TextSpan>* inserted,
                                     const CitationLookup& lookup,
                                     CitationContext* context = nullptr, size_t code_start = 0);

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
  // Values go in by the citation rule (citation_context.h) at the place where they stand in
  // the text as its lexer reads it: `context` follows the statement the line belongs to
  // (an SQL statement's "+" lines, whose text begins at `code_start`, or a Program block),
  // and the line's text is fed to it; without one the line is a keyword line read as one
  // expression text. Inside a literal every value's quotes are doubled. A request value
  // (its variable came from the request, or its name stands in the set's index of request
  // names) that may not stand where it is cited is error 62 at this line and the answer is
  // 0. An unknown variable, or one whose value has no text, leaves ‘%name%’ as written and
  // removes ‘%?name%’. 1, or 0 after an error was reported.
  [[nodiscard]] int SubstituteCitations(VariableSet* variables, ErrorRecord* errors,
                                        CitationContext* context = nullptr,
                                        size_t code_start = 0);
  bool substituted() const { return substituted_; }

  // The parts of the text that hold values inserted already (by the #repeat expansion).
  std::vector<TextSpan>* inserted() { return &inserted_; }
  const std::vector<TextSpan>& inserted() const { return inserted_; }
  // True when the text begins with an inserted value: such a line is never a directive of
  // the preprocessor.
  bool BeginsWithInsertedValue() const {
    return !inserted_.empty() && inserted_.front().start == 0 && inserted_.front().end > 0;
  }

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
