// OutputSettings: the answers of the data display wizard that its configuration keeps: the
// source, the paging, the listed and the displayed columns and the background.
#pragma once

#include <string>
#include <vector>

#include "wizards/data_display/fwo_selcol.h"
#include "wizards/data_entry/config_stream.h"

namespace dv {

enum SourceKind : int {
  kSourceNone = 0,
  kSourceTable = 1,
  kSourceQuery = 2,
  kSourceNewQuery = 3,  // only while the source page designs it
};

struct OutputSettings {
  std::string source_name;  // at most 31 bytes
  int source_kind = kSourceNone;
  int paging = 0;                     // see paging.h
  std::vector<WizardColumn> columns;  // every listed column of the source
  std::vector<FWO_selcol> display;    // in display order
  int white_background = 0;

  void Save(ConfigWriter& out) const;
  // Resets, then reads the layout: false on a short stream, a source kind outside 0 to 3,
  // a count that the stream cannot hold or an element that does not load.
  [[nodiscard]] bool Load(ConfigReader& in);
};

// The column check list's answer for one column: a checked column without a displayed
// column of its name and type is added at the end (with a query field when the source is a
// table); an unchecked one loses it.
void SetOutputColumnSelected(std::vector<FWO_selcol>& display, const WizardColumn& column,
                             bool selected, bool query_fields);

// After the columns of a newly chosen source are listed: every displayed column that the
// source does not have (by name and type) is dropped.
void DropDisplayedWithoutColumn(std::vector<FWO_selcol>& display,
                                const std::vector<WizardColumn>& columns);

}  // namespace dv
