// Constants of a column type.
#include "wizards/data_entry/field_constants.h"

#include "common/value_kind.h"
#include "designer/expression_translator.h"
#include "designer/kernel_strings.h"
#include "wizards/data_entry/column_types.h"

namespace dv {
namespace {

// Picks the quote that belongs to a column type and uses it to add or strip the quotes of a
// constant; a type without a quote passes its text through unchanged. The type check expects the
// text already quoted.
char QuoteOf(int type) {
  if (type == static_cast<int>(ValueKind::kChar)) return '\'';
  return IsLongStringType(type) ? '"' : '\0';
}

}  // namespace

std::optional<std::string> QuoteConstantForType(std::string_view text, int type) {
  char quote = QuoteOf(type);
  if (quote == '\0') return std::string(text);
  std::string plain(text);
  // The quoting functions return a block that must go back through FreeKernelBlock, so the result
  // is copied out first.
  char* quoted = quote == '\'' ? SingleQuote(plain.c_str()) : DoubleQuote(plain.c_str());
  if (quoted == nullptr) return std::nullopt;
  std::string result(quoted);
  FreeKernelBlock(quoted);
  return result;
}

std::string StripConstantQuotes(std::string_view text, int type) {
  char quote = QuoteOf(type);
  // The length test keeps a lone quote from counting as both ends of a pair.
  if (quote != '\0' && text.size() >= 2 && text.front() == quote && text.back() == quote) {
    text = text.substr(1, text.size() - 2);
  }
  return std::string(text);
}

bool IsConstantOfColumnType(int type, std::string_view text) {
  std::string plain(text);
  ExpressionTranslator translator;
  return translator.CheckExpressionType(plain.c_str(), GetColumnTypeClass(type));
}

}  // namespace dv
