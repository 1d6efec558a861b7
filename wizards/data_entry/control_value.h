// controlvalue: one possible value of a combo, a list or a radio group: what the control
// shows, what it sends, and whether it is preselected.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wizards/data_entry/config_stream.h"

namespace dv {

class controlvalue {
 public:
  static constexpr int32_t kVersion = 1;

  controlvalue() = default;
  controlvalue(std::string text, std::string value, int selected = 0)
      : text(std::move(text)), value(std::move(value)), selected(selected) {}

  // Writes version, text, value, selected.
  void Save(ConfigWriter& out) const;
  // Reads that layout; false on a short stream or another version.
  [[nodiscard]] bool Load(ConfigReader& in);

  std::string text;   // shown by the control
  std::string value;  // sent by the control: the SQL constant without its quotes
  int selected = 0;   // 1: preselected (at most one value of a field is)
};

// A field's possible values in control order; each value is owned by exactly one list.
using ControlValueArray = std::vector<std::unique_ptr<controlvalue>>;

// A deep copy of the list.
ControlValueArray CopyControlValues(const ControlValueArray& values);

}  // namespace dv
