// Support of the SQL evaluation tests: the scratch server and the value helpers.
#include "cgi/connector/tests/sql_test_support.h"

#include <cstdlib>

#include "cgi/values/value_kinds.h"
#include "cgi/values/values_limits.h"
#include "dvkernel.h"

namespace dv::test {

void SqlServerTest::SetUp() {
  ConnectedServerTest::SetUp();
  diag_.errors.SetKernel(&kernel_access_);
}

void SqlServerTest::TearDown() {
  answers_.DeleteAll();
  variables_.DeleteAll();
  diag_.errors.SetKernel(nullptr);
  ConnectedServerTest::TearDown();
}

void SqlServerTest::Exec(const std::string& text) {
  uint32_t result = 0;
  ASSERT_EQ(SqlExecute(connection(), text.c_str(), &result), 0) << text;
}

int SqlServerTest::CountRows(const std::string& table) {
  DvNumber cursor = DV_NO_NUMBER;
  if (CursorOpen(connection(), ("SELECT * FROM " + table).c_str(), &cursor) != 0) return -1;
  uint32_t count = 0;
  int result = RecordCountGet(connection(), cursor, &count) == 0 ? static_cast<int>(count) : -1;
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(connection(), cursor);
  return result;
}

void SqlServerTest::MakeNumbered(const std::string& table, int n) {
  Exec("CREATE TABLE " + table + " (id INTEGER, name CHAR(20))");
  Exec("START TRANSACTION");
  for (int i = 0; i < n; ++i) {
    Exec("INSERT INTO " + table + " (id, name) VALUES (" + std::to_string(i) + ", 'n" +
         std::to_string(i) + "')");
  }
  Exec("COMMIT");
}

Variable* SqlServerTest::SetTextVariable(const char* name, const std::string& text) {
  Variable* variable = variables_.FindOrAdd(nullptr, name, 0, false);
  if (variable != nullptr) {
    EXPECT_EQ(variable->value().SetString(nullptr, text.c_str(), 0, false), 1);
  }
  return variable;
}

Variable* SqlServerTest::SetIntegerVariable(const char* name, int32_t value) {
  Variable* variable = variables_.FindOrAdd(nullptr, name, 0, false);
  if (variable != nullptr) {
    variable->value().Clear();
    EXPECT_EQ(variable->value().AppendInteger(nullptr, value), 1);
  }
  return variable;
}

void AddText(SqlPieceArray* pieces, const char* text, int32_t line) {
  pieces->Add(new SqlTextPiece(line, text));
}

std::string Describe(Variable* variable) {
  if (variable == nullptr) return "null";
  TypedValue& value = variable->value();
  if (value.CountValues() == 0) return "none";
  const char* kind = GetValueKindName(value.kind());
  char* text = value.ToText(0, kDefaultFormat);
  std::string described =
      std::string(kind != nullptr ? kind : "?") + ":" + (text != nullptr ? text : "<null>");
  std::free(text);
  return described;
}

}  // namespace dv::test
