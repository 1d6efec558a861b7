// The connected scratch server of the tests against the real kernel.
#include "outside/dvkernel/testing/connected_server.h"

#include <utility>

namespace dv::scratch {

ConnectedServerTest::ConnectedServerTest(std::string prefix, std::string application,
                                         std::string folder_prefix)
    : prefix_(std::move(prefix)),
      application_(std::move(application)),
      folder_prefix_(std::move(folder_prefix)) {}

void ConnectedServerTest::SetUp() {
  ASSERT_EQ(scratch_.Create(prefix_, folder_prefix_ + CurrentTestFolderName()), "");
  root_ = scratch_.root();
  server_ = scratch_.server();
  path_ = scratch_.path();
  ASSERT_EQ(ConnectAsOwner(connection(), server_, application_.c_str()), "");
}

void ConnectedServerTest::TearDown() {
  // A block that never connected (SetUp failed early) answers an error: nothing to end.
  (void)ServerDisconnect(connection());
  scratch_.Remove();
}

}  // namespace dv::scratch
