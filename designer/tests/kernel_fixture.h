// A test fixture with a real SQLite server of the kernel: a private DORVANE_ROOT, a fresh
// registered server, a connection logged in as the owner with the application "App"
// selected, and a helper that stores a WWW object the way the development environment does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dvkernel.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace dvtest {

class KernelFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void* connection() { return block_; }
  // Creates a WWW object and stores `text` behind a fresh header (no kind bits set).
  DvNumber PutObject(const char* name, const std::string& text);
  // The stored definition of object `number`, header included.
  std::string Stored(DvNumber number);
  // The flags byte of object `number`.
  int Flags(DvNumber number);

  dv::scratch::ScratchServer scratch_;
  std::string root_;
  std::string server_;
  std::string path_;
  alignas(8) unsigned char block_[5000] = {};
};

}  // namespace dvtest
