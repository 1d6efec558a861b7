// The copy of a text into kernel memory, with the owner tag of dvcgi.
#include "cgi/values/kernel_text.h"

#include <gtest/gtest.h>

#include "common/test_alloc.h"
#include "dvkernel.h"

namespace dv {
namespace {

class KernelTextTest : public ::testing::Test {
 protected:
  void TearDown() override { FailNthAllocation(0); }
};

TEST_F(KernelTextTest, DuplicateStringKernelUsesKernelMemoryOfDvcgi) {
  char* copy = DuplicateStringKernel("žluťoučký");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "žluťoučký");
  EXPECT_EQ(KernelOwnerGet(copy), 100);
  EXPECT_EQ(KernelFree(copy), 0);
  EXPECT_EQ(DuplicateStringKernel(nullptr), nullptr);
  FailNthAllocation(1);
  EXPECT_EQ(DuplicateStringKernel("x"), nullptr);
}

}  // namespace
}  // namespace dv
