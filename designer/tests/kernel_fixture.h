// A test fixture with a real SQLite server of the kernel: a private DORVANE_ROOT, a fresh
// registered server, a connection logged in as the owner with the application "App"
// selected, and a helper that stores a WWW object the way the development environment does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dvkernel.h"
#include "outside/dvkernel/testing/connected_server.h"

namespace dvtest {

class KernelFixture : public dv::scratch::ConnectedServerTest {
 protected:
  KernelFixture() : ConnectedServerTest("ds", "App", "dvcedit.") {}

  // Creates a WWW object and stores `text` behind a fresh header (no kind bits set).
  DvNumber PutObject(const char* name, const std::string& text);
  // The stored definition of object `number`, header included.
  std::string Stored(DvNumber number);
  // The flags byte of object `number`.
  int Flags(DvNumber number);
};

}  // namespace dvtest
