// Classification of WWW object texts by their beginning.
#include "designer/www_object_kind_rules.h"

#include <iterator>
#include <string>

#include "common/letters.h"
#include "designer/designer_limits.h"
#include "dvkernel.h"

namespace dv {

const std::string_view kConnectorStartPrefixes[] = {
    ";",          "//",           "SQLStatement",  "Program",        "BeginProgram",
    "RunProgram", "Template",     "ErrorTemplate", "RequiredValues", "MaxRecords",
    "#repeat",    "DeclareVar",   "#if",           "Content-type",   "Location",
    "SendFile",   "SetVar",       "Error",         "Set-cookie",     "IgnoreBlanks",
    "ImportFile", "SendDiskFile", "Relogin",       "HTTPHeader"};
const size_t kConnectorStartPrefixCount = std::size(kConnectorStartPrefixes);

namespace {

constexpr std::string_view kSelectorStarts[] = {"[Submit]", "[DVCList]"};

bool StartsWithAny(std::string_view text, const std::string_view* starts, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (PrefixLengthNoCase(text, starts[i]) >= 0) return true;
  }
  return false;
}

bool IsLeadingBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}

}  // namespace

WwwObjectKind ClassifyWwwObjectText(std::string_view stored) {
  stored = stored.substr(0, stored.find('\0'));
  if (stored.size() < kShortestClassifiedDefinition) return WwwObjectKind::kTemplate;
  if (stored.size() >= kDefinitionHeaderLength) {
    std::string probe(stored.substr(0, kDefinitionHeaderLength));
    if (DefinitionHeaderTest(probe.c_str(), nullptr, 0) != 0) {
      stored.remove_prefix(kDefinitionHeaderLength);
    }
  }
  while (!stored.empty() && IsLeadingBlank(stored.front())) stored.remove_prefix(1);
  if (StartsWithAny(stored, kSelectorStarts, std::size(kSelectorStarts))) {
    return WwwObjectKind::kSelector;
  }
  if (StartsWithAny(stored, kConnectorStartPrefixes, kConnectorStartPrefixCount)) {
    return WwwObjectKind::kConnector;
  }
  return WwwObjectKind::kTemplate;
}

}  // namespace dv
