// The scan for referenced WWW objects in connectors, selectors and templates.
#include "designer/child_www_objects.h"

#include <cstring>
#include <string>

#include "cgi/connector_text/connector_heads.h"
#include "cgi/connector_text/connector_lines.h"
#include "common/letters.h"
#include "designer/designer_limits.h"
#include "designer/selector.h"
#include "designer/www_object_store.h"
#include "dvkernel.h"

namespace dv {
namespace {

constexpr size_t kNpos = std::string_view::npos;

bool IsTagBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}

bool IsNameByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         byte >= 0x80;
}

bool PrefixAt(std::string_view text, size_t at, std::string_view word) {
  return at <= text.size() && PrefixLengthNoCase(text.substr(at), word) >= 0;
}

// Skips a protected part at `at` ("<%" ... "%>", a back-quoted or a double-quoted text):
// the offset behind it, or `at` when none starts there. Never beyond the end.
size_t SkipProtected(std::string_view text, size_t at, bool double_quotes) {
  if (text.compare(at, 2, "<%") == 0) {
    size_t close = text.find("%>", at + 2);
    return close == kNpos ? text.size() : close + 2;
  }
  char c = text[at];
  if (c == '`' || (double_quotes && c == '"')) {
    size_t close = text.find(c, at + 1);
    return close == kNpos ? text.size() : close + 1;
  }
  return at;
}

class TemplateScanner {
 public:
  TemplateScanner(std::string_view text, ObjectLookup lookup, void* context,
                  std::vector<ChildWwwObject>* entries)
      : text_(text), lookup_(lookup), context_(context), entries_(entries) {}

  void Scan() {
    size_t i = 0;
    while (i < text_.size()) {
      size_t lt = text_.find('<', i);
      if (lt == kNpos) return;
      if (text_.compare(lt, 4, "<!--") == 0) {
        size_t close = text_.find("-->", lt + 4);
        if (close == kNpos) return;
        i = close + 3;
        continue;
      }
      size_t j = lt + 1;
      while (j < text_.size() && IsTagBlank(text_[j])) ++j;
      i = ScanTag(j);
    }
  }

 private:
  struct TagRule {
    const char* name;
    const char* attribute;
    int32_t kind;
  };

  // Recognises the tag at `at` by the start of its name and scans its attributes; the
  // offset behind the tag.
  size_t ScanTag(size_t at) {
    static constexpr TagRule kRules[] = {
        {"a", "href", kChildLinkHref},
        {"form", "action", kChildLinkFormAction},
        {"frame", "src", kChildLinkFrameSource},
        {"body", "onLoad", kChildLinkEventHandler},
        {"input", "onClick", kChildLinkEventHandler},
    };
    for (const TagRule& rule : kRules) {
      size_t length = std::strlen(rule.name);
      if (!PrefixAt(text_, at, rule.name)) continue;
      if (rule.kind == kChildLinkFrameSource && at + length < text_.size() &&
          (text_[at + length] == 's' || text_[at + length] == 'S')) {
        break;  // a frameset holds no src of its own
      }
      return ScanAttributes(at + length, rule.attribute, rule.kind);
    }
    return SkipTag(at);
  }

  size_t SkipTag(size_t at) {
    size_t i = at;
    while (i < text_.size() && text_[i] != '>') {
      size_t after = SkipProtected(text_, i, true);
      i = after > i ? after : i + 1;
    }
    return i < text_.size() ? i + 1 : i;
  }

  size_t ScanAttributes(size_t at, std::string_view wanted, int32_t kind) {
    size_t i = at;
    bool added = false;
    for (;;) {
      while (i < text_.size() && IsTagBlank(text_[i])) ++i;
      if (i >= text_.size()) return i;
      if (text_[i] == '>') return i + 1;
      if (PrefixAt(text_, i, wanted)) {
        size_t j = i + wanted.size();
        while (j < text_.size() && IsTagBlank(text_[j])) ++j;
        if (j < text_.size() && text_[j] == '=') {
          ++j;
          while (j < text_.size() && IsTagBlank(text_[j])) ++j;
          if (j < text_.size() && text_[j] == '"') {
            size_t end = j + 1;
            while (end < text_.size() && text_[end] != '"') {
              size_t after = SkipProtected(text_, end, false);
              end = after > end ? after : end + 1;
            }
            if (end >= text_.size()) return end;  // the text ends inside the value
            if (!added) added = CheckLinkValue(text_.substr(j + 1, end - j - 1), kind);
            i = end + 1;
            continue;
          }
        }
      }
      // Any other attribute: up to white space or ">" outside the protected parts.
      while (i < text_.size() && !IsTagBlank(text_[i]) && text_[i] != '>') {
        size_t after = SkipProtected(text_, i, true);
        i = after > i ? after : i + 1;
      }
    }
  }

