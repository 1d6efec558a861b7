// The table designer's rules.
#include "table_design.h"

#include <cstring>

#include "common/letters.h"
#include "design_names.h"
#include "dvkernel.h"

namespace dv::viewed {
namespace {

constexpr int kTableCategory = 0;

}  // namespace

// The order matters: the designer fills its combo from this table and uses the selected row as an
// index here. The spellings go into the generated SQL as they stand.
const char* const TableDesign::kTypes[] = {"CHAR",     "INTEGER", "SMALLINT", "TINYINT",
                                           "BIGINT",   "REAL",    "MONEY",    "DATE",
                                           "TIME",     "TIMESTAMP", "BOOLEAN", "TEXT"};
const int TableDesign::kTypeCount = static_cast<int>(sizeof(kTypes) / sizeof(kTypes[0]));

// Every test comes before the push_back, so a refused column leaves the list unchanged. Names are
// compared without case: "Id" and "ID" are duplicates.
TableDesignCheck TableDesign::AddColumn(const std::string& name, const std::string& type,
                                        int length) {
  if (!IsDesignName(name)) return TableDesignCheck::kBadColumnName;
  for (const TableColumn& column : columns_) {
    if (EqualNoCase(column.name, name)) return TableDesignCheck::kDuplicateColumn;
  }
  const char* offered = nullptr;
  for (int i = 0; i < kTypeCount; ++i) {
    // Takes the table's own spelling, so "char" is stored as "CHAR" and the exact comparison below
    // works.
    if (EqualNoCase(kTypes[i], type)) offered = kTypes[i];
  }
  if (offered == nullptr) return TableDesignCheck::kUnknownType;
  bool sized = std::strcmp(offered, "CHAR") == 0;
  if (sized && (length < 1 || length > kCharLengthMax)) return TableDesignCheck::kBadLength;
  // Only CHAR keeps its length. A DATE entered with 40 is stored with 0, which CreateText reads as
  // "write no length".
  columns_.push_back(TableColumn{name, offered, sized ? length : 0});
  return TableDesignCheck::kOk;
}

void TableDesign::RemoveColumn(int index) {
  if (index >= 0 && index < static_cast<int>(columns_.size())) columns_.erase(columns_.begin() + index);
}

// Gives for example CREATE TABLE `T` (`A` CHAR(40), `B` DATE). Names are quoted without escaping,
// which holds because AddColumn and Create let no backquote through; Create must therefore check
// `name_` before calling this.
std::string TableDesign::CreateText() const {
  std::string text = "CREATE TABLE " + QuotedName(name_) + " (";
  for (size_t i = 0; i < columns_.size(); ++i) {
    const TableColumn& column = columns_[i];
    if (i > 0) text += ", ";
    text += QuotedName(column.name) + " " + column.type;
    if (column.length > 0) text += "(" + std::to_string(column.length) + ")";
  }
  return text + ")";
}

// Tests the name, then whether it is taken, then the columns; the kernel is asked to create the
// table only when all pass. The design itself isn't changed, so the user can correct it and try
// again.
TableDesignCheck TableDesign::Create(void* connection) const {
  if (!IsDesignName(name_)) return TableDesignCheck::kBadTableName;
  DvNumber existing = 0;
  // 0 means a table of this name was found; any other answer lets the creation go on.
  if (ObjectFind(connection, name_.c_str(), kTableCategory, &existing) == 0) {
    return TableDesignCheck::kTableExists;
  }
  if (columns_.empty()) return TableDesignCheck::kNoColumns;
  uint32_t result = 0;
  if (SqlExecute(connection, CreateText().c_str(), &result) != 0) {
    return TableDesignCheck::kKernelFailed;
  }
  return TableDesignCheck::kOk;
}

// kOk has no text, since the dialog closes without a message then.
const char* TableDesign::Message(TableDesignCheck check) {
  switch (check) {
    case TableDesignCheck::kOk: return "";
    case TableDesignCheck::kBadTableName:
      return "Jméno tabulky musí mít 1 až 31 znaků, bez zpětného apostrofu a bez mezer na krajích.";
    case TableDesignCheck::kTableExists: return "Tabulka tohoto jména už existuje.";
    case TableDesignCheck::kBadColumnName:
      return "Jméno sloupce musí mít 1 až 31 znaků, bez zpětného apostrofu a bez mezer na krajích.";
    case TableDesignCheck::kDuplicateColumn: return "Sloupec tohoto jména už v tabulce je.";
    case TableDesignCheck::kUnknownType: return "Vyberte typ sloupce.";
    case TableDesignCheck::kBadLength: return "Délka sloupce typu CHAR musí být 1 až 65535.";
    case TableDesignCheck::kNoColumns: return "Tabulka musí mít alespoň jeden sloupec.";
    case TableDesignCheck::kKernelFailed: return "Tabulku se nepodařilo vytvořit.";
  }
  return "";
}

}  // namespace dv::viewed
