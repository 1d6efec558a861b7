// The selector editor's rules.
#include "designer/selector_editor.h"

#include <new>

#include "common/letters.h"
#include "common/limits.h"
#include "designer/presentation.h"

namespace dv {

std::string SelectorEditor::Caption(const char* object_name) {
  return std::string("Editace selektoru ") +
         (object_name != nullptr && *object_name != '\0' ? object_name : "(dosud beze jména)");
}

bool SelectorEditor::CanSet(const std::string& value, int object_index) const {
  return !value.empty() && object_index >= 0 && object_index < static_cast<int>(objects_.size());
}

bool SelectorEditor::CanDelete(const std::string& value) const {
  return FindRow(value) >= 0;
}

int SelectorEditor::FindRow(const std::string& value) const {
  for (int i = 0; i < selector_.entries.Count(); ++i) {
    if (EqualNoCase(selector_.entries.At(i)->value, value)) return i;
  }
  return -1;
}

int SelectorEditor::ObjectIndex(const std::string& object) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (EqualNoCase(objects_[i], object)) return static_cast<int>(i);
  }
  return -1;
}

int SelectorEditor::ShowObject(const std::string& object) {
  int index = ObjectIndex(object);
  if (index >= 0 || object.empty()) return index;
  objects_.push_back(object);
  return static_cast<int>(objects_.size()) - 1;
}

SelectorSetResult SelectorEditor::Set(void* owner, const std::string& value, int object_index) {
  if (value.empty()) return SelectorSetResult::kNothing;
  if (object_index < 0 || object_index >= static_cast<int>(objects_.size())) {
    Presentation().ShowMessage(owner, "Vyberte konektor/šablonu, která má být volána.",
                               kCaptionError, MessageIcon::kWarning);
    return SelectorSetResult::kNoObject;
  }
  // The selector text holds a pair as "value=object" inside [DVClist]: a value with "=" or
  // one that begins with "[" would be read back as another pair or as a section, and the
  // readers trim blanks around a key.
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (value.find('=') != std::string::npos || value[0] == '[' || blank(value.front()) ||
      blank(value.back())) {
    Presentation().ShowMessage(
        owner,
        "Hodnota tlačítka nesmí obsahovat znak '=', začínat znakem '[' ani začínat nebo končit "
        "mezerou.",
        kCaptionError, MessageIcon::kWarning);
    return SelectorSetResult::kBadValue;
  }
  const std::string& object = objects_[static_cast<size_t>(object_index)];
  // dvcgi reads a [DVClist] line of at most kReadLineMax bytes: a longer pair would be cut.
  if (value.size() + 1 + object.size() > static_cast<size_t>(kReadLineMax)) {
    Presentation().ShowMessage(owner, "Hodnota tlačítka je příliš dlouhá.", kCaptionError,
                               MessageIcon::kWarning);
    return SelectorSetResult::kTooLong;
  }
  int row = FindRow(value);
  if (row < 0) {
    auto* entry = new (std::nothrow) SelectorEntry(value, object);
    if (entry == nullptr || selector_.entries.Add(entry) < 0) {
      delete entry;
      return SelectorSetResult::kNothing;
    }
    return SelectorSetResult::kAdded;
  }
  for (int i = 0; i < selector_.entries.Count(); ++i) {
    SelectorEntry* entry = selector_.entries.At(i);
    if (entry->value == value) {
      entry->object = object;
      return SelectorSetResult::kUpdated;
    }
  }
  return SelectorSetResult::kUnchanged;
}

bool SelectorEditor::Delete(const std::string& value) {
  int row = FindRow(value);
  if (row < 0) return false;
  selector_.entries.DeleteElement(selector_.entries.At(row));
  return true;
}

bool SelectorEditor::Confirm(void* owner, const std::string& submit_name) {
  if (submit_name.empty()) {
    Presentation().ShowMessage(owner, "Zadejte název tlačítka Submit.", kCaptionError,
                               MessageIcon::kWarning);
    return false;
  }
  selector_.submit_name = submit_name;
  return true;
}

}  // namespace dv
