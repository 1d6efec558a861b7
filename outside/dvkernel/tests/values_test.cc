// Dates, times, timestamps and money through the exported operations: making values,
// taking them apart, the NONE values, and order as the values they stand for.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dvkernel.h"

namespace {

uint32_t Unsigned(int32_t value) {
  return static_cast<uint32_t>(value);
}

// Money compared the way its users compare it: signed high parts, then unsigned low words.
int CompareMoney(const DvMoney& a, const DvMoney& b) {
  int32_t high_a, high_b;
  std::memcpy(&high_a, a.bytes + 2, 4);
  std::memcpy(&high_b, b.bytes + 2, 4);
  if (high_a != high_b) return high_a < high_b ? -1 : 1;
  uint16_t low_a = a.bytes[0] | a.bytes[1] << 8;
  uint16_t low_b = b.bytes[0] | b.bytes[1] << 8;
  return low_a == low_b ? 0 : (low_a < low_b ? -1 : 1);
}

TEST(KernelValues, DatesAndTheirParts) {
  DvDate date = DateMake(27, 12, 1995);
  EXPECT_EQ(date, 26 + 31 * 11 + 372 * 1995);
  EXPECT_EQ(DateDayGet(date), 27);
  EXPECT_EQ(DateMonthGet(date), 12);
  EXPECT_EQ(DateYearGet(date), 1995);
  EXPECT_EQ(DateMake(31, 4, 2001), DV_NULL_DATE);
  EXPECT_EQ(DateMake(0, 1, 2001), DV_NULL_DATE);
  EXPECT_EQ(DateDayGet(DV_NULL_DATE), -1);
  EXPECT_EQ(DateYearGet(DV_NULL_DATE), -1);
}

TEST(KernelValues, TimesAndTheirParts) {
  DvTime time = TimeMake(12, 44, 59, 999);
  EXPECT_EQ(time, ((12 * 60 + 44) * 60 + 59) * 1000 + 999);
  EXPECT_EQ(TimeHourGet(time), 12);
  EXPECT_EQ(TimeMinuteGet(time), 44);
  EXPECT_EQ(TimeSecondGet(time), 59);
  EXPECT_EQ(TimeMillisecondGet(time), 999);
  EXPECT_EQ(TimeMake(24, 0, 0, 0), DV_NULL_DATE);
  EXPECT_EQ(TimeMake(0, 60, 0, 0), DV_NULL_DATE);
  EXPECT_EQ(TimeHourGet(DV_NULL_DATE), -1);
  EXPECT_EQ(TimeMillisecondGet(DV_NULL_DATE), -1);
}

TEST(KernelValues, TimestampsKeepDateAndWholeSeconds) {
  DvDate date = DateMake(27, 12, 1995);
  DvTimestamp stamp = TimestampMake(date, TimeMake(12, 45, 56, 700));
  EXPECT_EQ(TimestampDateGet(stamp), date);
  EXPECT_EQ(TimestampTimeGet(stamp), TimeMake(12, 45, 56, 0));
  // A time alone becomes a timestamp of date 0 and comes back unchanged.
  DvTimestamp time_only = TimestampMake(0, TimeMake(8, 30, 0, 0));
  EXPECT_EQ(TimestampDateGet(time_only), 0);
  EXPECT_EQ(TimestampTimeGet(time_only), TimeMake(8, 30, 0, 0));
  EXPECT_EQ(TimestampMake(DV_NULL_DATE, 0), DV_NULL_DATE);
  EXPECT_EQ(TimestampMake(date, DV_NULL_DATE), DV_NULL_DATE);
  EXPECT_EQ(TimestampDateGet(DV_NULL_DATE), DV_NULL_DATE);
  EXPECT_EQ(TimestampTimeGet(DV_NULL_DATE), DV_NULL_DATE);
}

TEST(KernelValues, TheClockGivesTodayAndNow) {
  EXPECT_GE(DateYearGet(TodayGet()), 2024);
  DvTime now = NowGet();
  EXPECT_GE(now, 0);
  EXPECT_LT(now, 86400000);
}

TEST(KernelValues, DatesTimesAndTimestampsOrderAsTheirMoments) {
  std::vector<DvDate> dates = {DateMake(1, 1, 0),     DateMake(31, 12, 1899), DateMake(1, 1, 1900),
                               DateMake(28, 2, 2000), DateMake(29, 2, 2000),  DateMake(1, 3, 2000),
                               DateMake(31, 12, 9999)};
  for (size_t i = 1; i < dates.size(); ++i) EXPECT_LT(Unsigned(dates[i - 1]), Unsigned(dates[i]));
  std::vector<DvTime> times = {TimeMake(0, 0, 0, 0), TimeMake(0, 0, 0, 1), TimeMake(9, 59, 59, 999),
                               TimeMake(10, 0, 0, 0), TimeMake(23, 59, 59, 999)};
  for (size_t i = 1; i < times.size(); ++i) EXPECT_LT(Unsigned(times[i - 1]), Unsigned(times[i]));
  std::vector<DvTimestamp> stamps = {TimestampMake(0, TimeMake(23, 0, 0, 0)),
                                     TimestampMake(DateMake(1, 1, 1970), 0),
                                     TimestampMake(DateMake(31, 12, 1999), TimeMake(23, 59, 59, 0)),
                                     TimestampMake(DateMake(1, 1, 2000), 0),
                                     TimestampMake(DateMake(18, 1, 2038), TimeMake(3, 14, 7, 0)),
                                     TimestampMake(DateMake(18, 1, 2038), TimeMake(3, 14, 8, 0)),
                                     TimestampMake(DateMake(18, 1, 2038), TimeMake(3, 14, 9, 0)),
                                     TimestampMake(DateMake(1, 1, 2100), 0)};
  for (size_t i = 1; i < stamps.size(); ++i) {
    EXPECT_LT(Unsigned(stamps[i - 1]), Unsigned(stamps[i])) << i;
    EXPECT_NE(stamps[i], DV_NULL_DATE);
  }
}

TEST(KernelValues, MoneyOrdersAsItsAmounts) {
  std::vector<double> amounts = {-1e12, -70000.01, -655.36, -0.01,   0,
                                 0.01,  655.35,    655.36,  70000.5, 1e12};
  std::vector<DvMoney> money(amounts.size());
  for (size_t i = 0; i < amounts.size(); ++i) ASSERT_EQ(MoneyFromReal(amounts[i], &money[i]), 0);
  for (size_t i = 1; i < money.size(); ++i) {
    EXPECT_EQ(CompareMoney(money[i - 1], money[i]), -1) << amounts[i];
  }
}

TEST(KernelValues, MoneyConversions) {
  DvMoney money;
  double real = 0;
  int32_t integer = 0;
  ASSERT_EQ(MoneyFromReal(1.005 + 1e-9, &money), 0);
  ASSERT_EQ(MoneyToReal(&money, &real), 0);
  EXPECT_DOUBLE_EQ(real, 1.01);
  ASSERT_EQ(MoneyFromReal(-7.5, &money), 0);
  ASSERT_EQ(MoneyToInteger(&money, &integer), 0);
  EXPECT_EQ(integer, -7);  // toward zero
  ASSERT_EQ(MoneyFromInteger(123456, &money), 0);
  ASSERT_EQ(MoneyToReal(&money, &real), 0);
  EXPECT_DOUBLE_EQ(real, 123456.0);
  // Outside the range, and numbers that are not finite, are refused with the NONE.
  EXPECT_NE(MoneyFromReal(2e12, &money), 0);
  EXPECT_NE(MoneyFromReal(1.0 / 0.0, &money), 0);
  ASSERT_EQ(MoneyToReal(&money, &real), 0);
  EXPECT_EQ(real, DV_NULL_REAL);
  ASSERT_EQ(MoneyFromReal(1e11, &money), 0);
  EXPECT_NE(MoneyToInteger(&money, &integer), 0);
}

TEST(KernelValues, NoneValuesConvertToNone) {
  DvMoney money;
  ASSERT_EQ(MoneyFromInteger(INT32_MIN, &money), 0);
  const uint8_t none[6] = {0, 0, 0, 0, 0, 0x80};
  EXPECT_EQ(std::memcmp(money.bytes, none, 6), 0);
  ASSERT_EQ(MoneyFromReal(DV_NULL_REAL, &money), 0);
  EXPECT_EQ(std::memcmp(money.bytes, none, 6), 0);
  double real = 0;
  int32_t integer = 0;
  ASSERT_EQ(MoneyToReal(&money, &real), 0);
  EXPECT_EQ(real, DV_NULL_REAL);
  ASSERT_EQ(MoneyToInteger(&money, &integer), 0);
  EXPECT_EQ(integer, INT32_MIN);
  uint64_t bits;
  double null_real = DV_NULL_REAL;
  std::memcpy(&bits, &null_real, 8);
  EXPECT_EQ(bits, 0xFFEE4345D8E6CB89ull);
}

}  // namespace
