// CONTENT_LENGTH: a table of announced sizes, accepted only as plain decimal numbers within
// the cap.
#include <gtest/gtest.h>

#include "cgi/front/content_length.h"

namespace dv {
namespace {

struct LengthCase {
  const char* text;
  uint32_t cap;
  int accepted;
  uint32_t length;
};

constexpr uint32_t kCap = 64u * 1024u * 1024u;

const LengthCase kCases[] = {
    {"0", kCap, 1, 0},
    {"17", kCap, 1, 17},
    {"0017", kCap, 1, 17},
    {"67108864", kCap, 1, kCap},
    {"67108865", kCap, 0, 0},
    {"16", 16, 1, 16},
    {"17", 16, 0, 0},
    {"4294967295", 0xFFFFFFFEu, 0, 0},
    {"4294967294", 0xFFFFFFFEu, 1, 0xFFFFFFFEu},
    // Values that would wrap to a small buffer in 32 bits.
    {"4294967296", 0xFFFFFFFEu, 0, 0},
    {"4294967313", kCap, 0, 0},
    {"18446744073709551617", kCap, 0, 0},
    {"00000000017", kCap, 0, 0},
    // Anything but digits.
    {"", kCap, 0, 0},
    {"-1", kCap, 0, 0},
    {"+5", kCap, 0, 0},
    {" 5", kCap, 0, 0},
    {"5 ", kCap, 0, 0},
    {"5x", kCap, 0, 0},
    {"0x10", kCap, 0, 0},
    {"1e3", kCap, 0, 0},
    {"1.5", kCap, 0, 0},
};

TEST(ContentLength, OnlyPlainNumbersWithinTheCapPass) {
  for (const LengthCase& c : kCases) {
    SCOPED_TRACE(c.text);
    uint32_t length = 12345;
    EXPECT_EQ(ParseContentLength(c.text, c.cap, &length), c.accepted);
    EXPECT_EQ(length, c.length);
  }
  uint32_t length = 1;
  EXPECT_EQ(ParseContentLength(nullptr, kCap, &length), 0);
  EXPECT_EQ(length, 0u);
}

}  // namespace
}  // namespace dv
