// The keyword line parsers of the DVC connector text.
#include "cgi/connector_text/connector_heads.h"

#include <charconv>
#include <limits>

#include "cgi/connector_text/connector_citations.h"
#include "cgi/connector_text/connector_lines.h"
#include "cgi/connector_text/connector_names.h"
#include "cgi/connector_text/connector_text_limits.h"

namespace dv {
namespace {

// KeywordRestOffset returns this when the line does not start with the keyword, and the parsers
// turn it into kConnectorUnknownStatement.
constexpr size_t kNpos = std::string_view::npos;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Folds only A to Z. Bytes from 0x80 up pass unchanged and so must match exactly.
char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool PrefixNoCase(std::string_view text, size_t at, std::string_view word) {
  // The first test keeps the subtraction from wrapping when `at` lies behind the end.
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    // Both sides are folded, so callers may pass words in mixed case such as "CRLFonly".
    if (FoldAscii(text[at + i]) != FoldAscii(word[i])) return false;
  }
  return true;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && IsConnectorSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsConnectorSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Reads a run of digits at *pos as an unsigned number; false when no digit stands there.
// A number beyond 32 bits saturates (and sets *overflow when given).
bool ReadDigits(std::string_view line, size_t* pos, std::string_view* digits, uint32_t* value,
                bool* overflow = nullptr) {
  size_t end = *pos;
  while (end < line.size() && IsDigit(line[end])) ++end;
  // On failure *pos and the outputs stay as they were.
  if (end == *pos) return false;
  *digits = line.substr(*pos, end - *pos);
  uint32_t number = 0;
  auto result = std::from_chars(digits->data(), digits->data() + digits->size(), number);
  // from_chars leaves the number unmodified when it is out of range, so the maximum is set by
  // hand. "4294967296" gives 4294967295, while `digits` still holds the whole run as written.
  bool too_big = result.ec == std::errc::result_out_of_range;
  if (too_big) number = std::numeric_limits<uint32_t>::max();
  if (overflow != nullptr) *overflow = too_big;
  *value = number;
  *pos = end;
  return true;
}

int32_t ClampToInt32(uint32_t value) {
  // Compared as unsigned before the cast, so 3000000000 becomes 2147483647 instead of a negative
  // number.
  return value > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())
             ? std::numeric_limits<int32_t>::max()
             : static_cast<int32_t>(value);
}

// "=" or ":=" at *pos; *pos moves behind it.
bool ReadAssignment(std::string_view line, size_t* pos) {
  if (*pos < line.size() && line[*pos] == '=') {
    ++*pos;
    return true;
  }
  // A ":" without "=" is no assignment. *pos then stays on it, and the caller can report the line
  // or read the sign differently.
  if (*pos + 1 < line.size() && line[*pos] == ':' && line[*pos + 1] == '=') {
    *pos += 2;
    return true;
  }
  return false;
}

// The rest of the line from `pos` behind white space; empty when nothing follows.
std::string_view RestAfterSpace(std::string_view line, size_t pos) {
  SkipConnectorSpace(line, &pos);
  return line.substr(pos);
}

}  // namespace

// The offset may equal the line's length when nothing follows the keyword. Callers must test for
// that before they index the line, though substr at that offset is valid and gives an empty view.
size_t KeywordRestOffset(std::string_view line, ConnectorKeyword keyword) {
  size_t length = 0;
  if (!StartsWithAnySpelling(line, keyword, &length)) return kNpos;
  SkipKeywordSeparator(line, &length);
  return length;
}

int ParseMaxRecordsLine(std::string_view line, int32_t* limit) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kMaxRecords);
  if (pos == kNpos) return kConnectorUnknownStatement;
  if (pos >= line.size()) return kConnectorWrongLineFormat;
  bool negative = false;
  // Steps over one sign at most. A "+" is accepted and has no effect.
  if (line[pos] == '-' || line[pos] == '+') negative = line[pos++] == '-';
  std::string_view digits;
  uint32_t value = 0;
  // A missing number counts as 0 and is no error. Text behind the digits is not looked at, so "12
  // x" gives 12.
  if (!ReadDigits(line, &pos, &digits, &value)) value = 0;
  // Worked out in 64 bits, because the negative of a 32-bit unsigned number may not fit in
  // int32_t. "-3000000000" becomes -3000000000 here and is then limited to -2147483648.
  int64_t signed_value = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  if (signed_value < std::numeric_limits<int32_t>::min()) {
    signed_value = std::numeric_limits<int32_t>::min();
  }
  if (signed_value > std::numeric_limits<int32_t>::max()) {
    signed_value = std::numeric_limits<int32_t>::max();
  }
  *limit = static_cast<int32_t>(signed_value);
  return kConnectorLineOk;
}

