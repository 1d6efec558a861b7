// The kernel's calendar encodings: dates, times and timestamps round trip and keep the
// order of the moments they stand for; the NONE never stands for a moment.
#include <gtest/gtest.h>

#include "calendar.h"

namespace dv::kernel {
namespace {

TEST(Calendar, DatesEncodeAsDayPlus31MonthPlus372Year) {
  EXPECT_EQ(EncodeDate({27, 12, 1995}), 26 + 31 * 11 + 372 * 1995);
  EXPECT_EQ(EncodeDate({1, 1, 0}), 0);
  EXPECT_EQ(EncodeDate({29, 2, 2001}), kNone32);  // no such day
  EXPECT_EQ(EncodeDate({29, 2, 2000}), 28 + 31 + 372 * 2000);
  CivilDate date;
  ASSERT_TRUE(DecodeDate(EncodeDate({31, 12, 9999}), &date));
  EXPECT_EQ(date.day, 31);
  EXPECT_FALSE(DecodeDate(kNone32, &date));
  EXPECT_FALSE(DecodeDate(30 + 31 * 1 + 372 * 2001, &date));  // 31 February
}

TEST(Calendar, DayCountsMatchTheGregorianCalendar) {
  EXPECT_EQ(DaysFromCivil({1, 1, 1970}), 0);
  EXPECT_EQ(DaysFromCivil({1, 3, 2000}), 11017);
  for (int64_t days : {-719528, -1, 0, 59, 365, 11016, 24000, 49710}) {
    CivilDate civil = CivilFromDays(days);
    EXPECT_EQ(DaysFromCivil(civil), days);
  }
}

TEST(Calendar, TimestampsRoundTripAcrossTheEncodedRange) {
  struct Case {
    CivilDate date;
    int seconds;
  } cases[] = {
      // in time order; 18.1.2038 03:14:08 would be coded 0x80000000
      {{1, 1, 0}, 0},          {{1, 1, 0}, 86399},     {{1, 1, 1970}, 0},
      {{27, 12, 1995}, 45956}, {{18, 1, 2038}, 11647}, {{18, 1, 2038}, 11648},
      {{18, 1, 2038}, 11649},  {{6, 2, 2106}, 23294},
  };
  uint32_t previous = 0;
  for (const Case& c : cases) {
    DvTimestamp stamp = EncodeTimestamp(EncodeDate(c.date), c.seconds * 1000);
    ASSERT_NE(stamp, kNone32) << c.date.year;
    DvDate date;
    DvTime time;
    ASSERT_TRUE(DecodeTimestamp(stamp, &date, &time));
    EXPECT_EQ(date, EncodeDate(c.date));
    EXPECT_EQ(time, c.seconds * 1000);
    if (c.date.year != 0 || c.seconds != 0) {
      EXPECT_LT(previous, static_cast<uint32_t>(stamp)) << c.date.year << " " << c.seconds;
    }
    EXPECT_NE(static_cast<uint32_t>(stamp), 0x80000000u);
    previous = static_cast<uint32_t>(stamp);
  }
}

TEST(Calendar, MomentsOutsideTheRangeGiveNone) {
  EXPECT_EQ(EncodeTimestamp(EncodeDate({31, 12, 1969}), 0), kNone32);
  EXPECT_EQ(EncodeTimestamp(EncodeDate({7, 2, 2106}), 0), kNone32);
  EXPECT_EQ(EncodeTimestamp(kNone32, 0), kNone32);
  EXPECT_EQ(EncodeTimestamp(0, kNone32), kNone32);
}

}  // namespace
}  // namespace dv::kernel
