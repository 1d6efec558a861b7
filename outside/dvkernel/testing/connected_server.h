// ConnectedServerTest: the fixture of every test that works on a real server: a scratch
// server of the test's own and one connection block, logged in as the owner with an
// application selected. Suites derive from it and add helpers of their own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dvkernel.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace dv::scratch {

// A connection block as the deliverables embed it.
struct ConnectionBlock {
  alignas(8) unsigned char bytes[DV_CONNECTION_BLOCK_SIZE] = {};
  void* handle() { return bytes; }
};

class ConnectedServerTest : public ::testing::Test {
 protected:
  // The server's name begins with `prefix`; `application` is selected (and created when
  // it does not exist); the scratch root is `folder_prefix` followed by the running test's
  // folder name.
  ConnectedServerTest(std::string prefix, std::string application, std::string folder_prefix = "");

  // Creates the server and connects the block; a failure fails the test.
  void SetUp() override;
  // Disconnects the block and removes the server.
  void TearDown() override;

  void* connection() { return block_.handle(); }

  ScratchServer scratch_;
  std::string root_;    // DORVANE_ROOT of the test
  std::string server_;  // the registered server name
  std::string path_;    // its database file
  ConnectionBlock block_;

 private:
  std::string prefix_;
  std::string application_;
  std::string folder_prefix_;
};

}  // namespace dv::scratch