int ParseObjectNameLine(std::string_view line, ConnectorKeyword keyword, std::string_view* name) {
  size_t pos = KeywordRestOffset(line, keyword);
  if (pos == kNpos) return kConnectorUnknownStatement;
  // Success means that a name was read at this place. What follows the name is not checked here.
  return ReadObjectName(line, &pos, name) ? kConnectorLineOk : kConnectorWrongLineFormat;
}

int ParseRunProgramLine(std::string_view line, std::string_view* program) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kRunProgram);
  if (pos == kNpos) return kConnectorUnknownStatement;
  // A line with the keyword alone has its own error code, apart from the one for a malformed name.
  if (pos >= line.size()) return kConnectorProgramNameMissing;
  return ReadName(line, &pos, program) ? kConnectorLineOk : kConnectorWrongLineFormat;
}

int ParseRequiredValuesLine(std::string_view line, std::vector<RequiredValueHead>* entries) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kRequiredValues);
  if (pos == kNpos) return kConnectorUnknownStatement;
  // Cleared only once the keyword has matched. After a format error the list holds the entries
  // read before the faulty one.
  entries->clear();
  for (;;) {
    SkipConnectorSpace(line, &pos);
    // The only successful way out: the line ends where a new entry could begin. A keyword without
    // names therefore gives an empty list and no error.
    if (pos >= line.size()) return kConnectorLineOk;
    RequiredValueHead entry;
    if (!ReadDottedName(line, &pos, &entry.name)) return kConnectorWrongLineFormat;
    // Looks ahead with a copy, so `pos` moves past the blanks only when a bracket follows the
    // name.
    size_t after = pos;
    SkipConnectorSpace(line, &after);
    if (after < line.size() && line[after] == '[') {
      size_t close = line.find(']', after + 1);
      if (close == kNpos) return kConnectorWrongLineFormat;
      entry.bracketed = true;
      std::string_view inside = TrimSpaces(line.substr(after + 1, close - after - 1));
      size_t at = 0;
      std::string_view digits;
      uint32_t count = 0;
      bool overflow = false;
      // The count is valid only when the whole inside is one number from 1 to 4294967295. "a[ 3 ]"
      // gives 3, while "a[]", "a[0]" and "a[3x]" keep the entry with the default count and
      // count_valid unset. Only a missing "]" fails the line.
      if (ReadDigits(inside, &at, &digits, &count, &overflow) && at == inside.size() && !overflow &&
          count != 0) {
        entry.count_valid = true;
        entry.count = count;
      } else {
        entry.count = kRequiredValueCountDefault;
      }
      pos = close + 1;
    }
    entries->push_back(entry);
  }
}

int ParseGetVariableLine(std::string_view line, GetVariableHead* head) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kGetVariable);
  if (pos == kNpos) return kConnectorUnknownStatement;
  if (pos >= line.size()) return kConnectorWrongLineFormat;
  // The names returned are views into `line`, so the line's text must outlive the head. A rest of
  // "a := b" gives variable "a" and program_variable "b".
  if (!ReadIdentifier(line, &pos, &head->variable)) return kConnectorWrongLineFormat;
  SkipConnectorSpace(line, &pos);
  if (!ReadAssignment(line, &pos)) return kConnectorWrongLineFormat;
  SkipConnectorSpace(line, &pos);
  return ReadName(line, &pos, &head->program_variable) ? kConnectorLineOk
                                                       : kConnectorWrongLineFormat;
}

bool IsSizedTypeName(std::string_view type_name) {
  for (std::string_view sized : {"String", "CSString", "CSIString", "Text"}) {
    // Equal sizes turn the prefix test into a comparison of the whole name: "TEXT" matches and
    // "Texts" does not.
    if (type_name.size() == sized.size() && PrefixNoCase(type_name, 0, sized)) return true;
  }
  return false;
}

