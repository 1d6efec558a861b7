// The seam between the Dorvane SQL translator and the database engine: every piece of
// engine SQL that the translator and the table builder write comes from a dialect. The
// kernel has one dialect per engine (engine_sqlite.cc for SQLite); nothing outside the
// engine's files knows the engine's SQL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dv_api.h"
#include "table_definition.h"

namespace dv::kernel {

enum class TextOperator { kContains, kPrefix, kSimilar };  // .=. .= ~
enum class ClockValue { kDate, kTime, kTimestamp };        // CURRENT_DATE ...
enum class CatalogueView { kObjects, kTableColumns };      // OBJTAB, _iv_table_columns

// A column of a catalogue view as an answer reports it.
struct ViewColumn {
  const char* name;
  uint8_t kind;
  uint16_t length;
};

class SqlDialect {
 public:
  virtual ~SqlDialect() = default;

  // A quoted identifier (a column or an alias).
  virtual std::string Identifier(std::string_view name) const = 0;
  // The engine's name of user table `table`.
  virtual std::string Table(DvNumber table) const = 0;
  // The placeholder of bound value `index` (from 1).
  virtual std::string Placeholder(size_t index) const = 0;
  virtual std::string Boolean(bool value) const = 0;
  virtual std::string Clock(ClockValue value) const = 0;
  // An infix operator of the same precedence as "=".
  virtual std::string Operator(TextOperator op) const = 0;
  // The engine's function for a Dorvane function name (in upper case); false when Dorvane
  // SQL has no such function.
  virtual bool Function(std::string_view name, std::string* engine_name) const = 0;
  // The engine's type in CAST (... AS type) for a column kind.
  virtual std::string CastType(uint8_t kind) const = 0;
  virtual std::string NextValue(DvNumber sequence) const = 0;
  virtual std::string CurrentValue(DvNumber sequence) const = 0;
  // A catalogue view as a subquery in parentheses (rows of the selected application).
  virtual std::string View(CatalogueView view) const = 0;
  // The columns of a catalogue view.
  virtual std::vector<ViewColumn> ViewColumns(CatalogueView view) const = 0;

  // The statements that make the engine's table of `table` (the table, then its indexes).
  virtual std::vector<std::string> CreateTable(const TableDefinition& table) const = 0;
  // The statements that add column `column` (an index into table.columns, which already
  // holds it) to an existing engine table; empty when the engine cannot add it in place.
  virtual std::vector<std::string> AddColumn(const TableDefinition& table, size_t column) const = 0;
  // The statements that add index `index` of `table`.
  virtual std::vector<std::string> CreateIndex(const TableDefinition& table,
                                               size_t index) const = 0;
  virtual std::string DropTable(DvNumber table) const = 0;
};

}  // namespace dv::kernel
