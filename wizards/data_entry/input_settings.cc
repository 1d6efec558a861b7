// InputSettings: the data entry wizard's stored answers.
#include "wizards/data_entry/input_settings.h"

namespace dv {

// The order of the writes is the stored format, with no field names in it; Load reads in the same
// order, so a change here needs the same change there.
void InputSettings::Save(ConfigWriter& out) const {
  out.WriteString(table_name);
  out.WriteInt(static_cast<int32_t>(columns.size()));
  for (const WizardColumn& column : columns) column.Save(out);
  out.WriteInt(static_cast<int32_t>(fields.size()));
  for (const FWI_selcol& field : fields) field.Save(out);
  out.WriteInt(another_record);
  out.WriteInt(layout);
  out.WriteString(title);
  out.WriteInt(show_inserted);
  out.WriteString(key_column);
  out.WriteString(sequence_name);
}

bool InputSettings::Load(ConfigReader& in) {
  *this = InputSettings();
  size_t count = 0;
  if (!in.ReadString(&table_name, WizardColumn::kNameMaxBytes)) return false;
  // The bound is 21 bytes an element, so a damaged count is refused before the loop starts adding
  // elements: 210 remaining bytes can hold at most 10.
  if (!in.ReadCount(kMinStoredColumnBytes, &count)) return false;
  for (size_t i = 0; i < count; ++i) {
    // Elements load in place, so after a false answer the object is partly filled and should not
    // be used.
    columns.emplace_back();
    if (!columns.back().Load(in)) return false;
  }
  if (!in.ReadCount(kMinStoredColumnBytes, &count)) return false;
  for (size_t i = 0; i < count; ++i) {
    fields.emplace_back();
    if (!fields.back().Load(in)) return false;
  }
  int32_t flags[2] = {};
  // The layout is checked while still in a local, so `layout` only ever receives 0 or 1.
  if (!in.ReadInt(&flags[0]) || !in.ReadInt(&flags[1]) || flags[1] < 0 || flags[1] > 1 ||
      !in.ReadString(&title)) {
    return false;
  }
  another_record = flags[0] != 0;
  layout = flags[1];
  int32_t show = 0;
  if (!in.ReadInt(&show) || !in.ReadString(&key_column, WizardColumn::kNameMaxBytes) ||
      !in.ReadString(&sequence_name, WizardColumn::kNameMaxBytes)) {
    return false;
  }
  // Any nonzero number loads as 1, and is saved as 1 the next time.
  show_inserted = show != 0;
  return true;
}

}  // namespace dv
