// The fixture of the conformance suite: a private DORVANE_ROOT, a freshly created server
// registered under a name of its own, and connection blocks as the deliverables hold them.
// Helpers spawn a second process (dvkernel_lock_helper) for the cross-process lock tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dvkernel.h"
#include "outside/dvkernel/testing/connected_server.h"

namespace dvtest {

// A connection block of the size the deliverables embed.
using Block = dv::scratch::ConnectionBlock;

class KernelTest : public dv::scratch::ConnectedServerTest {
 protected:
  KernelTest() : ConnectedServerTest("kt", "App") {}

  // Prepares and connects `block` to the fixture's server; asserts success.
  void Connect(Block& block);
  // Connects, logs in as the owner and selects the fixture's application.
  void ConnectAsOwner(Block& block);
  // Creates the application `name` (and selects it) on a logged-in connection.
  DvNumber CreateApplication(Block& block, const char* name);
  // Creates an object and stores `text` behind a fresh header as its definition.
  DvNumber PutWwwObject(Block& block, const char* name, const std::string& text);

  Block& owner_ = block_;  // logged in as owner, application "App" selected
};

using dv::scratch::NativePath;

// A second process that runs dvkernel_lock_helper with `arguments`; it prints one line
// when it has done its work and then waits to be killed.
class HelperProcess {
 public:
  explicit HelperProcess(const std::string& arguments);
  // Runs helper program `program` (beside the test program) instead.
  HelperProcess(const char* program, const std::string& arguments);
  ~HelperProcess();  // kills the process when it still runs
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;

  // The first line the helper printed ("" when it printed nothing and ended).
  std::string ReadLine();
  // Kills the helper and waits for its end.
  void Kill();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace dvtest
