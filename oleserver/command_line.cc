// The command line of DVOLE417.
#include "oleserver/command_line.h"

#include "oleserver/server_limits.h"

namespace dv::ole {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return IsBlank(c) || c == ',' || c == ';' || c == '\r' || c == '\n'; }
bool IsSwitchStart(char c) { return c == '&' || c == '-' || c == '/'; }

// Only `a` is raised to upper case, so `b` must be given in capitals. Letters outside a to z
// compare as they are.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (x != b[i]) return false;
  }
  return true;
}

void SkipBlanks(std::string_view text, size_t* at) {
  while (*at < text.size() && IsBlank(text[*at])) ++*at;
}

}  // namespace

CommandLine ParseCommandLine(std::string_view text) {
  CommandLine line;
  size_t at = 0;
  SkipBlanks(text, &at);
  // The program name also ends at a switch character, so "DVOLE417/Embedding" still yields the
  // token "/Embedding".
  if (at < text.size() && !IsSwitchStart(text[at])) {
    while (at < text.size() && !IsBlank(text[at]) && !IsSwitchStart(text[at])) ++at;
  }
  SkipBlanks(text, &at);
  while (at < text.size()) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    size_t start = at;
    while (at < text.size() && !IsSeparator(text[at])) ++at;
    std::string_view token = text.substr(start, at - start);
    // Separators at the end of the text leave an empty token, which has no first character to
    // test.
    if (token.empty()) continue;
    // An "&" token is never tested as the switch, and a later one replaces the text of an earlier
    // one.
    if (token[0] == '&') {
      line.has_ampersand = true;
      line.ampersand = std::string(token.substr(1));
    } else if (EqualsNoCase(token.substr(1), "EMBEDDING")) {
      line.embedding = true;
    }
  }
  return line;
}

// "&*" gives the looking text; a bare "&" gives the starting text.
int StartupStatusString(const CommandLine& line) {
  return line.has_ampersand && !line.ampersand.empty() && line.ampersand[0] == '*'
             ? kStringLookingForServers
             : kStringStartingServer;
}

}  // namespace dv::ole
