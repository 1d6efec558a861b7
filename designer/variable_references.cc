// Renaming and removing the variable references of designer texts.
#include "designer/variable_references.h"

#include <vector>

#include "common/letters.h"

namespace dv {
namespace {

struct Edit {
  size_t start;
  size_t length;
  std::string replacement;
};

void ApplyEdits(std::string* text, const std::vector<Edit>& edits) {
  for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
    text->replace(it->start, it->length, it->replacement);
  }
}

}  // namespace

void RenameVariableReferences(std::string* text, std::string_view old_name,
                              std::string_view new_name) {
  std::vector<Edit> edits;
  std::string_view view(*text);
  ForEachReference(view, [&](size_t line_offset, const CitationSpan& span) {
    std::string_view line = view.substr(line_offset);
    if (EqualNoCase(line.substr(span.name_start, span.name_length), old_name)) {
      std::string replacement = span.optional ? "%?" : "%";
      replacement.append(new_name);
      replacement.push_back('%');
      edits.push_back({line_offset + span.start, span.length, replacement});
    }
    return span.start + span.length;
  });
  ApplyEdits(text, edits);
}

int RemoveVariableReferences(std::string* text, std::string_view name) {
  std::vector<Edit> edits;
  std::string_view view(*text);
  ForEachReference(view, [&](size_t line_offset, const CitationSpan& span) {
    std::string_view line = view.substr(line_offset);
    if (!span.optional && EqualNoCase(line.substr(span.name_start, span.name_length), name)) {
      edits.push_back({line_offset + span.start, span.length, ""});
    }
    return span.start + span.length;
  });
  ApplyEdits(text, edits);
  return static_cast<int>(edits.size());
}

}  // namespace dv
