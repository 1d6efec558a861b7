// The fixture of the SQL tests: the conformance fixture's server and owner connection, and
// helpers that run statements and render an answer as lines of text ("a|b|c"), so that a
// case states its expected records plainly.
#pragma once

#include <string>
#include <vector>

#include "conformance_fixture.h"

namespace dvtest {

// One answer as text: the column names joined by "|", then one line per record. NONE is
// the empty field; dates are YYYY-MM-DD, times HH:MM:SS.mmm, timestamps YYYY-MM-DD
// HH:MM:SS, money with two decimals and a point, Boolean TRUE or FALSE, Blob x'..'.
struct AnswerText {
  std::string header;
  std::vector<std::string> records;
};

// Renders cursor `cursor` (left open).
AnswerText RenderCursor(void* connection, DvNumber cursor);

class SqlTest : public KernelTest {
 protected:
  // Runs a text; asserts success and answers the result.
  uint32_t Exec(void* connection, const std::string& text);
  uint32_t Exec(const std::string& text) { return Exec(owner_.handle(), text); }
  // Runs a text that must fail; answers ErrorNumberGet.
  int ExecError(void* connection, const std::string& text);
  int ExecError(const std::string& text) { return ExecError(owner_.handle(), text); }
  // Runs a SELECT (through SqlExecute) and renders its answer, closing the cursor.
  AnswerText Query(void* connection, const std::string& text);
  AnswerText Query(const std::string& text) { return Query(owner_.handle(), text); }
  // The records of Query alone.
  std::vector<std::string> Records(const std::string& text) { return Query(text).records; }
  // The kernel's message of the connection's last error.
  static std::string Message(void* connection);

  // A user "__web" without a password, logged in on `block` with the fixture's application.
  void ConnectWebUser(Block& block);
};

}  // namespace dvtest