  bool CheckLinkValue(std::string_view value, int32_t kind) {
    std::string lower = ToLower(value);
    for (const char* suffix : {".dvc", ".htd", ".dvs"}) {
      if (AddLinkedObjects(lower, suffix, kind)) return true;
    }
    return false;
  }

  bool AddLinkedObjects(std::string_view value, std::string_view suffix, int32_t kind) {
    bool added = false;
    size_t from = 0;
    for (;;) {
      size_t at = value.find(suffix, from);
      if (at == kNpos) return added;
      size_t next = at + suffix.size();
      std::string_view name;
      if (next < value.size() && value[next] == '`') {
        size_t open = value.rfind('`', at == 0 ? 0 : at - 1);
        if (open != kNpos && open >= from && open < at)
          name = value.substr(open + 1, at - open - 1);
        next += 1;
      } else if (at > from && value[at - 1] == '`') {
        size_t open = at >= 2 ? value.rfind('`', at - 2) : kNpos;
        if (open != kNpos && open >= from) name = value.substr(open + 1, at - 1 - open - 1);
      } else {
        size_t start = at;
        while (start > from && IsNameByte(value[start - 1])) --start;
        name = value.substr(start, at - start);
      }
      if (!name.empty() && name.size() < kLinkedNameLimit) {
        int number = lookup_(context_, name);
        if (number >= 0) {
          entries_->push_back({static_cast<int16_t>(number), kind});
          added = true;
        }
      }
      from = next;
    }
  }

  std::string_view text_;
  ObjectLookup lookup_;
  void* context_;
  std::vector<ChildWwwObject>* entries_;
};

int KernelLookup(void* connection, std::string_view name) {
  DvNumber number = DV_NO_NUMBER;
  if (ObjectFind(connection, std::string(name).c_str(), kDvCategoryWww, &number) != 0) return -1;
  return number;
}

}  // namespace

bool ScanChildObjects(std::string_view text, int kind, ObjectLookup lookup, void* context,
                      std::vector<ChildWwwObject>* entries) {
  text = text.substr(0, text.find('\0'));
  entries->clear();
  switch (kind & 7) {
    case 1: {
      entries->assign(2, ChildWwwObject{-1, kChildLinkNone});
      ConnectorLineCursor cursor(text, 1);
      ConnectorTextLine line;
      while (cursor.Next(&line)) {
        std::string_view name;
        int slot = -1;
        if (ParseObjectNameLine(line.text, ConnectorKeyword::kTemplate, &name) == 0) {
          slot = 0;
        } else if (ParseObjectNameLine(line.text, ConnectorKeyword::kErrorTemplate, &name) == 0) {
          slot = 1;
        }
        if (slot < 0) continue;
        (*entries)[static_cast<size_t>(slot)] = {static_cast<int16_t>(lookup(context, name)),
                                                 kChildLinkTemplate};
      }
      return true;
    }
    case 2: {
      std::string copy(text);
      Selector selector;
      if (selector.Parse(copy.c_str()) == 0) return false;
      for (int i = 0; i < selector.entries.Count(); ++i) {
        int number = lookup(context, selector.entries.At(i)->object);
        if (number >= 0) entries->push_back({static_cast<int16_t>(number), kChildLinkSelector});
      }
      return true;
    }
    case 0:
      TemplateScanner(text, lookup, context, entries).Scan();
      return true;
    default:
      return false;
  }
}

int GetChildWwwObjects(void* connection, DvNumber number, int kind, ChildWwwObject** list) {
  if (list == nullptr) return 0;
  *list = nullptr;
  std::string text;
  if (ReadWwwObjectDefinition(connection, number, &text, nullptr) == 0) return 0;
  std::string_view body(text);
  if (body.size() >= kDefinitionHeaderLength && DefinitionHeaderTest(text.c_str(), nullptr, 0)) {
    body.remove_prefix(kDefinitionHeaderLength);
  }
  std::vector<ChildWwwObject> entries;
  if (!ScanChildObjects(body, kind, KernelLookup, connection, &entries)) return 0;
  entries.push_back({-1, kChildLinkNone});
  auto* block = static_cast<ChildWwwObject*>(
      KernelAlloc(entries.size() * sizeof(ChildWwwObject), kDvOwnerEditList));
  if (block == nullptr) return 0;
  std::memcpy(block, entries.data(), entries.size() * sizeof(ChildWwwObject));
  *list = block;
  return 1;
}

}  // namespace dv
