// Connector lines of dvcgi: line rules, splitting and the substitution of citations.
#include "cgi/connector/connector_line.h"

#include <algorithm>
#include <cstdlib>

#include "cgi/connector/citation_context.h"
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
                       const CitationLookup& lookup, CitationContext* context,
                       size_t code_start) {
  const std::string& source = *text;
  std::string out;
  std::vector<TextSpan> spans;
  size_t fed = code_start;  // the text of `out` up to here has been fed to the context
  auto feed = [&]() {
    if (context != nullptr && out.size() > fed) {
      context->Feed(std::string_view(out).substr(fed));
      fed = out.size();
    }
  };
  // Appends one value, by the rule when there is a context, else as it is for later.
  auto insert = [&](std::string_view value, bool request) -> bool {
    TextSpan span;
    span.start = out.size();
    if (context == nullptr) {
      span.deferred = true;
      span.request = request;
      out.append(value);
    } else {
      feed();
      std::string replacement;
      if (!context->Cite(value, request, &replacement)) return false;
      out.append(replacement);
    }
    span.end = out.size();
    spans.push_back(span);
    return true;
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
      out.append(part.substr(copied, citation.start - copied));
      copied = citation.start + citation.length;
      from = copied;
      if (value.action == CitationValue::kRemove) continue;
      if (!insert(value.text, value.request)) return false;
    }
    out.append(part.substr(copied));
    return true;
  };
  size_t position = 0;
  for (const TextSpan& span : *inserted) {
    size_t start = std::min(span.start, source.size());
    size_t end = std::min(span.end, source.size());
    if (start < position) continue;
    if (!substitute(position, start)) return 0;
    std::string_view value(source.data() + start, end - start);
    if (span.deferred && context != nullptr) {
      if (!insert(value, span.request)) return 0;
    } else {
      spans.push_back({out.size(), out.size() + value.size(), span.deferred, span.request});
      out.append(value);
    }
    position = end;
  }
  if (!substitute(position, source.size())) return 0;
  feed();
  *text = std::move(out);
  *inserted = std::move(spans);
  std::sort(inserted->begin(), inserted->end(),
            [](const TextSpan& a, const TextSpan& b) { return a.start < b.start; });
  return 1;
}

int ConnectorLine::SubstituteCitations(VariableSet* variables, ErrorRecord* errors,
                                       CitationContext* context, size_t code_start) {
  if (substituted_) {
    // Read already: its text still belongs to the statement the context follows.
    if (context != nullptr && text_.size() > code_start) {
      context->Feed(std::string_view(text_).substr(code_start));
    }
    return 1;
  }
  substituted_ = true;
  TrimLineWhitespace(&text_);
  CitationContext line_context(CitationLanguage::kExpression);
  if (context == nullptr) {
    context = &line_context;
    code_start = 0;
  }
  auto lookup = [variables](std::string_view name, bool optional) {
    CitationValue value;
    Variable* variable =
        variables != nullptr ? variables->Find(name.data(), name.size(), false, 0) : nullptr;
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
  if (!SubstituteLineText(&text_, &inserted_, lookup, context, code_start)) {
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
