// controlvalue: the possible value and its stream layout.
#include "wizards/data_entry/control_value.h"

namespace dv {

// Writes a possible value behind a version number and restores it in the same order, and copies
// whole lists by duplicating each element.
void controlvalue::Save(ConfigWriter& out) const {
  out.WriteInt(kVersion);
  out.WriteString(text);
  out.WriteString(value);
  out.WriteInt(selected);
}

bool controlvalue::Load(ConfigReader& in) {
  // Cleared before the first read, so a refused version leaves an empty value and not the old one.
  text.clear();
  value.clear();
  selected = 0;
  int32_t version = 0;
  int32_t flag = 0;
  if (!in.ReadInt(&version) || version != kVersion) return false;
  if (!in.ReadString(&text) || !in.ReadString(&value) || !in.ReadInt(&flag)) return false;
  selected = flag != 0 ? 1 : 0;
  return true;
}

ControlValueArray CopyControlValues(const ControlValueArray& values) {
  ControlValueArray copy;
  copy.reserve(values.size());
  for (const auto& value : values) copy.push_back(std::make_unique<controlvalue>(*value));
  return copy;
}

}  // namespace dv
