// The view control's kernel context: one prepared connection block for the process, the
// context's settings and the kernel status.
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

}  // namespace
