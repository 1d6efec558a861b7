// The fixture of the tests against a real server: a private DORVANE_ROOT in the test's
// scratch folder, a fresh server with the application "Shop" selected on an owner login,
// and helpers to store program objects and run SQL.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dvkernel.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace dvtest {

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void* connection() { return block_; }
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

  dv::scratch::ScratchServer scratch_;
  std::string root_;
  std::string server_;
  std::string path_;
  alignas(8) unsigned char block_[5000] = {};
};

}  // namespace dvtest
