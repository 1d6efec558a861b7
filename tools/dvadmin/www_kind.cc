// Classification of WWW object texts by their beginning (the connector keywords are a
// table), and kind names.
#include "www_kind.h"

#include "common/letters.h"
#include "dvkernel.h"

namespace dvadmin {
namespace {

constexpr std::string_view kSelectorStarts[] = {"[Submit]", "[DVCList]"};
constexpr std::string_view kConnectorStarts[] = {
    ";",          "//",           "SQLStatement",  "Program",        "BeginProgram",
    "RunProgram", "Template",     "ErrorTemplate", "RequiredValues", "MaxRecords",
    "#repeat",    "DeclareVar",   "#if",           "Content-type",   "Location",
    "SendFile",   "SetVar",       "Error",         "Set-cookie",     "IgnoreBlanks",
    "ImportFile", "SendDiskFile", "Relogin",       "HTTPHeader"};
constexpr size_t kShortestClassified = 14;

bool StartsWithAny(std::string_view text, const std::string_view* starts, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (dv::PrefixLengthNoCase(text, starts[i]) >= 0) return true;
  }
  return false;
}

}  // namespace

dv::WwwObjectKind ClassifyStoredDefinition(std::string_view stored) {
  if (stored.size() < kShortestClassified) return dv::WwwObjectKind::kTemplate;
  std::string header_probe(stored.substr(0, DV_DEFINITION_HEADER_LENGTH));
  if (DefinitionHeaderTest(header_probe.c_str(), nullptr, 0)) {
    stored.remove_prefix(DV_DEFINITION_HEADER_LENGTH);
  }
  while (!stored.empty() && (stored[0] == ' ' || stored[0] == '\t' || stored[0] == '\n' ||
                             stored[0] == '\v' || stored[0] == '\r')) {
    stored.remove_prefix(1);
  }
  if (StartsWithAny(stored, kSelectorStarts, std::size(kSelectorStarts))) {
    return dv::WwwObjectKind::kSelector;
  }
  if (StartsWithAny(stored, kConnectorStarts, std::size(kConnectorStarts))) {
    return dv::WwwObjectKind::kConnector;
  }
  return dv::WwwObjectKind::kTemplate;
}

dv::WwwObjectKind KindFromName(std::string_view name) {
  for (int code = 0; code <= 2; ++code) {
    if (name == dv::kWwwObjectKindNames[code]) return static_cast<dv::WwwObjectKind>(code);
  }
  return dv::WwwObjectKind::kUnknown;
}

}  // namespace dvadmin
