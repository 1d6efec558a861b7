// The visible form of log texts, and a formatter that writes its arguments visibly.
#include "cgi/diag/log_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace dv {
namespace {

bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

// snprintf into a string of the length it needs.
template <typename... Args>
std::string Printed(const char* spec, Args... args) {
  int length = std::snprintf(nullptr, 0, spec, args...);
  if (length < 0) return std::string();
  std::string out(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), spec, args...);
  out.resize(static_cast<size_t>(length));
  return out;
}

// Formats one conversion `spec` (from "%" to its letter) with its "*" widths.
template <typename T>
std::string One(const std::string& spec, const int* stars, int star_count, T value) {
  if (star_count == 0) return Printed(spec.c_str(), value);
  if (star_count == 1) return Printed(spec.c_str(), stars[0], value);
  return Printed(spec.c_str(), stars[0], stars[1], value);
}

}  // namespace

void AppendVisible(std::string_view text, std::string* out) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (!IsControl(byte)) {
      out->push_back(c);
    } else if (c == '\r') {
      out->append("\\r");
    } else if (c == '\n') {
      out->append("\\n");
    } else {
      out->append("\\x");
      out->push_back(kHex[byte >> 4]);
      out->push_back(kHex[byte & 15]);
    }
  }
}

std::string VisibleLine(std::string_view text) {
  bool line_end = !text.empty() && text.back() == '\n';
  std::string out;
  out.reserve(text.size() + 16);
  AppendVisible(line_end ? text.substr(0, text.size() - 1) : text, &out);
  if (line_end) out.push_back('\n');
  return out;
}

bool NeedsVisibleForm(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (IsControl(byte) && !(byte == '\n' && i + 1 == text.size())) return true;
  }
  return false;
}

bool FormatVisible(std::string* out, const char* format, va_list arguments) {
  va_list args;
  va_copy(args, arguments);
  bool ok = true;
  for (const char* p = format; *p != '\0';) {
    if (*p != '%') {
      const char* next = std::strchr(p, '%');
      size_t length = next != nullptr ? static_cast<size_t>(next - p) : std::strlen(p);
      out->append(p, length);  // the format's own text, line breaks included
      p += length;
      continue;
    }
    if (p[1] == '%') {
      out->push_back('%');
      p += 2;
      continue;
    }
    const char* start = p++;
    int stars[2] = {0, 0};
    int star_count = 0;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
    for (int part = 0; part < 2; ++part) {
      if (part == 1) {
        if (*p != '.') break;
        ++p;
      }
      if (*p == '*') {
        if (star_count < 2) stars[star_count++] = va_arg(args, int);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') ++p;
      }
    }
    std::string length;
    while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) length.push_back(*p++);
    const char conversion = *p;
    if (conversion == '\0') {
      ok = false;
      break;
    }
    ++p;
    std::string spec(start, static_cast<size_t>(p - start));
    std::string value;
    switch (conversion) {
      case 'd':
      case 'i':
        if (length == "l") {
          value = One(spec, stars, star_count, va_arg(args, long));
        } else if (length == "ll" || length == "j" || length == "q") {
          value = One(spec, stars, star_count, va_arg(args, long long));
        } else if (length == "z" || length == "t") {
          value = One(spec, stars, star_count, va_arg(args, ptrdiff_t));
        } else {
          value = One(spec, stars, star_count, va_arg(args, int));
        }
        break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        if (length == "l") {
          value = One(spec, stars, star_count, va_arg(args, unsigned long));
        } else if (length == "ll" || length == "j" || length == "q") {
          value = One(spec, stars, star_count, va_arg(args, unsigned long long));
        } else if (length == "z" || length == "t") {
          value = One(spec, stars, star_count, va_arg(args, size_t));
        } else {
          value = One(spec, stars, star_count, va_arg(args, unsigned int));
        }
        break;
      case 'c':
        value = One(spec, stars, star_count, va_arg(args, int));
        break;
      case 's': {
        const char* text = va_arg(args, const char*);
        value = One(spec, stars, star_count, text != nullptr ? text : "(null)");
        break;
      }
      case 'p':
        value = One(spec, stars, star_count, va_arg(args, void*));
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (length == "L") {
          value = One(spec, stars, star_count, va_arg(args, long double));
        } else {
          value = One(spec, stars, star_count, va_arg(args, double));
        }
        break;
      default:
        ok = false;
        break;
    }
    if (!ok) break;
    // A value that ends the whole text may end it with the line end: that ends one line.
    if (*p == '\0' && !value.empty() && value.back() == '\n') {
      value.pop_back();
      AppendVisible(value, out);
      out->push_back('\n');
      continue;
    }
    AppendVisible(value, out);
  }
  va_end(args);
  return ok;
}

}  // namespace dv
