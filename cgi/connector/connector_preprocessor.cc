// The connector preprocessor: comment and blank lines dropped, #repeat blocks expanded.
#include "cgi/connector/connector_preprocessor.h"
#include "cgi/connector/connector_line.h"

#include <cstdlib>
#include <cstring>

#include "cgi/connector/connector_engine_limits.h"
#include "cgi/connector_text/connector_lines.h"
#include "cgi/connector_text/connector_names.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/values_limits.h"
#include "cgi/values/variable_set.h"
#include "dvkernel.h"

namespace dv {
namespace {

constexpr char kRepeat[] = "#repeat";
constexpr char kEndRepeat[] = "#endrepeat";

// A #repeat or #endrepeat line; a value a round put at the start of a line makes none.
bool IsDirective(const ConnectorLine& line, const char* keyword) {
  return !line.BeginsWithInsertedValue() && line.StartsWithKeyword(keyword);
}

bool PrefixNoCase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char a = text[at + i];
    char b = word[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

int ConnectorPreprocessor::ReadParameters(const ConnectorLine& line, RepeatParameters* parameters) {
  std::string_view text = line.text();
  size_t pos = sizeof(kRepeat) - 1;
  struct Word {
    const char* text;
    int list;  // 0 var, 1 notemptyvar, 2 delimiter
  };
  // "var" is tested first, as three letters.
  static const Word kWords[] = {{"var", 0}, {"notemptyvar", 1}, {"delimiter", 2}};
  while (true) {
    SkipConnectorSpace(text, &pos);
    if (pos >= text.size()) return 1;
    const Word* word = nullptr;
    for (const Word& candidate : kWords) {
      if (PrefixNoCase(text, pos, candidate.text)) {
        word = &candidate;
        break;
      }
    }
    if (word != nullptr) pos += std::strlen(word->text);
    SkipConnectorSpace(text, &pos);
    if (word == nullptr || pos >= text.size() || text[pos] != '=') {
      errors_->ReportRepeatStatementError(line.number());
      return 0;
    }
    ++pos;
    SkipConnectorSpace(text, &pos);
    std::string_view value;
    if (pos < text.size() && text[pos] == '`') {
      size_t close = text.find('`', pos + 1);
      size_t end = close == std::string_view::npos ? text.size() : close;
      value = text.substr(pos + 1, end - pos - 1);
      pos = close == std::string_view::npos ? text.size() : close + 1;
    } else if (pos < text.size()) {
      size_t start = pos++;
      while (pos < text.size() && IsIdentifierChar(text[pos])) ++pos;
      value = text.substr(start, pos - start);
    }
    std::string name = NormalizedIdentifier(value);
    if (word->list == 0) {
      parameters->vars.push_back(name);
    } else if (word->list == 1) {
      parameters->notempty_vars.push_back(name);
    } else {
      parameters->has_delimiter = true;
      parameters->delimiter = name;
    }
  }
}

std::unique_ptr<ConnectorLine> ConnectorPreprocessor::CopyLineForRound(
    const ConnectorLine& line, const RepeatParameters& parameters, int round) {
  auto copy = std::make_unique<ConnectorLine>(line.text(), line.number());
  // A line copied from a copy keeps its inserted values: they are never searched again.
  // Such a line is trimmed already, so trimming moves none of them.
  *copy->inserted() = line.inserted();
  TrimLineWhitespace(copy->mutable_text());
  VariableSet* variables = variables_;
  auto lookup = [&](std::string_view name, bool) {
    CitationValue value;
    std::string normalized = NormalizedIdentifier(name);
    // Both sides are in the identifier case, so equal texts are equal names.
    bool listed = false;
    for (const auto* list : {&parameters.vars, &parameters.notempty_vars}) {
      for (const std::string& listed_name : *list) listed = listed || listed_name == normalized;
    }
    if (!listed || variables == nullptr) return value;
    Variable* variable = variables->Find(name.data(), name.size(), false, 0);
    char* text = variable != nullptr ? variable->value().ToText(round, kDefaultFormat) : nullptr;
    if (text == nullptr) return value;
    value.action = CitationValue::kInsert;
    value.text = text;
    std::free(text);
    value.request = IsRequestValue(*variables, variable->name(), 0, variable->from_request());
    return value;
  };
  if (!SubstituteLineText(copy->mutable_text(), copy->inserted(), lookup)) {
    errors_->ReportWrongLineFormat(line.number());
    return nullptr;
  }
  return copy;
}

int ConnectorPreprocessor::ExpandRepeat(const ConnectorLineList& lines, size_t index, size_t budget,
                                        ConnectorLineList* out) {
  size_t end = index + 1;
  int depth = 1;
  for (; end < lines.size(); ++end) {
    if (IsDirective(*lines[end], kRepeat)) ++depth;
    if (IsDirective(*lines[end], kEndRepeat) && --depth == 0) break;
  }
  if (depth != 0) {
    errors_->ReportUnendedRepeat();
    return -1;
  }
  RepeatParameters parameters;
  if (!ReadParameters(*lines[index], &parameters)) return -1;

  uint32_t rounds = 0;
  for (const auto* list : {&parameters.vars, &parameters.notempty_vars}) {
    for (const std::string& name : *list) {
      Variable* variable =
          variables_ != nullptr ? variables_->Find(name.c_str(), 0, false, 0) : nullptr;
      if (variable == nullptr) continue;
      auto count = static_cast<uint32_t>(variable->value().CountValues());
      if (rounds == 0 || count < rounds) rounds = count;
    }
  }
  // The delimiter bears the number of the last line copied in the round before it (the
  // #repeat line's when none was copied).
  int32_t last_number = lines[index]->number();
  uint32_t produced = 0;
  for (uint32_t round = 0; round < rounds; ++round) {
    bool skipped = false;
    for (const std::string& name : parameters.notempty_vars) {
      Variable* variable =
          variables_ != nullptr ? variables_->Find(name.c_str(), 0, false, 0) : nullptr;
      if (variable != nullptr && variable->value().IsNthNull(static_cast<int>(round))) {
        skipped = true;
      }
    }
    if (skipped) continue;
    // Delimiters stand only between rounds that were produced.
    if (parameters.has_delimiter && produced > 0) {
      out->push_back(std::make_unique<ConnectorLine>("+ " + parameters.delimiter, last_number));
    }
    ++produced;
    for (size_t i = index + 1; i < end; ++i) {
      const ConnectorLine& line = *lines[i];
      if (line.IsBlank() || line.IsComment()) continue;
      if (out->size() >= budget) {
        errors_->ReportRepeatStatementError(lines[index]->number());
        if (log_ != nullptr) {
          // %lu: the Windows run-time's formatter knows no %zu.
          log_->ErrorF("the connector holds more than %lu lines after its #repeat blocks\n",
                       static_cast<unsigned long>(kExpandedConnectorLinesMax));
        }
        return -1;
      }
      std::unique_ptr<ConnectorLine> copy =
          CopyLineForRound(line, parameters, static_cast<int>(round));
      if (copy == nullptr) return -1;
      last_number = copy->number();
      out->push_back(std::move(copy));
    }
  }
  return static_cast<int>(end - index - 1);
}

int ConnectorPreprocessor::Run(ConnectorLineList* source, ConnectorLineList* destination) {
  destination->clear();
  ConnectorLineList lines = std::move(*source);
  source->clear();
  size_t i = 0;
  while (i < lines.size()) {
    ConnectorLine& line = *lines[i];
    if (line.IsComment() || line.IsBlank()) {
      ++i;
      continue;
    }
    if (!IsDirective(line, kRepeat)) {
      if (destination->size() >= kExpandedConnectorLinesMax) {
        errors_->ReportRepeatStatementError(line.number());
        return 0;
      }
      destination->push_back(std::move(lines[i]));
      ++i;
      continue;
    }
    size_t held = destination->size() + (lines.size() - i);
    size_t budget = held < kExpandedConnectorLinesMax ? kExpandedConnectorLinesMax - held : 0;
    ConnectorLineList copies;
    int inside = ExpandRepeat(lines, i, budget, &copies);
    if (inside < 0) return 0;
    size_t end = i + static_cast<size_t>(inside) + 2;
    lines.erase(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(end));
    lines.insert(lines.begin() + static_cast<long>(i), std::make_move_iterator(copies.begin()),
                 std::make_move_iterator(copies.end()));
  }
  return 1;
}

}  // namespace dv
