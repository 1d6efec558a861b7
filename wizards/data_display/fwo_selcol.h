// FWO_selcol: a displayed column of a listing: its column, its display format and whether
// the listing offers a query field for it.
#pragma once

#include <cstdint>
#include <string>

#include "wizards/data_entry/config_stream.h"
#include "wizards/data_entry/wizard_column.h"

namespace dv {

enum QueryField : int {
  kQueryFieldNone = -1,  // the column cannot have one (a query source, a Boolean column)
  kQueryFieldOff = 0,
  kQueryFieldOn = 1,
};

class FWO_selcol : public WizardColumn {
 public:
  static constexpr int32_t kVersion = 1;

  FWO_selcol() = default;
  // A column of a table (`query_fields` true) or of a query; the type's default format.
  FWO_selcol(const WizardColumn& column, bool query_fields);

  // Format 0; the query field off unless the column cannot have one.
  void Clear();
  void Save(ConfigWriter& out) const;
  // Clears the column, then reads its layout: false on a short stream, a newer version or
  // a query field other than -1, 0 and 1.
  [[nodiscard]] bool Load(ConfigReader& in);

  // The format column of the display list.
  std::string DescribeFormat() const;
  // Whether the format dialog opens for the column.
  bool HasFormatDialog() const;

  // Template writers. `variable` is the column's condition variable (see listing_writer.h).
  // The value of the column in a detail row; texts are HTML-escaped before their mode.
  void WriteCitation(std::string& out) const;
  // The WHERE condition that the query field's variable, when not empty, narrows to.
  void WriteWhereCondition(std::string& out, const std::string& variable) const;

  int format = 0;
  int query_field = kQueryFieldOff;
};

}  // namespace dv
