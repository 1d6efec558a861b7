// Choosing a name from a dialog's list.
#include "designer/name_choice.h"

#include <cstring>

#include "common/letters.h"

namespace dv {

std::vector<std::string> NamesOfList(const char* list) {
  std::vector<std::string> names;
  if (list == nullptr) return names;
  for (const char* p = list; *p != '\0'; p += std::strlen(p) + 1) names.emplace_back(p);
  return names;
}

int NameChoice::Find(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (EqualNoCase(entries_[static_cast<size_t>(i)], name)) return i;
  }
  return -1;
}

void NameChoice::SelectStored(const OptionalText& stored) {
  selected_ = -1;
  if (!stored || stored->empty()) return;
  int found = Find(*stored);
  if (found < 0) {
    entries_.push_back(*stored);
    found = Count() - 1;
  }
  selected_ = found;
}

OptionalText NameChoice::Selected() const {
  if (selected_ < 0) return std::nullopt;
  return entries_[static_cast<size_t>(selected_)];
}

void NameChoice::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  entries_.erase(entries_.begin() + index);
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    --selected_;
  }
}

}  // namespace dv
