// The view control's kernel context: one prepared connection block for the process, the
// context's settings and the kernel status; without COM, the object server is refused.
#include <gtest/gtest.h>

#include "dvkernel.h"
#include "dvview.h"

namespace {

TEST(KernelContextTest, OnePreparedBlockAndTheStatus) {
  void* connection = GetCdp();
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(GetCdp(), connection);
  EXPECT_NE(ServerVersionGet(connection), 0u);  // prepared by ConnectionInit
  EXPECT_EQ(LoginNameGet(connection)[0], '\0');
  DvViewContext* context = GetKernelContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->mode, 0);
  EXPECT_EQ(context->table_filter, 0);
  EXPECT_EQ(GetKrnlStat(), 0);
  SetKrnlStat(6);
  EXPECT_EQ(GetKrnlStat(), 6);
  SetKrnlStat(0);
  EXPECT_EQ(GetKrnlStat(), 0);
}

#ifndef _WIN32
TEST(KernelContextTest, WithoutComTheObjectServerIsRefused) {
  DvViewServerCallbacks callbacks{nullptr};
  EXPECT_EQ(RegisterClassFactory(&callbacks), DVVIEW_ERR_NOT_SUPPORTED);
  EXPECT_EQ(UnRegisterClassFactory(), 0);  // the program's exit path runs it in every case
  EXPECT_EQ(RegisterViewServer("/usr/bin/DVOLE417"), DVVIEW_ERR_NOT_SUPPORTED);
  EXPECT_EQ(UnregisterViewServer(), 0);
}
#endif

}  // namespace
