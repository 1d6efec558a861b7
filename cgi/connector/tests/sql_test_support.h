// Support of the SQL evaluation tests: a server of the test's own in DV_TEST_TMPDIR with the
// owner logged in and an application selected, the diagnostics, the request variables and
// the answer list, and short ways to build statement pieces and describe values.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cgi/connector/sql_pieces.h"
#include "cgi/diag/dvkernel_access.h"
#include "cgi/values/sql_statement_result.h"
#include "cgi/values/tests/values_test_support.h"
#include "cgi/values/variable_set.h"
#include "outside/dvkernel/testing/connected_server.h"

namespace dv::test {

class SqlServerTest : public scratch::ConnectedServerTest {
 protected:
  SqlServerTest() : ConnectedServerTest("sq", "App", "sql.") {}
  void SetUp() override;
  void TearDown() override;

  // Runs `text` through the kernel; the test fails when it does not succeed.
  void Exec(const std::string& text);
  // The number of records of `table`.
  int CountRows(const std::string& table);
  // Table `t` (id INTEGER, name CHAR(20)) with records 0 ... n - 1, named "n<id>".
  void MakeNumbered(const std::string& table, int n);

  // A request variable holding a text (String below 255 bytes).
  Variable* SetTextVariable(const char* name, const std::string& text);
  Variable* SetIntegerVariable(const char* name, int32_t value);

  int error_code() const { return diag_.errors.code(); }
  std::string Lines() const { return diag_.Lines(); }

  Diagnostics diag_;
  VariableSet variables_;
  SqlResultArray answers_;

 private:
  DvKernelAccess kernel_access_;
};

// Appends a text piece to `pieces`.
void AddText(SqlPieceArray* pieces, const char* text, int32_t line = 1);

// "Kind:text" of the first value of `variable` ("none" for a variable without a value).
std::string Describe(Variable* variable);

}  // namespace dv::test
