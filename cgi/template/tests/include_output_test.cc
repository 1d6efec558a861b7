// IncludeOutput: what an included object wrote (status, headers, body, a body file) passed
// on to the including page.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cgi/template/include_output.h"
#include "cgi/template/page_writer.h"
#include "template_test_support.h"

namespace dv::test {
namespace {

TEST(IncludeOutput, PassesStatusHeadersBodyAndFileOn) {
  TestOutput target;
  // Text already in the target shows that PassOn appends to the page and does not replace it.
  EXPECT_EQ(target.AppendText("before|"), 1);
  PageWriter writer(target);
  IncludeOutput included;
  // No status is set anywhere in the test, so the 302 expected below follows from this header
  // alone.
  EXPECT_EQ(included.ApplyHeader("Location", "/next"), HeaderAnswer::kDone);
  EXPECT_EQ(included.AddHeader("Set-Cookie", "a=b"), HeaderAnswer::kDone);
  const char bytes[] = {'x', '\0', 'y'};
  EXPECT_EQ(included.AppendBytes(bytes, 3), 1);
  ASSERT_EQ(included.PassOn(writer), 1);
  ASSERT_EQ(writer.Flush(), 1);
  // The length is given because of the zero byte: 7 bytes of "before|" plus 3 make 10, while a
  // plain C string would end after "before|x".
  EXPECT_EQ(target.Body(), std::string("before|x\0y", 10));
  EXPECT_EQ(target.status(), 302);
  EXPECT_EQ(std::string(target.header_text()), "Location: /next\r\nSet-Cookie: a=b\r\n");
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("from a file", file);
  // Writing left the position at the end of the file; without the rewind a read from there would
  // find nothing.
  std::rewind(file);
  IncludeOutput answered;
  EXPECT_EQ(answered.SetBodyFile(file, 0, nullptr), 1);
  TestOutput page;
  PageWriter page_writer(page);
  ASSERT_EQ(answered.PassOn(page_writer), 1);
  ASSERT_EQ(page_writer.Flush(), 1);
  EXPECT_EQ(page.Body(), "from a file");
}

}  // namespace
}  // namespace dv::test
