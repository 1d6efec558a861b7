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

}  // namespace dv
