// Tests of the designer's text services: the kernel-heap StringBuilder and strings, the
// process-heap texts and name lists, and the LF to CR LF conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/test_alloc.h"
#include "designer/kernel_strings.h"
#include "designer/process_heap.h"
#include "designer/string_builder.h"
#include "designer_test_support.h"
#include "dvkernel.h"

namespace dv {
namespace {

class DesignerTextTest : public ::testing::Test {
 protected:
  void TearDown() override { FailNthAllocation(0); }
};

TEST_F(DesignerTextTest, StringBuilderGrowth) {
  StringBuilder builder;
  EXPECT_EQ(builder.capacity(), 0u);
  EXPECT_STREQ(builder.text(), "");
  EXPECT_EQ(builder.Append(std::string(300, 'a').c_str()), 300u);
  EXPECT_EQ(builder.capacity(), 512u);
  EXPECT_EQ(builder.Append("0123456789"), 310u);
  EXPECT_EQ(builder.capacity(), 512u);
  EXPECT_EQ(builder.Append(nullptr), 0u);
  FailNthAllocation(1);
  EXPECT_EQ(builder.Append(std::string(300, 'b').c_str()), 0u);  // unchanged when memory runs out
  EXPECT_EQ(builder.length(), 310u);
  builder.Clear();
  builder.AppendSqlQuoted("a\"b");
  builder.AppendInteger(-42);
  EXPECT_STREQ(builder.text(), "a\"\"b-42");
  EXPECT_EQ(KernelOwnerGet(builder.text()), kDvOwnerEdit);
  StringBuilder copy;
  ASSERT_TRUE(copy.CopyFrom(builder));
  EXPECT_STREQ(copy.text(), "a\"\"b-42");
  EXPECT_EQ(copy.capacity(), builder.capacity());
}

TEST_F(DesignerTextTest, KernelStrings) {
  const struct {
    char* (*quote)(const char*);
    const char* in;
    const char* out;
  } cases[] = {
      {DoubleQuote, "abc", "\"abc\""},
      {DoubleQuote, "\"abc\"", "\"abc\""},
      {DoubleQuote, "", "\"\""},
      {DoubleQuote, "\"", "\"\"\""},
      {SingleQuote, "\"abc\"", "'\"abc\"'"},
      {SingleQuote, "'x'", "'x'"},
  };
  for (const auto& c : cases) {
    char* quoted = c.quote(c.in);
    EXPECT_STREQ(quoted, c.out) << c.in;
    EXPECT_EQ(KernelOwnerGet(quoted), kDvOwnerEdit);
    FreeKernelBlock(quoted);
  }
  EXPECT_EQ(DoubleQuote(nullptr), nullptr);
  char* cut = KernelDupStringN("až", 2);  // "a" and half of "ž": the half is dropped
  EXPECT_STREQ(cut, "a");
  FreeKernelBlock(cut);
  char* converted = ConvertLfToCrLf("\na\nb\r\nc");
  EXPECT_STREQ(converted, "\r\na\r\nb\r\nc");
  std::free(converted);
  converted = ConvertLfToCrLf("");
  EXPECT_STREQ(converted, "");
  std::free(converted);
}

TEST_F(DesignerTextTest, ProcessHeapTextsAndLists) {
  ProcessHeapText text;
  ASSERT_TRUE(text.Append(std::string(600, 'x')));
  EXPECT_EQ(dvtest::TakeText(text.Release()), std::string(600, 'x'));
  ProcessHeapText failing;
  FailNthAllocation(1);
  EXPECT_FALSE(failing.Append("a"));
  EXPECT_TRUE(failing.failed());
  EXPECT_EQ(failing.Release(), nullptr);
  NameListBuilder empty;
  char* list = empty.Release();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::memcmp(list, "\0\0", 2), 0);
  ProcessHeapFree(list);
  NameListBuilder names;
  names.Add("a");
  names.Add("bc");
  list = names.Release();
  EXPECT_EQ(std::memcmp(list, "a\0bc\0\0", 6), 0);
  EXPECT_EQ(dvtest::TakeList(list), (std::vector<std::string>{"a", "bc"}));
}

}  // namespace
}  // namespace dv
