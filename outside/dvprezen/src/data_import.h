// The data import: an import description (a category 4 object) says which table and
// columns a CSV file fills; the import binds every field as a parameter and inserts all
// records in one transaction.
#pragma once

#include <string>
#include <vector>

namespace dv::prezen {

// A parsed import description (its text format is in README.md).
struct ImportDescription {
  std::string table;
  std::vector<std::string> columns;
  char separator = ',';
  bool header = false;  // the file's first record names the columns and is skipped
};

// Parses a description text. Answers true, or false with *error.
[[nodiscard]] bool ParseImportDescription(const std::string& text, ImportDescription* description,
                                          std::string* error);

// Imports the CSV text `csv` as `description` says on `connection`. Answers true; false
// with the connection's last kernel error describing the failure (ErrorSet), after every
// record inserted by this import was rolled back.
[[nodiscard]] bool ImportCsv(void* connection, const ImportDescription& description,
                             const std::string& csv);

}  // namespace dv::prezen
