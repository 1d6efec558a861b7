// OutputSettings: the data display wizard's stored answers.
#include "wizards/data_display/output_settings.h"

#include "wizards/data_entry/column_lists.h"
#include "wizards/data_entry/input_settings.h"

namespace dv {

void OutputSettings::Save(ConfigWriter& out) const {
  out.WriteString(source_name);
  out.WriteInt(source_kind);
  out.WriteInt(paging);
  out.WriteInt(static_cast<int32_t>(columns.size()));
  for (const WizardColumn& column : columns) column.Save(out);
  out.WriteInt(static_cast<int32_t>(display.size()));
  for (const FWO_selcol& column : display) column.Save(out);
  out.WriteInt(white_background);
}

bool OutputSettings::Load(ConfigReader& in) {
  *this = OutputSettings();
  int32_t kind = 0, paging_value = 0, white = 0;
  size_t count = 0;
  if (!in.ReadString(&source_name, WizardColumn::kNameMaxBytes) || !in.ReadInt(&kind) ||
      kind < kSourceNone || kind > kSourceNewQuery || !in.ReadInt(&paging_value) ||
      !in.ReadCount(kMinStoredColumnBytes, &count)) {
    return false;
  }
  source_kind = kind;
  paging = paging_value;
  for (size_t i = 0; i < count; ++i) {
    columns.emplace_back();
    if (!columns.back().Load(in)) return false;
  }
  if (!in.ReadCount(kMinStoredColumnBytes, &count)) return false;
  for (size_t i = 0; i < count; ++i) {
    display.emplace_back();
    if (!display.back().Load(in)) return false;
  }
  if (!in.ReadInt(&white)) return false;
  white_background = white != 0;
  return true;
}

void SetOutputColumnSelected(std::vector<FWO_selcol>& display, const WizardColumn& column,
                             bool selected, bool query_fields) {
  SetColumnSelected(display, column, selected, [&] { return FWO_selcol(column, query_fields); });
}

void DropDisplayedWithoutColumn(std::vector<FWO_selcol>& display,
                                const std::vector<WizardColumn>& columns) {
  DropRecordsWithoutColumn(display, columns);
}

}  // namespace dv
