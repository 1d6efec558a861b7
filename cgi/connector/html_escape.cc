// HTML escaping and the header value test of the connector engine.
#include "cgi/connector/html_escape.h"

namespace dv {

std::string HtmlEscape(std::string_view text) {
  struct Entity {
    char c;
    const char* text;
  };
  static const Entity kEntities[] = {
      {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const char* entity = nullptr;
    for (const Entity& known : kEntities) {
      if (known.c == c) entity = known.text;
    }
    if (entity != nullptr) {
      out += entity;
    } else {
      out += c;
    }
  }
  return out;
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace dv
