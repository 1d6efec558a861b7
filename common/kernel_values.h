// Kernel value conventions in namespace dv: the null dates, times and timestamps, the "none"
// number, and the 6-byte money value, built on the types of outside/api/dv_api.h.
#pragma once

#include <cstdint>

#include "dv_api.h"

namespace dv {

// Dates (day + 31 * month + 372 * year, day and month from 0), times (milliseconds since
// midnight) and timestamps are 32-bit kernel values; 0x80000000 is their null value.
using KernelDate = DvDate;
using KernelTime = DvTime;
using KernelTimestamp = DvTimestamp;
inline constexpr int32_t kNullDate = DV_NULL_DATE;
inline constexpr int32_t kNullTime = DV_NULL_DATE;
inline constexpr int32_t kNullTimestamp = DV_NULL_DATE;
static_assert(kNullDate == INT32_MIN, "the kernel's null value is 0x80000000");

inline constexpr int32_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;

// Object, table, record and cursor numbers are 16-bit; 0xFFFF is "none".
using KernelNumber = DvNumber;
inline constexpr KernelNumber kNoNumber = DV_NO_NUMBER;
static_assert(kNoNumber == 0xFFFF, "the kernel's none number is 0xFFFF");

// Money: 6 bytes, an unsigned 16-bit low word and then a signed 32-bit high part (both
// little-endian), together a signed 48-bit number. Its null value has the low word 0 and the
// high part 0x80000000, the most negative 48-bit number.
using KernelMoney = DvMoney;
inline constexpr int kMoneySize = 6;
static_assert(sizeof(KernelMoney) == kMoneySize, "money is a 6-byte kernel value");
inline constexpr int64_t kNullMoneyRaw = -(int64_t{1} << 47);

// The signed 48-bit number of a money value.
constexpr int64_t MoneyToRaw(const KernelMoney& money) {
  uint64_t bits = 0;
  for (int i = kMoneySize - 1; i >= 0; --i) bits = (bits << 8) | money.bytes[i];
  // Sign-extend from bit 47.
  return static_cast<int64_t>(bits ^ (uint64_t{1} << 47)) - (int64_t{1} << 47);
}

// The money value of a signed 48-bit number (higher bits are dropped).
constexpr KernelMoney MoneyFromRaw(int64_t raw) {
  KernelMoney money{};
  auto bits = static_cast<uint64_t>(raw);
  for (int i = 0; i < kMoneySize; ++i) money.bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  return money;
}

constexpr bool IsNullMoney(const KernelMoney& money) {
  return MoneyToRaw(money) == kNullMoneyRaw;
}

}  // namespace dv
