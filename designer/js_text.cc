// JavaScript literals and the temporary counter.
#include "designer/js_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace dv {
namespace {

int js_temp_counter = 0;

}  // namespace

std::string JsStringLiteral(std::string_view text) {
  std::string out = "'";
  for (size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    char c = text[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\'') {
      out += "\\'";
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '<' && i + 1 < text.size() && text[i + 1] == '/') {
      out += "<\\/";
      ++i;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof(escape), "\\x%02X", byte);
      out += escape;
    } else if (byte == 0xE2 && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += c;
    }
  }
  out += "'";
  return out;
}

std::string JsInteger(int32_t value) {
  std::string digits = std::to_string(value);
  return value < 0 ? "(" + digits + ")" : digits;
}

bool JsReal(double value, std::string* text) {
  if (!std::isfinite(value)) return false;
  char digits[64];
  auto result = std::to_chars(digits, digits + sizeof(digits), value);
  if (result.ec != std::errc()) return false;
  std::string number(digits, result.ptr);
  *text = std::signbit(value) ? "(" + number + ")" : number;
  return true;
}

int NextJsTempNumber() {
  return ++js_temp_counter;
}

void ResetJsTempNumbers() {
  js_temp_counter = 0;
}

}  // namespace dv
