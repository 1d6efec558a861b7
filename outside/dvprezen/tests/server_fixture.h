// The fixture of the tests against a real server: a private DORVANE_ROOT in the test's
// scratch folder, a fresh server with the application "Shop" selected on an owner login,
// and helpers to store program objects and run SQL.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dvkernel.h"
#include "outside/dvkernel/testing/connected_server.h"

namespace dvtest {

class ServerTest : public dv::scratch::ConnectedServerTest {
 protected:
  ServerTest() : ConnectedServerTest("pz", "Shop") {}
  void TearDown() override;

  // Stores `text` as the definition of the program object `name` (category 4).
  DvNumber PutProgram(const char* name, const std::string& text);
  // Runs SQL on the connection; asserts success.
  void Sql(const std::string& text);
  // The text of the single-valued first column of the first record of a SELECT on
  // a text column ("<none>" without a record).
  std::string FirstText(const std::string& select);
  // SELECT COUNT(*) of `table`.
  int CountRows(const std::string& table);
  // A file path inside the test's scratch folder, in the form the platform takes.
  std::string ScratchPath(const std::string& name) const;
};

}  // namespace dvtest
