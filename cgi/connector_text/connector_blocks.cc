// The search for connector blocks in HTD templates, over the HTML-text rules of comments,
// script and style elements and statement brackets.
#include "cgi/connector_text/connector_blocks.h"

#include "common/template_quoting.h"

namespace dv {
namespace {

bool IsMarkerBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v';
}

bool IsWordChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         byte >= 0x80;
}

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool PrefixAt(std::string_view text, size_t at, std::string_view word) {
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (FoldAscii(text[at + i]) != word[i]) return false;
  }
  return true;
}

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && IsMarkerBlank(text[at])) ++at;
  return at;
}

// A marker "<%" blanks word blanks "%>" at `at`: the offset behind it, or npos.
size_t MarkerEnd(std::string_view text, size_t at, std::string_view word) {
  if (!PrefixAt(text, at, "<%")) return std::string_view::npos;
  size_t i = SkipBlanks(text, at + 2);
  if (!PrefixAt(text, i, word)) return std::string_view::npos;
  i += word.size();
  if (i < text.size() && IsWordChar(text[i])) return std::string_view::npos;
  i = SkipBlanks(text, i);
  if (!PrefixAt(text, i, "%>")) return std::string_view::npos;
  return i + 2;
}

// A script or style tag at `at` ("<", blanks, "/" and blanks for a closing tag, a name that
// begins with script or style, up to and including ">"): the offset behind it, or npos.
size_t ScriptTagEnd(std::string_view text, size_t at, bool closing) {
  if (at >= text.size() || text[at] != '<') return std::string_view::npos;
  size_t i = SkipBlanks(text, at + 1);
  if (closing) {
    if (i >= text.size() || text[i] != '/') return std::string_view::npos;
    i = SkipBlanks(text, i + 1);
  }
  if (!PrefixAt(text, i, "script") && !PrefixAt(text, i, "style")) return std::string_view::npos;
  size_t close = text.find('>', i);
  return close == std::string_view::npos ? text.size() : close + 1;
}

// The end of a comment inside a script: before CR or LF (a following CR and then LF are
// taken with it), before a closing script or style tag, or the end of the text.
size_t ScriptLineCommentEnd(std::string_view text, size_t at) {
  size_t i = at;
  while (i < text.size() && text[i] != '\r' && text[i] != '\n') {
    if (text[i] == '<' && ScriptTagEnd(text, i, true) != std::string_view::npos) return i;
    ++i;
  }
  if (i < text.size() && text[i] == '\r') ++i;
  if (i < text.size() && text[i] == '\n') ++i;
  return i;
}

size_t ScriptBlockCommentEnd(std::string_view text, size_t at) {
  size_t i = at;
  while (i < text.size()) {
    if (PrefixAt(text, i, "*/")) return i + 2;
    if (text[i] == '<' && ScriptTagEnd(text, i, true) != std::string_view::npos) return i;
    ++i;
  }
  return i;
}

}  // namespace

std::vector<ConnectorBlockSpan> FindConnectorBlocks(std::string_view template_text) {
  std::string_view text = template_text.substr(0, template_text.find('\0'));
  std::vector<ConnectorBlockSpan> blocks;
  bool script = false;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '<' && i + 1 < text.size() && text[i + 1] == '%') {
      size_t open_end = MarkerEnd(text, i, "dvc");
      if (open_end == std::string_view::npos) {
        i = TemplateBracketEnd(text, i);
        continue;
      }
      ConnectorBlockSpan block;
      block.open_start = i;
      block.content_start = open_end;
      size_t j = open_end;
      block.content_end = block.close_end = text.size();
      while (j < text.size()) {
        size_t close_end = MarkerEnd(text, j, "/dvc");
        if (close_end != std::string_view::npos) {
          block.content_end = j;
          block.close_end = close_end;
          block.closed = true;
          break;
        }
        ++j;
      }
      blocks.push_back(block);
      i = block.close_end;
    } else if (c == '<') {
      size_t end = ScriptTagEnd(text, i, true);
      if (end != std::string_view::npos) {
        script = false;
        i = end;
      } else if ((end = ScriptTagEnd(text, i, false)) != std::string_view::npos) {
        script = true;
        i = end;
      } else if (PrefixAt(text, i, "<!--")) {
        if (script) {
          i = ScriptLineCommentEnd(text, i + 4);
        } else {
          size_t close = text.find("-->", i + 4);
          i = close == std::string_view::npos ? text.size() : close + 3;
        }
      } else {
        ++i;
      }
    } else if (c == '/' && script && PrefixAt(text, i, "//")) {
      i = ScriptLineCommentEnd(text, i + 2);
    } else if (c == '/' && script && PrefixAt(text, i, "/*")) {
      i = ScriptBlockCommentEnd(text, i + 2);
    } else {
      ++i;
    }
  }
  return blocks;
}

}  // namespace dv
