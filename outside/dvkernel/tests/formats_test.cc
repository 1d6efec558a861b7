// The formatters and parsers: the samples of every date, time and timestamp code, the
// money and real forms, Parse after Format giving the value back for every code, the NONE
// values, and texts that every parser refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "dvkernel.h"

namespace {

std::string Date(DvDate value, int code) {
  char buffer[DV_FORMAT_BUFFER];
  EXPECT_EQ(DateFormat(value, buffer, code), 0) << code;
  return buffer;
}

std::string Time(DvTime value, int code) {
  char buffer[DV_FORMAT_BUFFER];
  EXPECT_EQ(TimeFormat(value, buffer, code), 0) << code;
  return buffer;
}

std::string Stamp(DvTimestamp value, int code) {
  char buffer[DV_FORMAT_BUFFER];
  EXPECT_EQ(TimestampFormat(value, buffer, code), 0) << code;
  return buffer;
}

std::string Real(double value, int code) {
  char buffer[DV_FORMAT_BUFFER];
  EXPECT_EQ(RealFormat(value, buffer, code), 0) << code;
  return buffer;
}

std::string Money(double amount, int decimals) {
  DvMoney money;
  EXPECT_EQ(MoneyFromReal(amount, &money), 0);
  char buffer[DV_FORMAT_BUFFER];
  EXPECT_EQ(MoneyFormat(&money, buffer, decimals), 0);
  return buffer;
}

TEST(KernelFormats, DateSamples) {
  DvDate sample = DateMake(27, 12, 1995);
  const char* expected[] = {"27.12.",           "27.12.1995",   "27.prosinec",
                            "27.prosinec 1995", "27. 12. 1995", "27. prosince 1995"};
  for (int code = 0; code < 6; ++code) EXPECT_EQ(Date(sample, code), expected[code]);
  EXPECT_EQ(Date(DateMake(5, 3, 2001), 1), "5.3.2001");
}

TEST(KernelFormats, TimeSamples) {
  DvTime sample = TimeMake(12, 44, 59, 999);
  const char* expected[] = {"12:45", "12:44:59", "12:44:59.999", "12:44:59"};
  for (int code = 0; code < 4; ++code) EXPECT_EQ(Time(sample, code), expected[code]);
  EXPECT_EQ(Time(TimeMake(9, 5, 7, 0), 3), "09:05:07");
  EXPECT_EQ(Time(TimeMake(23, 59, 45, 0), 0), "23:59");
}

TEST(KernelFormats, TimestampSamples) {
  DvTimestamp sample = TimestampMake(DateMake(27, 12, 1995), TimeMake(12, 45, 56, 0));
  const char* expected[] = {"27.prosinec 12:45:56",
                            "27.prosinec 1995 12:45:56",
                            "27. 12. 1995 12:45:56",
                            "27. prosince 1995 12:45:56",
                            "27.12. 12:45:56",
                            "27.12.1995 12:45:56",
                            "27.prosinec",
                            "27.prosinec 1995",
                            "27. 12. 1995",
                            "27. prosince 1995",
                            "27.12.",
                            "27.12.1995",
                            "27.prosinec 12:45",
                            "27.prosinec 1995 12:45",
                            "27. 12. 1995 12:45",
                            "27. prosince 1995 12:45",
                            "27.12. 12:45",
                            "27.12.1995 12:45"};
  for (int code = 0; code < 18; ++code) EXPECT_EQ(Stamp(sample, code), expected[code]) << code;
}

TEST(KernelFormats, MoneyAndRealForms) {
  EXPECT_EQ(Money(123, 0), "123,-");
  EXPECT_EQ(Money(123.45, 1), "123,5");
  EXPECT_EQ(Money(1234567.5, 2), "1 234 567,50");
  EXPECT_EQ(Money(-0.5, 2), "-0,50");
  EXPECT_EQ(Real(3.14159, -2), "3,14");
  EXPECT_EQ(Real(3.14159, 0), "3");
  EXPECT_EQ(Real(1234.5, 3), "1,23E+03");
  EXPECT_EQ(Real(1234567.125, 103), "1 234 567,125");
  EXPECT_EQ(Real(3.14159, -100), "3,-");
  EXPECT_EQ(Real(3.14159, -102), "3,14");
  EXPECT_EQ(Real(7.5, -3), "7,500");
}

// The fixed forms as printf writes them: the value rounded half away from zero to
// `decimals`, "%.*f", the point as a comma, no sign on a zero.
std::string PrintedFixed(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  double scaled = std::round(value * scale);
  if (std::fabs(scaled) < 9e15) value = scaled / scale;
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  for (char& c : out) {
    if (c == '.') c = ',';
  }
  if (out[0] == '-' && out.find_first_not_of("-0,") == std::string::npos) out.erase(0, 1);
  return out;
}

TEST(KernelFormats, FixedRealFormsAreThoseOfPrintf) {
  const double kValues[] = {0.0,      -0.0,       0.0004,      -0.0004,     0.0005,
                            -0.0005,  1.0005,     137.13,      -137.13,     2.675,
                            999.9995, 1e-9,       123456.789,  -98765.4321, 999999999.999,
                            1e9,      -1e9 - 0.5, 1234567.125, 0.1 + 0.2,   4503599627.3705};
  for (double value : kValues) {
    for (int decimals : {0, 1, 2, 3, 6, 9, 12}) {
      // Codes 0 to -15 are the plain fixed forms with -code decimals.
      EXPECT_EQ(Real(value, -decimals), PrintedFixed(value, decimals))
          << value << " with " << decimals << " decimals";
    }
  }
  for (int i = -20000; i <= 20000; i += 7) {
    const double value = i * 0.0137;
    EXPECT_EQ(Real(value, -3), PrintedFixed(value, 3)) << value;
  }
}

// The accounting forms (codes 101 and up) are the plain forms with a blank between groups
// of three digits before the comma.
TEST(KernelFormats, AccountingFormsGroupThePlainDigits) {
  struct Case {
    double value;
    int code;
    const char* text;
  };
  const Case kCases[] = {
      {0.0, 101, "0,0"},
      {-0.0004, 103, "0,000"},
      {-0.0005, 103, "-0,001"},
      {999.9996, 103, "1 000,000"},
      {-1234567.891, 102, "-1 234 567,89"},
      {12345.678, 109, "12 345,678000000"},
      {0.05, 101, "0,1"},
      {100000, 101, "100 000,0"},
      {-99999999.5, 101, "-99 999 999,5"},
      {123456789012.5, 101, "123 456 789 012,5"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Real(c.value, c.code), c.text) << c.value;
}

// The number forms at their edges: the extremes of each kind, carries of the rounding into
// a new digit and a new group, halves rounded away from zero, a minus only before a value
// that is not zero once rounded, the longest decimals, and the reals at the bounds of the
// exact integer form (printf writes them past it).
TEST(KernelFormats, NumberFormsAtTheirEdges) {
  struct IntegerCase {
    int64_t value;
    bool big;
    const char* text;
  };
  const IntegerCase kIntegers[] = {
      {0, false, "0"},
      {-1, false, "-1"},
      {9, false, "9"},
      {-10, false, "-10"},
      {INT32_MAX, false, "2147483647"},
      {INT32_MIN + 1, false, "-2147483647"},
      {INT32_MIN, false, ""},
      {0, true, "0"},
      {INT64_MAX, true, "9223372036854775807"},
      {INT64_MIN + 1, true, "-9223372036854775807"},
      {INT64_MIN, true, ""},
      {-1000000000000000000, true, "-1000000000000000000"},
  };
  for (const IntegerCase& c : kIntegers) {
    char buffer[DV_FORMAT_BUFFER];
    std::memset(buffer, 'x', sizeof buffer);
    if (c.big) {
      EXPECT_EQ(BigIntFormat(c.value, buffer), 0);
    } else {
      EXPECT_EQ(IntegerFormat(static_cast<int32_t>(c.value), buffer), 0);
    }
    EXPECT_STREQ(buffer, c.text) << c.value;
  }

  struct MoneyCase {
    double amount;
    int decimals;
    const char* text;
  };
  const MoneyCase kMonies[] = {
      {0, 0, "0,-"},
      {0.5, 0, "1,-"},
      {-0.5, 0, "-1,-"},
      {-0.004, 2, "0,00"},
      {-0.005, 0, "0,-"},
      {-0.005, 1, "0,0"},
      {-0.005, 2, "-0,01"},
      {-0.005, 9, "-0,010000000"},
      {999.995, 0, "1000,-"},
      {999.995, 2, "1 000,00"},
      {-123.45, 1, "-123,5"},
      {-123.45, 3, "-123,450"},
      {1407374883553.27, 0, "1407374883553,-"},
      {1407374883553.27, 1, "1407374883553,3"},
      {-1407374883553.27, 2, "-1 407 374 883 553,27"},
      {1407374883553.27, 9, "1 407 374 883 553,270000000"},
      {0.005, 99, "0,01000000000000000000000000000000000000000000000000000000000000000000"
                  "0000000000000000000000000000000"},
  };
  for (const MoneyCase& c : kMonies) {
    EXPECT_EQ(Money(c.amount, c.decimals), c.text) << c.amount << " with " << c.decimals;
  }
  char buffer[DV_FORMAT_BUFFER] = "x";
  DvMoney money;
  ASSERT_EQ(MoneyFromReal(1, &money), 0);
  EXPECT_NE(MoneyFormat(&money, buffer, 100), 0);
  EXPECT_STREQ(buffer, "");

  struct RealCase {
    double value;
    int code;
    const char* text;
  };
  const RealCase kReals[] = {
      {0.005, -2, "0,01"},
      {-0.005, -2, "-0,01"},
      {-0.005, -100, "0,-"},
      {-0.005, -102, "-0,01"},
      {2.675, -2, "2,68"},
      {2.675, -101, "2,7"},
      {99.995, -2, "100,00"},
      {-99.995, 0, "-100"},
      {-99.995, -15, "-99,995000000000005"},
      {999.9995, -102, "1 000,00"},
      {999.9995, 103, "1 000,000"},
      {999.9995, 115, "999,999500000000012"},
      {-1e-7, -3, "0,000"},
      {-1e-7, -9, "-0,000000100"},
      {1e11, -3, "100000000000,000"},
      {-1e11, -102, "-100 000 000 000,00"},
      {123456789012.345, -9, "123456789012,345001221"},
      {123456789012.345, 103, "123 456 789 012,345"},
      {1e20, -2, "100000000000000000000,00"},
      {1e20, -102, "100 000 000 000 000 000 000,00"},
  };
  for (const RealCase& c : kReals) EXPECT_EQ(Real(c.value, c.code), c.text) << c.value;
}

TEST(KernelFormats, NoneFormatsEmptyAndParsesBack) {
  char buffer[DV_FORMAT_BUFFER] = "x";
  EXPECT_EQ(DateFormat(DV_NULL_DATE, buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(TimeFormat(DV_NULL_DATE, buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(TimestampFormat(DV_NULL_DATE, buffer, 5), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(IntegerFormat(INT32_MIN, buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(RealFormat(DV_NULL_REAL, buffer, -3), 0);
  EXPECT_STREQ(buffer, "");
  DvDate date = 0;
  DvTime time = 0;
  DvTimestamp stamp = 0;
  double real = 0;
  int64_t big = 0;
  EXPECT_EQ(DateParse("  ", &date), 0);
  EXPECT_EQ(date, DV_NULL_DATE);
  EXPECT_EQ(TimeParse("", &time), 0);
  EXPECT_EQ(time, DV_NULL_DATE);
  EXPECT_EQ(TimestampParse("", &stamp), 0);
  EXPECT_EQ(stamp, DV_NULL_DATE);
  EXPECT_EQ(RealParse("", &real), 0);
  EXPECT_EQ(real, DV_NULL_REAL);
  EXPECT_EQ(BigIntParse("", &big), 0);
  EXPECT_EQ(big, INT64_MIN);
}

TEST(KernelFormats, UnknownCodesAreRefusedWithAnEmptyText) {
  char buffer[DV_FORMAT_BUFFER] = "x";
  EXPECT_NE(DateFormat(DateMake(1, 1, 2000), buffer, 6), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_NE(TimeFormat(0, buffer, 4), 0);
  EXPECT_NE(TimestampFormat(0, buffer, 18), 0);
  EXPECT_NE(DateFormat(DateMake(1, 1, 2000), buffer, 100), 0);
}

// Every code: a value the code can show whole comes back from its text.
TEST(KernelFormats, ParseAfterFormatGivesTheValueBackForEveryCode) {
  int this_year = DateYearGet(TodayGet());
  for (int code = 0; code < 6; ++code) {
    bool has_year = code != 0 && code != 2;
    DvDate value = DateMake(9, 3, has_year ? 1987 : this_year);
    DvDate parsed = 0;
    std::string text = Date(value, code);
    EXPECT_EQ(DateParse(text.c_str(), &parsed), 0) << text;
    EXPECT_EQ(parsed, value) << "date code " << code << ": " << text;
  }
  for (int code = 0; code < 4; ++code) {
    DvTime value = code == 0   ? TimeMake(7, 5, 0, 0)
                   : code == 2 ? TimeMake(7, 5, 3, 40)
                               : TimeMake(7, 5, 3, 0);
    DvTime parsed = 0;
    std::string text = Time(value, code);
    EXPECT_EQ(TimeParse(text.c_str(), &parsed), 0) << text;
    EXPECT_EQ(parsed, value) << "time code " << code << ": " << text;
  }
  for (int code = 0; code < 18; ++code) {
    int date_form = code % 6;
    bool has_year = date_form != 0 && date_form != 4;
    int time_part = code / 6;  // 0 seconds, 1 none, 2 minutes
    DvTime time = time_part == 0   ? TimeMake(18, 7, 9, 0)
                  : time_part == 2 ? TimeMake(18, 7, 0, 0)
                                   : 0;
    DvTimestamp value = TimestampMake(DateMake(30, 11, has_year ? 2004 : this_year), time);
    DvTimestamp parsed = 0;
    std::string text = Stamp(value, code);
    EXPECT_EQ(TimestampParse(text.c_str(), &parsed), 0) << text;
    EXPECT_EQ(parsed, value) << "timestamp code " << code << ": " << text;
  }
  struct RealCase {
    double value;
    int code;
  } reals[] = {{1234.5, -1}, {-1234.25, -2}, {0.125, -3},        {42, 0},
               {1230, 3},    {-0.000123, 3}, {1234567.125, 103}, {12.5, 101},
               {123, -100},  {123.5, -101},  {1234.56, -102}};
  for (const RealCase& c : reals) {
    std::string text = Real(c.value, c.code);
    double parsed = 0;
    EXPECT_EQ(RealParse(text.c_str(), &parsed), 0) << text;
    EXPECT_DOUBLE_EQ(parsed, c.value) << "real code " << c.code << ": " << text;
  }
  for (int decimals = 0; decimals <= 3; ++decimals) {
    double amount = decimals == 0 ? -98765 : -98765.4;
    std::string text = Money(amount, decimals);
    double parsed = 0;
    EXPECT_EQ(RealParse(text.c_str(), &parsed), 0) << text;
    EXPECT_DOUBLE_EQ(parsed, amount) << "money decimals " << decimals << ": " << text;
  }
  for (int64_t value : {int64_t{0}, int64_t{-1}, INT64_MAX, INT64_MIN + 1}) {
    char buffer[DV_FORMAT_BUFFER];
    ASSERT_EQ(BigIntFormat(value, buffer), 0);
    int64_t parsed = 0;
    EXPECT_EQ(BigIntParse(buffer, &parsed), 0);
    EXPECT_EQ(parsed, value);
  }
  for (int32_t value : {0, -5, INT32_MAX, INT32_MIN + 1}) {
    char buffer[DV_FORMAT_BUFFER];
    ASSERT_EQ(IntegerFormat(value, buffer), 0);
    int64_t parsed = 0;
    EXPECT_EQ(BigIntParse(buffer, &parsed), 0);
    EXPECT_EQ(parsed, value);
  }
}

TEST(KernelFormats, ParsersAcceptTheLexersForms) {
  DvDate date = 0;
  EXPECT_EQ(DateParse("27. 12. 1995", &date), 0);
  EXPECT_EQ(date, DateMake(27, 12, 1995));
  EXPECT_EQ(DateParse("1995-12-27", &date), 0);
  EXPECT_EQ(date, DateMake(27, 12, 1995));
  EXPECT_EQ(DateParse("27.PROSINEC 1995", &date), 0);
  EXPECT_EQ(date, DateMake(27, 12, 1995));
  DvTime time = 0;
  EXPECT_EQ(TimeParse("12:30:059", &time), 0);
  EXPECT_EQ(time, TimeMake(12, 30, 59, 0));
  EXPECT_EQ(TimeParse("8:05:01.5", &time), 0);
  EXPECT_EQ(time, TimeMake(8, 5, 1, 500));
  double real = 0;
  EXPECT_EQ(RealParse("1,5", &real), 0);
  EXPECT_DOUBLE_EQ(real, 1.5);
  EXPECT_EQ(RealParse(" -2.25e2 ", &real), 0);
  EXPECT_DOUBLE_EQ(real, -225);
}

TEST(KernelFormats, EveryParserReportsFailure) {
  const char* dates[] = {"32.1.2000", "29.2.2001", "1.13.2000",        "abc",     "1.1.10000",
                         "1..2000",   "1.1.2000x", "27.prosinek 1995", "2000-1-", "-1.1.2000"};
  for (const char* text : dates) {
    DvDate value = 0;
    EXPECT_NE(DateParse(text, &value), 0) << text;
    EXPECT_EQ(value, DV_NULL_DATE) << text;
  }
  const char* times[] = {"24:00", "12:60", "12", "12:", "1:2:3:4", "12:00:00.1234", "a:b"};
  for (const char* text : times) {
    DvTime value = 0;
    EXPECT_NE(TimeParse(text, &value), 0) << text;
    EXPECT_EQ(value, DV_NULL_DATE) << text;
  }
  const char* stamps[] = {"1.1.1969 10:00", "1.1.2000 25:00", "1.1.2000x10:00", "10:00"};
  for (const char* text : stamps) {
    DvTimestamp value = 0;
    EXPECT_NE(TimestampParse(text, &value), 0) << text;
  }
  const char* reals[] = {"1,2,3", "1 23", "1234 567", "e5", "1e", "--1", "1,", "NaN", "inf"};
  for (const char* text : reals) {
    double value = 0;
    EXPECT_NE(RealParse(text, &value), 0) << text;
    EXPECT_EQ(value, DV_NULL_REAL) << text;
  }
  const char* bigs[] = {"9223372036854775808", "-9223372036854775808", "12a", "1.5", "++1"};
  for (const char* text : bigs) {
    int64_t value = 0;
    EXPECT_NE(BigIntParse(text, &value), 0) << text;
  }
  DvDate date;
  EXPECT_NE(DateParse(nullptr, &date), 0);
}

}  // namespace
