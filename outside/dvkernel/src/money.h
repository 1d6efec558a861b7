// The kernel's money value: a signed 48-bit count of hundredths in six bytes (unsigned
// 16-bit low word, then signed 32-bit high part, little-endian). The NONE is the lowest
// 48-bit number (low 0, high 0x80000000) and stands for no amount.
#pragma once

#include <cstdint>

#include "dv_api.h"

namespace dv::kernel {

constexpr int kMoneyScale = 100;  // hundredths
constexpr int64_t kMoneyNone = -(int64_t{1} << 47);
constexpr int64_t kMoneyMax = (int64_t{1} << 47) - 1;
constexpr int64_t kMoneyMin = kMoneyNone + 1;

inline int64_t MoneyUnits(const DvMoney& money) {
  uint32_t low = uint32_t{money.bytes[0]} | uint32_t{money.bytes[1]} << 8;
  uint32_t high = uint32_t{money.bytes[2]} | uint32_t{money.bytes[3]} << 8 |
                  uint32_t{money.bytes[4]} << 16 | uint32_t{money.bytes[5]} << 24;
  return int64_t{static_cast<int32_t>(high)} * 65536 + low;
}

inline DvMoney MoneyFromUnits(int64_t units) {
  DvMoney money;
  uint64_t bits = static_cast<uint64_t>(units);
  for (int i = 0; i < 6; ++i) money.bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  return money;
}

}  // namespace dv::kernel
