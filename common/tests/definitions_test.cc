// Tests of the shared definitions: the names of the value kinds and WWW object kinds, the
// kind bits of the object flags, and the 48-bit money value.
#include <gtest/gtest.h>

#include <cstring>

#include "common/kernel_values.h"
#include "common/value_kind.h"
#include "common/www_object_kind.h"

namespace dv {
namespace {

TEST(DefinitionsTest, ValueKindNames) {
  struct Case {
    int code;
    const char* name;  // null: no name
  };
  const Case cases[] = {
      {0, "unknown"}, {1, "Boolean"},    {10, "Binary"}, {16, "Autorizace"}, {20, "Text"},
      {21, "Nospec"}, {22, "Signature"}, {23, nullptr},  {44, nullptr},      {45, "TinyInt"},
      {46, "BigInt"}, {47, nullptr},     {255, nullptr},
  };
  for (const Case& c : cases) {
    const char* name = ValueKindName(static_cast<ValueKind>(c.code));
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << c.code;
    } else {
      EXPECT_STREQ(name, c.name) << c.code;
    }
  }
  for (const char* name : kValueKindNames) EXPECT_LT(std::strlen(name), 32u) << name;
  EXPECT_EQ(ValueKind::kBlob, ValueKind::kNospec);
}

TEST(DefinitionsTest, WwwObjectKindFromTheLowThreeBits) {
  struct Case {
    uint32_t flags;
    WwwObjectKind kind;
  };
  const Case cases[] = {
      {0, WwwObjectKind::kTemplate},
      {1, WwwObjectKind::kConnector},
      {2, WwwObjectKind::kSelector},
      {3, WwwObjectKind::kUnknown},
      {7, WwwObjectKind::kUnknown},
      {0x10 | 1, WwwObjectKind::kConnector},
      {0xFFFFFFF8u, WwwObjectKind::kTemplate},
      {0xFFFFFFFAu, WwwObjectKind::kSelector},
  };
  for (const Case& c : cases) EXPECT_EQ(WwwObjectKindFromFlags(c.flags), c.kind) << c.flags;

  EXPECT_EQ(WithWwwObjectKind(0xF0 | 7, WwwObjectKind::kSelector), 0xF0u | 2);
  EXPECT_EQ(WithWwwObjectKind(0xF1, WwwObjectKind::kUnknown), 0xF1u);
  EXPECT_STREQ(WwwObjectKindName(WwwObjectKind::kTemplate), "template");
  EXPECT_STREQ(WwwObjectKindName(WwwObjectKind::kConnector), "connector");
  EXPECT_STREQ(WwwObjectKindName(WwwObjectKind::kSelector), "selector");
  EXPECT_EQ(WwwObjectKindName(WwwObjectKind::kUnknown), nullptr);
}

TEST(DefinitionsTest, MoneyIsASigned48BitNumber) {
  const int64_t values[] = {
      0, 1, -1, 12345678901, -12345678901, (int64_t{1} << 47) - 1, kNullMoneyRaw};
  for (int64_t value : values) EXPECT_EQ(MoneyToRaw(MoneyFromRaw(value)), value) << value;

  // The null value: low word 0, high part 0x80000000.
  const KernelMoney null_money = {{0x00, 0x00, 0x00, 0x00, 0x00, 0x80}};
  EXPECT_TRUE(IsNullMoney(null_money));
  EXPECT_FALSE(IsNullMoney(MoneyFromRaw(0)));
  // 1 in the low word, -1 in the high part.
  const KernelMoney mixed = {{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}};
  EXPECT_EQ(MoneyToRaw(mixed), -65535);
}

}  // namespace
}  // namespace dv
