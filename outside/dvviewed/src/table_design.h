// The table designer's rules: a new table's name and its columns (names and types), the
// CREATE TABLE text built from them and the table created through the kernel.
#pragma once

#include <string>
#include <vector>

namespace dv::viewed {

// The longest CHAR the kernel stores.
inline constexpr int kCharLengthMax = 65535;

enum class TableDesignCheck {
  kOk,
  kBadTableName,
  kTableExists,
  kBadColumnName,
  kDuplicateColumn,
  kUnknownType,
  kBadLength,
  kNoColumns,
  kKernelFailed,
};

struct TableColumn {
  std::string name;
  std::string type;  // one of TableDesign::kTypes
  int length = 0;    // CHAR only
};

class TableDesign {
 public:
  // The types offered, in the order the designer lists them; CHAR takes a length.
  static const char* const kTypes[];
  static const int kTypeCount;

  explicit TableDesign(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::vector<TableColumn>& columns() const { return columns_; }

  // Adds a column; refuses a name that is no design name or that another column has
  // (without regard to case), a type not offered, a CHAR length outside 1 to
  // kCharLengthMax. Nothing is added unless kOk.
  TableDesignCheck AddColumn(const std::string& name, const std::string& type, int length);
  void RemoveColumn(int index);

  // The CREATE TABLE text of the design.
  std::string CreateText() const;
  // Checks the name (valid, no table of that name in the application) and that there is a
  // column, then creates the table: kOk, or what failed (the database is unchanged).
  TableDesignCheck Create(void* connection) const;

  // The designer's message for a refusal.
  static const char* Message(TableDesignCheck check);

 private:
  std::string name_;
  std::vector<TableColumn> columns_;
};

}  // namespace dv::viewed
