// InputSettings: the answers of the data entry wizard that its configuration keeps: the
// table, its listed columns, the form's fields, the look of the form and what the page
// after an insert shows.
#pragma once

#include <string>
#include <vector>

#include "wizards/data_entry/config_stream.h"
#include "wizards/data_entry/form_fields.h"
#include "wizards/data_entry/wizard_column.h"

namespace dv {

struct InputSettings {
  std::string table_name;            // at most 31 bytes
  std::vector<WizardColumn> columns;  // every listed column, in the table's order
  FormFieldList fields;               // in form order
  int another_record = 0;             // the page after an insert repeats the form
  int layout = 0;                     // FormLayout
  std::string title;                  // empty: the default title
  int show_inserted = 0;              // the page shows the inserted record
  std::string key_column;             // at most 31 bytes
  std::string sequence_name;          // at most 31 bytes

  // Table name, the columns and the fields each as a count and the elements, the two
  // flags with the layout and title between them, key column and sequence.
  void Save(ConfigWriter& out) const;
  // Resets, then reads that layout: false on a short stream, a count that the stream cannot
  // hold, an element that does not load, or a layout other than 0 and 1.
  [[nodiscard]] bool Load(ConfigReader& in);
};

// The fewest bytes a stored column takes (version, empty name, four ints); counts of
// stored elements are checked against it.
inline constexpr size_t kMinStoredColumnBytes = 4 + 1 + 16;

}  // namespace dv