int ParseDeclareVariableLine(std::string_view line, DeclareVariableHead* head) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kDeclareVariable);
  if (pos == kNpos) return kConnectorUnknownStatement;
  *head = DeclareVariableHead{};
  // Accepts "n = expr", "n := expr", "n : Type" and "n : Type := expr", with "[length]" allowed
  // behind a sized type. At least a type or an initial value must follow the name.
  if (!ReadIdentifier(line, &pos, &head->variable)) return kConnectorWrongLineFormat;
  SkipConnectorSpace(line, &pos);
  if (pos >= line.size()) return kConnectorWrongLineFormat;
  bool assignment_next = false;
  // Only a ":" that is not the start of ":=" introduces a type, hence the look at the next
  // character.
  if (line[pos] == ':' && !(pos + 1 < line.size() && line[pos + 1] == '=')) {
    ++pos;
    SkipConnectorSpace(line, &pos);
    if (!ReadIdentifier(line, &pos, &head->type_name)) return kConnectorWrongLineFormat;
    if (IsSizedTypeName(head->type_name)) {
      // The default holds for a sized type without brackets. has_length stays false in that case,
      // which tells it apart from the same length written out.
      head->length = kDeclaredStringLengthDefault;
      size_t at = pos;
      SkipConnectorSpace(line, &at);
      // Brackets are read for sized types only. Behind another type the "[" is left in place, and
      // ReadAssignment below then rejects the line.
      if (at < line.size() && line[at] == '[') {
        ++at;
        SkipConnectorSpace(line, &at);
        std::string_view digits;
        uint32_t length = 0;
        // No overflow flag is asked for, so a length beyond 32 bits is taken as 4294967295. A
        // written 0 is accepted with has_length true.
        if (!ReadDigits(line, &at, &digits, &length)) return kConnectorWrongLineFormat;
        SkipConnectorSpace(line, &at);
        if (at >= line.size() || line[at] != ']') return kConnectorWrongLineFormat;
        head->has_length = true;
        head->length = length;
        pos = at + 1;
      }
    }
    SkipConnectorSpace(line, &pos);
    // One more ":" may stand behind the type, so "n : Integer :" is a complete declaration. A ":="
    // is left alone for ReadAssignment.
    if (pos < line.size() && line[pos] == ':' && !(pos + 1 < line.size() && line[pos + 1] == '=')) {
      ++pos;
      SkipConnectorSpace(line, &pos);
    }
    if (pos >= line.size()) return kConnectorLineOk;  // a type and no initial value
    assignment_next = true;
  } else {
    assignment_next = true;
  }
  if (assignment_next) {
    if (!ReadAssignment(line, &pos)) return kConnectorWrongLineFormat;
    std::string_view expression = RestAfterSpace(line, pos);
    // Trimmed only for the test. The stored expression loses its leading white space but keeps any
    // at its end.
    if (TrimSpaces(expression).empty()) return kConnectorWrongLineFormat;
    head->has_expression = true;
    head->expression = expression;
  }
  return kConnectorLineOk;
}

int ParseSetVariableLine(std::string_view line, SetVariableHead* head) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kSetVariable);
  if (pos == kNpos) return kConnectorUnknownStatement;
  if (!ReadIdentifier(line, &pos, &head->variable)) return kConnectorWrongLineFormat;
  SkipConnectorSpace(line, &pos);
  if (!ReadAssignment(line, &pos)) return kConnectorWrongLineFormat;
  // Set before the test for emptiness, so it is also written when the line is rejected for having
  // no expression.
  head->expression = RestAfterSpace(line, pos);
  return TrimSpaces(head->expression).empty() ? kConnectorWrongLineFormat : kConnectorLineOk;
}

int ParseProgramHeadLine(std::string_view line, std::string_view* project) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kProgram);
  if (pos == kNpos) return kConnectorUnknownStatement;
  *project = std::string_view();
  // The project is optional: the keyword alone is valid and gives an empty name.
  if (pos >= line.size()) return kConnectorLineOk;
  return ReadName(line, &pos, project) ? kConnectorLineOk : kConnectorWrongLineFormat;
}

