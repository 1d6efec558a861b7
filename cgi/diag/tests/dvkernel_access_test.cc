// The kernel access over dvkernel: error texts and timestamp texts land in the caller's
// buffer, terminated and cut, whatever the kernel answers.
#include "cgi/diag/dvkernel_access.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dv {
namespace {

TEST(DvKernelAccess, ErrorTextsFromTheCatalogue) {
  DvKernelAccess kernel;
  char text[256];
  kernel.ErrorTextGet(nullptr, 149, text, sizeof text);
  EXPECT_GT(std::strlen(text), 0u);
  std::memset(text, 'x', sizeof text);
  kernel.ErrorTextGet(nullptr, 149, text, 4);
  EXPECT_LE(std::strlen(text), 3u);
}

TEST(DvKernelAccess, TheCurrentTimeAsText) {
  DvKernelAccess kernel;
  DvTimestamp now = kernel.CurrentTimestamp();
  EXPECT_NE(now, DV_NULL_DATE);
  char text[64];
  kernel.TimestampFormat(now, 3, text, sizeof text);
  EXPECT_GT(std::strlen(text), 0u);
  char tiny[2] = {'x', 'x'};
  kernel.TimestampFormat(now, 3, tiny, sizeof tiny);
  EXPECT_EQ(tiny[1], '\0');
  kernel.TimestampFormat(DV_NULL_DATE, 3, text, sizeof text);
  EXPECT_STREQ(text, "");
}

}  // namespace
}  // namespace dv
