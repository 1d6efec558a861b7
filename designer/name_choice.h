// The choice of one name from a dialog's list: found by exact match without regard to case
// (never by prefix, which would pick ‘sel_10’ for ‘sel_1’), and a stored name that the list
// lacks added and selected, so that OK keeps what the component held.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "designer/connector_parameters.h"

namespace dv {

// The names of a double-NUL list, in order (null gives none).
std::vector<std::string> NamesOfList(const char* list);

class NameChoice {
 public:
  NameChoice() = default;
  explicit NameChoice(std::vector<std::string> entries) : entries_(std::move(entries)) {}

  const std::vector<std::string>& entries() const { return entries_; }
  void Append(std::string name) { entries_.push_back(std::move(name)); }
  // The entry equal to `name` without regard to case; -1.
  int Find(std::string_view name) const;
  // Selects the entry equal to `stored`; a stored name the list lacks is appended first.
  // Nothing is selected for an absent or empty name.
  void SelectStored(const OptionalText& stored);
  void Select(int index) { selected_ = index >= 0 && index < Count() ? index : -1; }
  int selected() const { return selected_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  // The selected entry; absent with no selection.
  OptionalText Selected() const;
  // Removes entry `index` (the selection follows its entry; a removed selection is none).
  void Remove(int index);

 private:
  std::vector<std::string> entries_;
  int selected_ = -1;
};

}  // namespace dv
