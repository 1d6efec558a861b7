// Reading and writing DVS selector texts.
#include "designer/selector.h"

#include <new>
#include <vector>

#include "common/letters.h"
#include "designer/designer_limits.h"
#include "designer/ini_text.h"

namespace dv {

SelectorEntry* SelectorEntry::Read(const char* text, const std::string& key) {
  char object[kSelectorObjectBuffer] = {};
  ReadIniValueOrKeys("DVClist", key.c_str(), kIniMissingMarker, object, sizeof(object), text);
  if (EqualNoCase(object, kIniMissingMarker)) return nullptr;
  return new (std::nothrow) SelectorEntry(key, object);
}

size_t SelectorEntry::TextLength() const {
  return value.empty() || object.empty() ? 0 : value.size() + object.size() + 1;
}

void SelectorEntry::AppendText(std::string* out) const {
  *out += value;
  *out += "=";
  *out += object;
  *out += "\r\n";
}

int Selector::Parse(const char* text) {
  Clear();
  char name[kSelectorValueBuffer] = {};
  ReadIniValueOrKeys("Submit", "SubmitName", kIniMissingMarker, name, sizeof(name), text);
  if (EqualNoCase(name, kIniMissingMarker)) return 0;
  submit_name = std::string(name);
  for (const std::string& key : ListIniKeys("DVClist", text)) {
    SelectorEntry* entry = SelectorEntry::Read(text, key);
    if (entry == nullptr) return 0;
    if (entries.Add(entry) < 0) {
      delete entry;
      return 0;
    }
  }
  return 1;
}

std::optional<std::string> Selector::Serialize() const {
  if (!submit_name) return std::nullopt;
  std::string out = "[Submit]\r\nSubmitName=" + *submit_name + "\r\n[DVClist]\r\n";
  for (int i = 0; i < entries.Count(); ++i) {
    const SelectorEntry* entry = entries.At(i);
    if (entry->TextLength() > 0) entry->AppendText(&out);
  }
  return out;
}

void Selector::Clear() {
  submit_name.reset();
  entries.Clear();
}

}  // namespace dv
