// WizardColumn: one column of a wizard's data source (a table's or a query's), as the
// column enumeration lists it and the wizard's configuration keeps it.
#pragma once

#include <cstdint>
#include <string>

#include "wizards/data_entry/config_stream.h"

namespace dv {

class WizardColumn {
 public:
  // The stored layout's version.
  static constexpr int32_t kVersion = 1;
  // The name field holds at most 31 bytes.
  static constexpr size_t kNameMaxBytes = 31;

  WizardColumn() = default;
  // The name is cut to kNameMaxBytes.
  WizardColumn(std::string_view name, int type, int max_length, int column_length);
  virtual ~WizardColumn() = default;
  WizardColumn(const WizardColumn&) = default;
  WizardColumn& operator=(const WizardColumn&) = default;

  // Writes version, name, type, maximum length, column length, selected.
  void Save(ConfigWriter& out) const;
  // Clears the column, then reads that layout; false on a short stream or a version above
  // kVersion (the caller reports the newer configuration).
  [[nodiscard]] bool Load(ConfigReader& in);

  // Appends "name: <%`name`%>" (a line of the page shown after an insert): the name
  // HTML-escaped, a text column's value through Str2HTMLConstStr.
  void WriteCitationLine(std::string& out) const;

  std::string name;        // in lower case
  int type = 0;            // ValueKind code
  int max_length = 0;      // what the form allows; 0: no limit
  int column_length = 0;   // the declared length, the bound of max_length; 0: none
  int selected = 0;        // checked in the wizard's column list

 protected:
  // Saves with the version of the whole object (a derived layout starts with its own).
  void SaveColumnPart(ConfigWriter& out, int32_t version) const;
  // Loads the column part; *version receives the stored version, refused above `newest`.
  [[nodiscard]] bool LoadColumnPart(ConfigReader& in, int32_t newest, int32_t* version);
};

}  // namespace dv
