// Connector lines of dvcgi: line rules, splitting and the substitution of citations.
#include "cgi/connector/connector_line.h"

#include <algorithm>
#include <cstdlib>

#include "cgi/connector/citation_rule.h"
#include "cgi/connector_text/connector_citations.h"
#include "cgi/connector_text/connector_heads.h"
#include "cgi/connector_text/connector_keywords.h"
#include "cgi/connector_text/connector_lines.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/values_limits.h"
#include "cgi/values/variable_set.h"
#include "dvkernel.h"

namespace dv {

std::string NormalizedIdentifier(std::string_view text) {
  std::string copy(text);
  // Only a null name is refused.
  (void)IdentifierNormalize(copy.data());
  return std::string(copy.c_str());
}

void ReportLineParseError(ErrorRecord* errors, int code, int32_t line) {
  if (code == kConnectorUnknownStatement) {
    errors->ReportUnknownConnectorStatement(line);
  } else if (code == kConnectorProgramNameMissing) {
    errors->ReportRunProgramNameMissing(line);
  } else {
    errors->ReportWrongLineFormat(line);
  }
}

bool ConnectorLine::StartsWithKeyword(std::string_view keyword) const {
  return dv::StartsWithKeyword(text_, keyword);
}

bool ConnectorLine::IsComment() const {
  return IsCommentLine(text_);
}

bool ConnectorLine::IsBlank() const {
  return IsBlankLine(text_);
}

bool IsRequestValue(const VariableSet& variables, const char* name, size_t length,
                    bool from_request) {
  return from_request || variables.IndexContains(name, length) != 0;
}

int SubstituteLineText(std::string* text, std::vector<TextSpan>* inserted,
                       const CitationLookup& lookup) {
  const std::string& source = *text;
  std::string out;
  std::vector<TextSpan> spans;
  QuoteTracker quotes;
  auto append = [&](std::string_view part) {
    out.append(part);
    quotes.Feed(part);
  };
  // Searches one part of the source that holds no inserted value.
  auto substitute = [&](size_t begin, size_t end) -> bool {
    std::string_view part(source.data() + begin, end - begin);
    size_t from = 0;
    size_t copied = 0;
    CitationSpan citation;
    while (FindCitation(part, from, &citation)) {
      std::string_view name = part.substr(citation.name_start, citation.name_length);
      CitationValue value = lookup(name, citation.optional);
      if (value.action == CitationValue::kKeep) {
        // Left as written; its closing "%" may open the next citation.
        from = citation.start + citation.length - 1;
        continue;
      }
      append(part.substr(copied, citation.start - copied));
      copied = citation.start + citation.length;
      from = copied;
      if (value.action == CitationValue::kRemove) continue;
      std::string replacement;
      if (value.request) {
        char previous = out.empty() ? '\0' : out.back();
        if (!CiteRequestValue(value.text, quotes, previous, &replacement)) return false;
      } else {
        replacement = std::move(value.text);
      }
      spans.push_back({out.size(), out.size() + replacement.size()});
      append(replacement);
    }
    append(part.substr(copied));
    return true;
  };
  size_t position = 0;
  for (const TextSpan& span : *inserted) {
    size_t start = std::min(span.start, source.size());
    size_t end = std::min(span.end, source.size());
    if (start < position) continue;
    if (!substitute(position, start)) return 0;
    spans.push_back({out.size(), out.size() + (end - start)});
    append(std::string_view(source.data() + start, end - start));
    position = end;
  }
  if (!substitute(position, source.size())) return 0;
  *text = std::move(out);
  *inserted = std::move(spans);
  std::sort(inserted->begin(), inserted->end(),
            [](const TextSpan& a, const TextSpan& b) { return a.start < b.start; });
  return 1;
}

int ConnectorLine::SubstituteCitations(VariableSet* variables, ErrorRecord* errors) {
  if (substituted_) return 1;
  substituted_ = true;
  TrimLineWhitespace(&text_);
  if (variables == nullptr) return 1;
  auto lookup = [variables](std::string_view name, bool optional) {
    CitationValue value;
    Variable* variable = variables->Find(name.data(), name.size(), false, 0);
    char* text = variable != nullptr ? variable->value().ToText(0, kDefaultFormat) : nullptr;
    if (text == nullptr) {
      value.action = optional ? CitationValue::kRemove : CitationValue::kKeep;
      return value;
    }
    value.action = CitationValue::kInsert;
    value.text = text;
    std::free(text);
    value.request = IsRequestValue(*variables, variable->name(), 0, variable->from_request());
    return value;
  };
  if (!SubstituteLineText(&text_, &inserted_, lookup)) {
    if (errors != nullptr) errors->ReportWrongLineFormat(number_);
    return 0;
  }
  return 1;
}

void ConnectorLine::Dump(RequestLog* log) const {
  if (log != nullptr) log->InfoF("line%4d: %s\n", number_, text_.c_str());
}

ConnectorLineList SplitConnectorText(std::string_view text, int32_t first_number) {
  ConnectorLineList lines;
  ConnectorLineCursor cursor(text, first_number);
  ConnectorTextLine line;
  while (cursor.Next(&line)) {
    lines.push_back(std::make_unique<ConnectorLine>(line.text, line.number));
  }
  return lines;
}

}  // namespace dv
