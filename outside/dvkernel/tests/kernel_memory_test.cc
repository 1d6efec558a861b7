#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "dvkernel.h"

TEST(KernelMemory, BlocksAreZeroedAndTaggedWithTheirOwner) {
  auto* block = static_cast<unsigned char*>(KernelAlloc(64, kDvOwnerCgi));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], 0);
  EXPECT_EQ(KernelOwnerGet(block), kDvOwnerCgi);
  std::memset(block, 0xAB, 64);
  EXPECT_EQ(KernelFree(block), 0);
}

TEST(KernelMemory, DoubleAndForeignFreesAreRefused) {
  void* block = KernelAlloc(8, kDvOwnerEdit);
  ASSERT_EQ(KernelFree(block), 0);
  EXPECT_NE(KernelFree(block), 0);  // freed twice
  EXPECT_EQ(KernelOwnerGet(block), -1);

  void* foreign = std::malloc(16);
  EXPECT_NE(KernelFree(foreign), 0);  // not a kernel block: left alone
  std::free(foreign);

  EXPECT_EQ(KernelFree(nullptr), 0);
}

TEST(KernelMemory, ZeroSizeBlocksAreDistinct) {
  void* a = KernelAlloc(0, kDvOwnerOleServer);
  void* b = KernelAlloc(0, kDvOwnerOleServer);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(KernelFree(a), 0);
  EXPECT_EQ(KernelFree(b), 0);
}
