// The keyword table of the DVC connector text and its whole-word recognition.
#include "cgi/connector_text/connector_keywords.h"

#include <array>
#include <iterator>

namespace dv {
namespace {

// Plain ASCII ranges, so the answer does not depend on the locale. A byte of 0x80 or above counts
// as no word character here, unlike in IsIdentifierChar: a keyword directly followed by such a
// byte is still recognised.
bool IsAsciiWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Folds A to Z only; "#", "-", "_" and bytes above 0x7F pass unchanged and must match exactly.
char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Tries the rows in table order and answers a pointer into the static table, so the result stays
// valid for the whole run. When nothing matches, `*length` keeps its old value; callers must test
// the pointer first.
const ConnectorKeywordSpelling* FindIn(const ConnectorKeywordSpelling* table, size_t count,
                                       std::string_view line, size_t* length) {
  for (size_t i = 0; i < count; ++i) {
    std::string_view spelling(table[i].text);
    if (StartsWithKeyword(line, spelling)) {
      if (length != nullptr) *length = spelling.size();
      return &table[i];
    }
  }
  return nullptr;
}

}  // namespace

// Declared extern in the header, which gives the table external linkage although constexpr alone
// would make it local to this unit. It must stay constexpr because kSpellingIndex is built from it
// during compilation.
constexpr ConnectorKeywordSpelling kStatementKeywords[] = {
    {"maxrecords", ConnectorKeyword::kMaxRecords},
    {"template", ConnectorKeyword::kTemplate},
    {"errortemplate", ConnectorKeyword::kErrorTemplate},
    {"requiredvalues", ConnectorKeyword::kRequiredValues},
    {"getvariable", ConnectorKeyword::kGetVariable},
    {"getvar", ConnectorKeyword::kGetVariable},
    {"declarevariable", ConnectorKeyword::kDeclareVariable},
    {"declarevar", ConnectorKeyword::kDeclareVariable},
    {"setvariable", ConnectorKeyword::kSetVariable},
    {"setvar", ConnectorKeyword::kSetVariable},
    {"beginprogram", ConnectorKeyword::kProgram},
    {"program", ConnectorKeyword::kProgram},
    {"begin", ConnectorKeyword::kProgram},
    {"sqlstatement", ConnectorKeyword::kSqlStatement},
    {"runprogram", ConnectorKeyword::kRunProgram},
    {"start_transaction", ConnectorKeyword::kStartTransaction},
    {"commit", ConnectorKeyword::kCommit},
    {"roll_back", ConnectorKeyword::kRollBack},
    {"#if", ConnectorKeyword::kIf},
    {"Content-type", ConnectorKeyword::kContentType},
    {"ContentType", ConnectorKeyword::kContentType},
    {"Location", ConnectorKeyword::kLocation},
    {"SendFile", ConnectorKeyword::kSendFile},
    {"Error", ConnectorKeyword::kError},
    {"Set-cookie", ConnectorKeyword::kSetCookie},
    {"IgnoreBlanks", ConnectorKeyword::kIgnoreBlanks},
    {"ImportFile", ConnectorKeyword::kImportFile},
    {"SendDiskFile", ConnectorKeyword::kSendDiskFile},
    {"Relogin", ConnectorKeyword::kRelogin},
    {"HTTPHeader", ConnectorKeyword::kHttpHeader},
};
// Users of the header see an array of unknown size and cannot take its length themselves, hence
// the separate count.
const size_t kStatementKeywordCount = std::size(kStatementKeywords);

// No row here shares its keyword value with a row of kStatementKeywords. The order of "#elseif"
// and "#else" is free, since the whole-word test keeps the shorter from matching the longer.
constexpr ConnectorKeywordSpelling kBlockKeywords[] = {
    {"#repeat", ConnectorKeyword::kRepeat},
    {"#endrepeat", ConnectorKeyword::kEndRepeat},
    {"#elseif", ConnectorKeyword::kElseIf},
    {"#else", ConnectorKeyword::kElse},
    {"#endif", ConnectorKeyword::kEndIf},
    {"#ifexists", ConnectorKeyword::kIfExists},
    {"#then", ConnectorKeyword::kThen},
    {"EndSQLStatement", ConnectorKeyword::kEndSqlStatement},
    {"EndSQL", ConnectorKeyword::kEndSqlStatement},
    {"endprogram", ConnectorKeyword::kEndProgram},
    {"end", ConnectorKeyword::kEndProgram},
};
const size_t kBlockKeywordCount = std::size(kBlockKeywords);

namespace {

// The spellings of each keyword in the order of the two tables, found as the program is
// compiled: a look-up of one keyword tries its own spellings only, not all 41. A keyword
// with more spellings than kMaxSpellingsPerKeyword, or one past kEndProgram, does not
// compile.
constexpr size_t kMaxSpellingsPerKeyword = 3;
// Slots are indexed by the enum value itself, so kEndProgram must stay the last enumerator. Slot 0
// (kNone) stays empty, as no table row uses it.
constexpr size_t kKeywordSlots = static_cast<size_t>(ConnectorKeyword::kEndProgram) + 1;

// Only the first `count` pointers are set; the others are null and must not be followed.
struct KeywordSpellings {
  size_t count = 0;
  const ConnectorKeywordSpelling* spellings[kMaxSpellingsPerKeyword] = {};
};

using SpellingIndex = std::array<KeywordSpellings, kKeywordSlots>;

// Taking the array by reference keeps its size and lets the stored addresses point at the table's
// own rows instead of copies.
template <size_t N>
constexpr void AddSpellings(const ConnectorKeywordSpelling (&table)[N], SpellingIndex* index) {
  for (const ConnectorKeywordSpelling& spelling : table) {
    KeywordSpellings& entry = (*index)[static_cast<size_t>(spelling.keyword)];
    // With three spellings already stored, `count` is 3 and this would write past the array, which
    // a constant evaluation rejects; that is what stops the build.
    entry.spellings[entry.count++] = &spelling;
  }
}

constexpr SpellingIndex MakeSpellingIndex() {
  SpellingIndex index{};
  AddSpellings(kStatementKeywords, &index);
  AddSpellings(kBlockKeywords, &index);
  return index;
}

// constexpr forces the evaluation at compile time, so the bounds above are enforced and the index
// is ready before any static initialiser runs.
constexpr SpellingIndex kSpellingIndex = MakeSpellingIndex();

}  // namespace

bool StartsWithKeyword(std::string_view line, std::string_view keyword) {
  if (line.empty() || keyword.empty() || line.size() < keyword.size()) return false;
  for (size_t i = 0; i < keyword.size(); ++i) {
    if (FoldAscii(line[i]) != FoldAscii(keyword[i])) return false;
  }
  // The size comparison comes first so that the character behind the keyword is read only when
  // there is one. For "end;" that is ";" and the answer is true; for "endif" it is "i" and the
  // answer is false.
  return line.size() == keyword.size() || !IsAsciiWordChar(line[keyword.size()]);
}

const ConnectorKeywordSpelling* FindStatementKeyword(std::string_view line, size_t* length) {
  return FindIn(kStatementKeywords, kStatementKeywordCount, line, length);
}

const ConnectorKeywordSpelling* FindBlockKeyword(std::string_view line, size_t* length) {
  return FindIn(kBlockKeywords, kBlockKeywordCount, line, length);
}

bool StartsWithAnySpelling(std::string_view line, ConnectorKeyword keyword, size_t* length) {
  auto slot = static_cast<size_t>(keyword);
  // Covers enum values cast from elsewhere; a negative one becomes a huge size_t and is refused
  // too.
  if (slot >= kSpellingIndex.size()) return false;
  const KeywordSpellings& entry = kSpellingIndex[slot];
  for (size_t i = 0; i < entry.count; ++i) {
    std::string_view spelling(entry.spellings[i]->text);
    // For "getvar: a" and kGetVariable, "getvariable" is tried first and fails, then "getvar"
    // matches and gives length 6.
    if (StartsWithKeyword(line, spelling)) {
      if (length != nullptr) *length = spelling.size();
      return true;
    }
  }
  return false;
}

}  // namespace dv
