// The kinds a TypedValue holds: one table of traits and names, and the parser of kind names
// in connector declarations.
#include "cgi/values/value_kinds.h"

#include <cstring>

namespace dv {
namespace {

constexpr uint8_t kHeldText = kTraitHeld | kTraitText;
constexpr uint8_t kHeldString = kTraitHeld | kTraitText | kTraitString;
constexpr uint8_t kHeldInteger = kTraitHeld | kTraitInteger | kTraitNumeric;

struct KindRow {
  ValueKind kind;
  KindTraits traits;
};

constexpr KindRow kKindRows[] = {
    {ValueKind::kBoolean, {kTraitHeld, 1, "Boolean"}},
    {ValueKind::kChar, {kTraitHeld, 1, "Char"}},
    {ValueKind::kShort, {kHeldInteger, 2, "Short"}},
    {ValueKind::kInteger, {kHeldInteger, 4, "Integer"}},
    {ValueKind::kMoney, {kTraitHeld | kTraitNumeric, 6, "Money"}},
    {ValueKind::kReal, {kTraitHeld | kTraitNumeric, 8, "Real"}},
    {ValueKind::kString, {kHeldString, 0, "String"}},
    {ValueKind::kCSString, {kHeldString, 0, "CSString"}},
    {ValueKind::kCSIString, {kHeldString, 0, "CSIString"}},
    {ValueKind::kDate, {kTraitHeld | kTraitDateTime, 4, "Date"}},
    {ValueKind::kTime, {kTraitHeld | kTraitDateTime, 4, "Time"}},
    {ValueKind::kTimestamp, {kTraitHeld | kTraitDateTime, 4, "Timestamp"}},
    {ValueKind::kText, {kHeldText, 0, "Text"}},
    {ValueKind::kBlob, {kTraitHeld | kTraitBlob, 0, "Blob"}},
    {ValueKind::kTinyInt, {kHeldInteger, 1, "TinyInt"}},
    {ValueKind::kBigInt, {kHeldInteger, 8, "BigInt"}},
};

// Names accepted by ParseValueKind, in the order in which a prefix selects them.
struct KindName {
  const char* name;
  ValueKind kind;
};

constexpr KindName kParseOrder[] = {
    {"boolean", ValueKind::kBoolean},     {"char", ValueKind::kChar},
    {"tinyint", ValueKind::kTinyInt},     {"short", ValueKind::kShort},
    {"integer", ValueKind::kInteger},     {"bigint", ValueKind::kBigInt},
    {"money", ValueKind::kMoney},         {"real", ValueKind::kReal},
    {"string", ValueKind::kString},       {"csstring", ValueKind::kCSString},
    {"csistring", ValueKind::kCSIString}, {"text", ValueKind::kText},
    {"date", ValueKind::kDate},           {"time", ValueKind::kTime},
    {"timestamp", ValueKind::kTimestamp}, {"blob", ValueKind::kBlob},
    {"binary", ValueKind::kBlob},
};

struct TraitTable {
  KindTraits by_code[256];
  constexpr TraitTable() : by_code() {
    for (const KindRow& row : kKindRows) by_code[static_cast<uint8_t>(row.kind)] = row.traits;
  }
};

constexpr TraitTable kTraitTable;

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

const KindTraits& TraitsOf(ValueKind kind) {
  return kTraitTable.by_code[static_cast<uint8_t>(kind)];
}

const char* GetValueKindName(ValueKind kind) {
  return TraitsOf(kind).name;
}

ValueKind ParseValueKind(const char* text, size_t length) {
  if (text == nullptr) return ValueKind::kNone;
  if (length == 0) length = std::strlen(text);
  // An empty text would be a prefix of every name; it names no kind.
  if (length == 0) return ValueKind::kNone;
  for (const KindName& entry : kParseOrder) {
    size_t name_length = std::strlen(entry.name);
    if (length > name_length) continue;
    size_t i = 0;
    while (i < length && AsciiLower(text[i]) == entry.name[i]) ++i;
    if (i == length) return entry.kind;
  }
  return ValueKind::kNone;
}

}  // namespace dv