int ParseSqlStatementHeadLine(std::string_view line, SqlStatementHead* head) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kSqlStatement);
  if (pos == kNpos) return kConnectorUnknownStatement;
  *head = SqlStatementHead{};
  // The name is optional too, and the head was reset above, so its fields hold their defaults
  // here.
  if (pos >= line.size()) return kConnectorLineOk;
  if (!ReadIdentifier(line, &pos, &head->name)) return kConnectorWrongLineFormat;
  SkipConnectorSpace(line, &pos);
  if (pos >= line.size()) return kConnectorLineOk;
  // Reads "name(first, second)". Both attributes are required, and so is the comma between them.
  if (line[pos] == '(') {
    ++pos;
    SkipConnectorSpace(line, &pos);
    if (!ReadName(line, &pos, &head->first_attribute)) return kConnectorWrongLineFormat;
    SkipConnectorSpace(line, &pos);
    if (pos >= line.size() || line[pos] != ',') return kConnectorWrongLineFormat;
    ++pos;
    SkipConnectorSpace(line, &pos);
    if (!ReadName(line, &pos, &head->second_attribute)) return kConnectorWrongLineFormat;
    SkipConnectorSpace(line, &pos);
    if (pos >= line.size() || line[pos] != ')') return kConnectorWrongLineFormat;
    // Set only behind the ")". On a rejected line first_attribute may already be filled while this
    // flag is still false, so callers must go by the return code.
    head->has_attributes = true;
    return kConnectorLineOk;
  }
  if (line[pos] == '[') {
    ++pos;
    SkipConnectorSpace(line, &pos);
    uint32_t offset = 0;
    // offset_text keeps the digits as written, while the number is limited. "[3000000000]" keeps
    // that text but gives the offset 2147483647.
    if (!ReadDigits(line, &pos, &head->offset_text, &offset)) return kConnectorWrongLineFormat;
    SkipConnectorSpace(line, &pos);
    if (pos < line.size() && line[pos] == '+') {
      ++pos;
      SkipConnectorSpace(line, &pos);
      uint32_t count = 0;
      if (!ReadDigits(line, &pos, &head->count_text, &count)) return kConnectorWrongLineFormat;
      SkipConnectorSpace(line, &pos);
      head->has_count = true;
      head->count = ClampToInt32(count);
    } else {
      // "[10]" means one from offset 10, with has_count false. "[10+5]" gives offset 10 and count
      // 5 with has_count true.
      head->count = 1;
    }
    if (pos >= line.size() || line[pos] != ']') return kConnectorWrongLineFormat;
    head->has_range = true;
    head->offset = ClampToInt32(offset);
    return kConnectorLineOk;
  }
  // Behind the name only "(" or "[" may follow, so a second word is a format error.
  return kConnectorWrongLineFormat;
}

int ParseKeywordValueLine(std::string_view line, ConnectorKeyword keyword,
                          std::string_view* value) {
  size_t pos = KeywordRestOffset(line, keyword);
  if (pos == kNpos) return kConnectorUnknownStatement;
  *value = TrimSpaces(line.substr(pos));
  // A keyword with nothing but white space behind it is an error. *value is then empty, not left
  // unchanged.
  return value->empty() ? kConnectorWrongLineFormat : kConnectorLineOk;
}

int ParseSetCookieLine(std::string_view line, SetCookieHead* head) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kSetCookie);
  if (pos == kNpos) return kConnectorUnknownStatement;
  // Emptied before parsing, as the loop below only appends and a reused head would keep its old
  // parts.
  head->parts.clear();
  if (!ReadIdentifier(line, &pos, &head->name)) return kConnectorWrongLineFormat;
  SkipConnectorSpace(line, &pos);
  // Only "=" is taken here, not ":=" as in the variable lines.
  if (pos >= line.size() || line[pos] != '=') return kConnectorWrongLineFormat;
  ++pos;
  std::string_view rest = line.substr(pos);
  // A ";" inside quotes belongs to the value: for a rest of "'x;y'; path='/'" the value is "'x;y'"
  // and one path part follows. Without a semicolon the offset is npos, and substr takes
  // everything.
  size_t semicolon = FindUnquotedSemicolon(rest);
  head->value_expression = TrimSpaces(rest.substr(0, semicolon));
  // `semicolon` is an offset into the current `rest`, so the two must be updated together. Each
  // round cuts off one part, which ends the loop. Parts are kept in line order, and a repeated
  // kind is appended again.
  while (semicolon != kNpos) {
    rest = rest.substr(semicolon + 1);
    size_t at = 0;
    SkipConnectorSpace(rest, &at);
    SetCookieHead::Part part{};
    if (PrefixNoCase(rest, at, "expires")) {
      part.kind = SetCookieHead::PartKind::kExpires;
      at += 7;
    } else if (PrefixNoCase(rest, at, "path")) {
      part.kind = SetCookieHead::PartKind::kPath;
      at += 4;
    } else {
      // A ";" at the end of the line also lands here, because the empty part behind it matches
      // neither word.
      return kConnectorWrongLineFormat;
    }
    SkipConnectorSpace(rest, &at);
    // This test also rejects longer words such as "pathname=", which pass the prefix test above.
    if (at >= rest.size() || rest[at] != '=') return kConnectorWrongLineFormat;
    rest = rest.substr(at + 1);
    semicolon = FindUnquotedSemicolon(rest);
    part.expression = TrimSpaces(rest.substr(0, semicolon));
    head->parts.push_back(part);
  }
  return kConnectorLineOk;
}

