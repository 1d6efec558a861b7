// SQLStatementComponent: an SQL statement of the connector: its result name, its text (the
// "+" lines), the record range and the two attributes of the read-back after an INSERT; and
// the services that run it against the database to learn its result columns.
#pragma once

#include "designer/connector_component.h"

namespace dv {

class SQLStatementComponent : public ConnectorComponent {
 public:
  SQLStatementComponent() = default;
  ComponentKind Kind() const override { return ComponentKind::kSqlStatement; }

  // The header line ("SQLStatement:", "SQLStatement: name", "name[start]",
  // "name[start+count]" or "name(`date`,`time`)"), then "+ " and each line of the text, every
  // line break (CR LF, lone CR or lone LF) written as CR LF.
  bool WriteText(ProcessHeapText* out) const override;
  const char* Caption() const override { return "SQLStatement"; }
  // The result name; without one, the text's first line from its first non-blank character
  // (at most 240 bytes in the list box); without text "<prázdný>".
  std::string ListContent(bool list_box) const override;
  void RenameVariable(std::string_view old_name, std::string_view new_name) override;
  void RemoveVariable(std::string_view name, int flag) override;
  ConnectorComponent* Clone() const override;

  // The text, after leading white space, begins with SELECT (any case).
  bool IsSelectStatement() const;

  // True only when the component has a text and both attribute names, and the text is
  // "INSERT INTO" (any case, white space between and around) followed by a table name: an
  // identifier or a backquoted name. The table name goes to *table when given.
  bool GetInsertTable(std::string* table) const;
  // The same test of the text alone, whatever the attributes: the statement's properties
  // dialog offers the read-back for every INSERT INTO a table.
  bool IsInsertIntoTable(std::string* table) const;

  // The executable text that shows the result columns: "SELECT * FROM `table`" for an
  // INSERT INTO, else the text with every variable reference replaced by the connector's
  // sample value of that name. Missing sample values are asked for (the sample values
  // dialog); the values typed there go back to the connector. Null when the user cancels.
  OptionalText GetTestSql(void* owner, Connector& connector) const;

  // The result column names as a double-NUL list on the process heap; null for a statement
  // that is neither a SELECT nor an INSERT INTO, or when the database fails.
  char* GetResultColumns(Connector& connector, void* owner) const;

  // The translator type of a result column (9 when it cannot be learnt).
  int GetColumnType(void* owner, Connector& connector, const char* column) const;

  OptionalText result_name;
  OptionalText text;
  OptionalText range_start;
  OptionalText range_count;
  OptionalText date_attribute;
  OptionalText time_attribute;
};

}  // namespace dv
