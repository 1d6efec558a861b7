// The stored definition header: 46 characters, recognised strictly, keeping the creation
// time of the header it is written from.
#include <gtest/gtest.h>

#include <cstring>

#include "definition_header.h"
#include "dvkernel.h"

namespace dv::kernel {
namespace {

TEST(DefinitionHeader, WrittenHeaderIsRecognisedAndHas46Characters) {
  char buffer[DV_DEFINITION_HEADER_LENGTH + 1 + 5];
  ASSERT_EQ(DefinitionHeaderWrite(buffer, nullptr), 0);
  EXPECT_EQ(std::strlen(buffer), 46u);
  std::strcat(buffer, "text");
  EXPECT_EQ(DefinitionHeaderTest(buffer, nullptr, 0), 1);
  char header[DV_DEFINITION_HEADER_LENGTH + 1];
  EXPECT_EQ(DefinitionHeaderTest(buffer, header, 0), 1);
  EXPECT_EQ(std::string(header), std::string(buffer, 46));
  EXPECT_STREQ(buffer + 46, "text");
}

TEST(DefinitionHeader, RewritingKeepsTheCreationTime) {
  std::string old = MakeDefinitionHeader("19951227124556", "19951227124556");
  char buffer[64];
  ASSERT_EQ(DefinitionHeaderWrite(buffer, old.c_str()), 0);
  EXPECT_EQ(HeaderCreated(buffer), "19951227124556");
  EXPECT_NE(std::string(buffer, 46), old);  // the change time is now
}

TEST(DefinitionHeader, TextsWithoutAHeaderAreNotTakenForOne) {
  std::string good = MakeDefinitionHeader("19951227124556", "20010301120000");
  std::string bad_digit = good;
  bad_digit[20] = 'x';
  std::string truncated = good.substr(0, 45);
  const char* cases[] = {"",
                         "<html>",
                         "[Submit]\r\nSubmitName=x",
                         bad_digit.c_str(),
                         truncated.c_str(),
                         "<!--DVH1 c=19951227124556 m=19951227124556--> "};
  for (const char* text : cases) EXPECT_EQ(DefinitionHeaderTest(text, nullptr, 0), 0) << text;
  EXPECT_EQ(DefinitionHeaderTest(nullptr, nullptr, 0), 0);
  EXPECT_EQ(DefinitionHeaderTest(good.c_str(), nullptr, 0), 1);
}

}  // namespace
}  // namespace dv::kernel
