// The lists of column-based records (form fields, displayed columns) that follow the
// column check list: a record belongs to the column of exactly its name and type.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "wizards/data_entry/wizard_column.h"

namespace dv {

inline bool IsSameColumn(const WizardColumn& a, const WizardColumn& b) {
  return a.name == b.name && a.type == b.type;
}

// A checked column without a record gets one from `make` at the end; an unchecked column
// loses its record; the others keep their place.
template <typename Record, typename Make>
void SetColumnSelected(std::vector<Record>& records, const WizardColumn& column, bool selected,
                       Make make) {
  auto found = std::find_if(records.begin(), records.end(),
                            [&](const Record& record) { return IsSameColumn(record, column); });
  if (found != records.end()) {
    if (!selected) records.erase(found);
  } else if (selected) {
    records.push_back(make());
  }
}

// Drops every record whose column `columns` does not hold.
template <typename Record>
void DropRecordsWithoutColumn(std::vector<Record>& records,
                              const std::vector<WizardColumn>& columns) {
  std::erase_if(records, [&](const Record& record) {
    return std::none_of(columns.begin(), columns.end(),
                        [&](const WizardColumn& column) { return IsSameColumn(record, column); });
  });
}

}  // namespace dv