int ParseIgnoreBlanksLine(std::string_view line, int* mode) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kIgnoreBlanks);
  if (pos == kNpos) return kConnectorUnknownStatement;
  static constexpr struct {
    std::string_view word;
    int mode;
  } kModes[] = {{"none", 0}, {"CRLFonly", 1}, {"all", 2}};
  // No word in the table is the beginning of another, so once one matches the result is final and
  // a bad ending can return at once.
  for (const auto& entry : kModes) {
    if (!PrefixNoCase(line, pos, entry.word)) continue;
    size_t at = pos + entry.word.size();
    SkipConnectorSpace(line, &at);
    // One ";" may close the line: "all ;" gives mode 2, while "all ; x" and "allx" are format
    // errors. *mode is written only on success.
    if (at < line.size() && line[at] == ';') ++at;
    SkipConnectorSpace(line, &at);
    if (at != line.size()) return kConnectorWrongLineFormat;
    *mode = entry.mode;
    return kConnectorLineOk;
  }
  return kConnectorWrongLineFormat;
}

int ParseImportFileLine(std::string_view line, ImportFileHead* head) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kImportFile);
  if (pos == kNpos) return kConnectorUnknownStatement;
  if (!ReadIdentifier(line, &pos, &head->variable)) return kConnectorWrongLineFormat;
  SkipConnectorSpace(line, &pos);
  // The description is required, and only white space needs to separate it from the variable.
  return ReadName(line, &pos, &head->description) ? kConnectorLineOk : kConnectorWrongLineFormat;
}

int ParseSendDiskFileLine(std::string_view line, SendDiskFileHead* head) {
  size_t pos = KeywordRestOffset(line, ConnectorKeyword::kSendDiskFile);
  if (pos == kNpos) return kConnectorUnknownStatement;
  std::string_view rest = TrimSpaces(line.substr(pos));
  if (rest.empty()) return kConnectorWrongLineFormat;
  // Reset here because the head is not cleared as a whole, and a reused one could still carry
  // true.
  head->delete_after = false;
  constexpr std::string_view kDelete = "delete";
  constexpr std::string_view kAnd = "and";
  // Looked for from the end of the line, so the expression itself need not be parsed. "'a.txt' and
  // delete" gives the expression "'a.txt'" with delete_after true.
  if (rest.size() >= kDelete.size() && PrefixNoCase(rest, rest.size() - kDelete.size(), kDelete)) {
    std::string_view before = rest.substr(0, rest.size() - kDelete.size());
    while (!before.empty() && IsConnectorSpace(before.back())) before.remove_suffix(1);
    // Without "and" before it, "delete" stays part of the expression and delete_after stays false.
    if (before.size() >= kAnd.size() && PrefixNoCase(before, before.size() - kAnd.size(), kAnd)) {
      head->delete_after = true;
      rest = TrimSpaces(before.substr(0, before.size() - kAnd.size()));
    }
  }
  head->expression = rest;
  // A rest of just "and delete" leaves no expression and is rejected, although delete_after is
  // already true by then.
  return rest.empty() ? kConnectorWrongLineFormat : kConnectorLineOk;
}

bool IfConditionText(std::string_view line, std::string_view* condition) {
  size_t length = 0;
  // Both keywords give the text directly behind them, without skipping a separator. The condition
  // can thus begin with blanks or be empty, and the caller must handle both. On false it is left
  // unchanged.
  if (StartsWithAnySpelling(line, ConnectorKeyword::kIf, &length) ||
      StartsWithAnySpelling(line, ConnectorKeyword::kElseIf, &length)) {
    *condition = line.substr(length);
    return true;
  }
  return false;
}

}  // namespace dv
