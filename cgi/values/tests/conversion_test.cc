// Tests of the conversions of TypedValue: every kind pair of ConvertInPlace and
// AssignConverted, range edges and NONE values, narrowing, negation and the Compare matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cgi/values/tests/values_test_support.h"
#include "cgi/values/typed_value.h"
#include "cgi/values/value_kinds.h"
#include "dvkernel.h"

namespace dv {
namespace {

using test::BytesOf;
using test::MoneyCount;
using test::SetMoney;
using test::SetNumber;
using test::SetText;

constexpr ValueKind kHeldKinds[] = {
    ValueKind::kBoolean,   ValueKind::kChar, ValueKind::kShort,   ValueKind::kInteger,
    ValueKind::kMoney,     ValueKind::kReal, ValueKind::kString,  ValueKind::kCSString,
    ValueKind::kCSIString, ValueKind::kDate, ValueKind::kTime,    ValueKind::kTimestamp,
    ValueKind::kText,      ValueKind::kBlob, ValueKind::kTinyInt, ValueKind::kBigInt,
};

ValueKind KindNamed(const std::string& name) {
  for (ValueKind kind : kHeldKinds) {
    if (name == GetValueKindName(kind)) return kind;
  }
  ADD_FAILURE() << "no kind " << name;
  return ValueKind::kNone;
}

// Reads "Target: Source,Source" (or with a "~" group of lossy sources) into sets.
struct PairTable {
  std::map<ValueKind, std::set<ValueKind>> exact;
  std::map<ValueKind, std::set<ValueKind>> lossy;
};

PairTable ParsePairs(const std::vector<std::string>& rows) {
  PairTable table;
  for (const std::string& row : rows) {
    std::string targets = row.substr(0, row.find(':'));
    std::string rest = row.substr(row.find(':') + 1);
    std::string exact = rest.substr(0, rest.find('~'));
    std::string lossy = rest.find('~') == std::string::npos ? "" : rest.substr(rest.find('~') + 1);
    auto names = [](const std::string& list) {
      std::vector<std::string> out;
      std::stringstream in(list);
      std::string name;
      while (std::getline(in, name, ',')) {
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty()) out.push_back(name);
      }
      return out;
    };
    for (const std::string& target : names(targets)) {
      for (const std::string& s : names(exact)) table.exact[KindNamed(target)].insert(KindNamed(s));
      for (const std::string& s : names(lossy)) table.lossy[KindNamed(target)].insert(KindNamed(s));
    }
  }
  return table;
}

bool IsText(ValueKind kind) {
  return HasTrait(kind, kTraitText);
}

// A small value (3 where it is a number) of each kind.
void SetSample(TypedValue* v, ValueKind kind) {
  switch (kind) {
    case ValueKind::kBoolean:
      SetNumber(v, kind, 1);
      break;
    case ValueKind::kChar:
      SetNumber(v, kind, 'c');
      break;
    case ValueKind::kMoney:
      SetMoney(v, 300);
      break;
    case ValueKind::kDate:
      SetNumber(v, kind, DateMake(1, 3, 2001));
      break;
    case ValueKind::kTime:
      SetNumber(v, kind, TimeMake(12, 0, 0, 0));
      break;
    case ValueKind::kTimestamp:
      SetNumber(v, kind, TimestampMake(DateMake(1, 3, 2001), TimeMake(12, 0, 0, 0)));
      break;
    case ValueKind::kString:
    case ValueKind::kCSString:
    case ValueKind::kCSIString:
    case ValueKind::kText:
    case ValueKind::kBlob:
      SetText(v, kind, "s");
      break;
    default:
      SetNumber(v, kind, 3);
      break;
  }
}

// ---- ConvertInPlace ----

TEST(ConvertInPlace, EveryKindPairWithAValueAndWithNone) {
  // The source kinds each target accepts in place (besides its own kind).
  PairTable accepted = ParsePairs({
      "Short: Boolean, TinyInt, Integer, BigInt",
      "Integer: Boolean, TinyInt, Short, BigInt",
      "Money: Boolean, TinyInt, Short, Integer, BigInt, Real",
      "Real: Boolean, TinyInt, Short, Integer, BigInt, Money",
      "String, CSString, CSIString, Text: Char, String, CSString, CSIString, Text",
      "Blob: Char, String, CSString, CSIString, Text",
      "TinyInt: Boolean, Short, Integer, BigInt",
      "BigInt: Boolean, TinyInt, Short, Integer",
  });
  for (ValueKind target : kHeldKinds) {
    for (ValueKind source : kHeldKinds) {
      bool ok = source == target || accepted.exact[target].count(source) > 0;
      // Texts stay as they are, kind included; everything else takes the target kind.
      ValueKind result = (IsText(source) && IsText(target)) ? source : target;
      for (bool none : {false, true}) {
        TypedValue v;
        SetSample(&v, source);
        if (none) v.SetNull(source);
        std::string label = std::string(GetValueKindName(source)) + " -> " +
                            GetValueKindName(target) + (none ? " (NONE)" : "");
        ASSERT_EQ(v.ConvertInPlace(target), ok ? 1 : 0) << label;
        EXPECT_EQ(v.kind(), ok ? result : source) << label;
        EXPECT_EQ(v.IsNull(), none) << label;
        if (ok && !none && HasTrait(result, kTraitNumeric)) {
          double expected = source == ValueKind::kBoolean ? 1 : 3;
          TypedValue real;
          real.SetNull(ValueKind::kReal);
          ASSERT_EQ(real.AssignConverted(v, false), 1) << label;
          EXPECT_DOUBLE_EQ(real.GetReal(), expected) << label;
        }
      }
    }
  }
}

TEST(ConvertInPlace, RangeEdgesLeaveOutTheNonePatterns) {
  struct Case {
    ValueKind source;
    int64_t value;
    ValueKind target;
    bool ok;
  };
  const Case cases[] = {
      {ValueKind::kInteger, 40000, ValueKind::kShort, false},
      {ValueKind::kInteger, 32767, ValueKind::kShort, true},
      {ValueKind::kInteger, -32767, ValueKind::kShort, true},
      {ValueKind::kInteger, -32768, ValueKind::kShort, false},  // the Short NONE
      {ValueKind::kInteger, 100, ValueKind::kTinyInt, true},
      {ValueKind::kInteger, 127, ValueKind::kTinyInt, true},
      {ValueKind::kInteger, 128, ValueKind::kTinyInt, false},
      {ValueKind::kShort, -127, ValueKind::kTinyInt, true},
      {ValueKind::kShort, -128, ValueKind::kTinyInt, false},  // the TinyInt NONE
      {ValueKind::kBigInt, 2147483647LL, ValueKind::kInteger, true},
      {ValueKind::kBigInt, -2147483647LL, ValueKind::kInteger, true},
      {ValueKind::kBigInt, -2147483648LL, ValueKind::kInteger, false},  // the Integer NONE
      {ValueKind::kBigInt, 2147483648LL, ValueKind::kInteger, false},
      {ValueKind::kBigInt, -2147483648LL, ValueKind::kMoney, false},
      {ValueKind::kBigInt, 2147483647LL, ValueKind::kMoney, true},
      {ValueKind::kBigInt, 5000000000LL, ValueKind::kMoney, false},
      {ValueKind::kMoney, 300, ValueKind::kInteger, false},
  };
  for (const Case& c : cases) {
    TypedValue v;
    SetNumber(&v, c.source, c.value);
    std::string label = std::to_string(c.value) + " -> " + GetValueKindName(c.target);
    ASSERT_EQ(v.ConvertInPlace(c.target), c.ok ? 1 : 0) << label;
    EXPECT_FALSE(v.IsNull()) << label;
    if (c.ok && c.target != ValueKind::kMoney) {
      EXPECT_EQ(v.GetInt64(), c.value) << label;
    }
    if (!c.ok) {
      EXPECT_EQ(v.kind(), c.source) << label;  // a failure leaves the value
    }
    if (!c.ok && c.source != ValueKind::kMoney) {
      EXPECT_EQ(v.GetInt64(), c.value) << label;
    }
  }
}

TEST(ConvertInPlace, ValuesOfTheResults) {
  TypedValue boolean;
  SetNumber(&boolean, ValueKind::kBoolean, 5);
  ASSERT_EQ(boolean.ConvertInPlace(ValueKind::kShort), 1);
  EXPECT_EQ(boolean.GetShort(), 1);  // TRUE is 1 in place

  TypedValue integer;
  SetNumber(&integer, ValueKind::kInteger, 7);
  ASSERT_EQ(integer.ConvertInPlace(ValueKind::kMoney), 1);
  EXPECT_EQ(MoneyCount(integer), 700);

  TypedValue real;
  EXPECT_EQ(real.AppendReal(nullptr, 2.5), 1);
  ASSERT_EQ(real.ConvertInPlace(ValueKind::kMoney), 1);
  EXPECT_EQ(MoneyCount(real), 250);
  TypedValue huge;
  EXPECT_EQ(huge.AppendReal(nullptr, 1e300), 1);
  EXPECT_EQ(huge.ConvertInPlace(ValueKind::kMoney), 0);  // the kernel refuses it
  EXPECT_EQ(huge.kind(), ValueKind::kReal);

  TypedValue c;
  SetNumber(&c, ValueKind::kChar, 'x');
  ASSERT_EQ(c.ConvertInPlace(ValueKind::kText), 1);
  EXPECT_EQ(BytesOf(c), "x");
  EXPECT_EQ(c.length(), 1u);
  EXPECT_EQ(c.capacity(), 1u);

  TypedValue text;
  EXPECT_EQ(text.SetString(nullptr, "ab", 0, false), 1);
  ASSERT_EQ(text.ConvertInPlace(ValueKind::kBlob), 1);
  EXPECT_EQ(text.kind(), ValueKind::kBlob);
  EXPECT_EQ(BytesOf(text), "ab");

  TypedValue big_none;
  big_none.SetNull(ValueKind::kBigInt);
  ASSERT_EQ(big_none.ConvertInPlace(ValueKind::kTinyInt), 1);
  EXPECT_TRUE(big_none.IsNull());
  EXPECT_EQ(big_none.kind(), ValueKind::kTinyInt);
}

TEST(ConvertInPlace, ChainsConvertUpToTheFirstFailureOrTargetKind) {
  TypedValue chain;
  EXPECT_EQ(chain.AppendInteger(nullptr, 1), 1);
  EXPECT_EQ(chain.AppendInteger(nullptr, 40000), 1);
  EXPECT_EQ(chain.AppendInteger(nullptr, 2), 1);
  ASSERT_EQ(chain.ConvertInPlace(ValueKind::kShort), 0);
  EXPECT_EQ(chain.kind(), ValueKind::kShort);  // converted before the failure
  EXPECT_EQ(chain.NthValue(1)->kind(), ValueKind::kInteger);
  EXPECT_EQ(chain.NthValue(1)->GetInteger(), 40000);
  EXPECT_EQ(chain.NthValue(2)->kind(), ValueKind::kInteger);

  TypedValue mixed;
  EXPECT_EQ(mixed.AppendInteger(nullptr, 1), 1);
  TypedValue* short_value = new TypedValue();
  EXPECT_EQ(short_value->AppendShort(nullptr, 2), 1);
  mixed.AppendValue(short_value);
  EXPECT_EQ(mixed.AppendInteger(nullptr, 40000), 1);
  ASSERT_EQ(mixed.ConvertInPlace(ValueKind::kShort), 1);  // stops at the Short
  EXPECT_EQ(mixed.NthValue(2)->kind(), ValueKind::kInteger);
}

// ---- NarrowInteger, Negate, RealToMoney ----

TEST(NarrowInteger, SmallestKindOutsideTheNonePatterns) {
  struct Case {
    int64_t value;
    ValueKind kind;
  };
  const Case cases[] = {
      {127, ValueKind::kTinyInt},
      {-127, ValueKind::kTinyInt},
      {128, ValueKind::kShort},
      {-128, ValueKind::kShort},
      {32767, ValueKind::kShort},
      {-32768, ValueKind::kInteger},
      {40000, ValueKind::kInteger},
      {2147483647LL, ValueKind::kInteger},
      {-2147483648LL, ValueKind::kBigInt},
      {2147483648LL, ValueKind::kBigInt},
  };
  for (const Case& c : cases) {
    TypedValue v;
    SetNumber(&v, ValueKind::kBigInt, c.value);
    v.NarrowInteger();
    EXPECT_EQ(v.kind(), c.kind) << c.value;
    EXPECT_EQ(v.GetInt64(), c.value) << c.value;
    EXPECT_FALSE(v.IsNull()) << c.value;
  }
  for (ValueKind wide : {ValueKind::kShort, ValueKind::kInteger, ValueKind::kBigInt}) {
    TypedValue none;
    none.SetNull(wide);
    none.NarrowInteger();
    EXPECT_EQ(none.kind(), ValueKind::kTinyInt);
    EXPECT_TRUE(none.IsNull()) << GetValueKindName(wide);  // the narrow NONE is written
  }
}

TEST(Negate, EachKindInItsOwnWidth) {
  TypedValue tiny;
  SetNumber(&tiny, ValueKind::kTinyInt, 5);
  ASSERT_EQ(tiny.Negate(), 1);
  EXPECT_EQ(tiny.GetTinyInt(), -5);

  TypedValue money;
  EXPECT_EQ(money.AppendMoney(nullptr, 0, 3), 1);
  ASSERT_EQ(money.Negate(), 1);
  EXPECT_EQ(money.GetMoneyLow(), 0);
  EXPECT_EQ(money.GetMoneyHigh(), -3);
  for (int64_t count : {int64_t{1}, int64_t{-1}, int64_t{65537}, int64_t{-123456789}}) {
    TypedValue m;
    SetMoney(&m, count);
    ASSERT_EQ(m.Negate(), 1);
    EXPECT_EQ(MoneyCount(m), -count);
  }

  TypedValue none;
  none.SetNull(ValueKind::kInteger);
  ASSERT_EQ(none.Negate(), 1);
  EXPECT_TRUE(none.IsNull());

  TypedValue chain;
  EXPECT_EQ(chain.AppendInteger(nullptr, 1), 1);
  TypedValue* text = new TypedValue();
  EXPECT_EQ(text->SetString(nullptr, "x", 0, false), 1);
  chain.AppendValue(text);
  EXPECT_EQ(chain.Negate(), 0);
  EXPECT_EQ(chain.GetInteger(), -1);

  TypedValue real;
  EXPECT_EQ(real.AppendReal(nullptr, 2.5), 1);
  ASSERT_EQ(real.Negate(), 1);
  EXPECT_EQ(real.GetReal(), -2.5);
}

TEST(RealToMoney, ForMoneyOperandsOnly) {
  TypedValue money;
  SetMoney(&money, 100);
  TypedValue integer;
  SetNumber(&integer, ValueKind::kInteger, 1);
  TypedValue result;
  EXPECT_EQ(result.AppendReal(nullptr, 1.5), 1);
  result.RealToMoneyForMoneyOperands(&money, &integer);
  EXPECT_EQ(result.kind(), ValueKind::kReal);
  result.RealToMoneyForMoneyOperands(&money, nullptr);
  EXPECT_EQ(result.kind(), ValueKind::kMoney);
  EXPECT_EQ(MoneyCount(result), 150);
  TypedValue huge;
  EXPECT_EQ(huge.AppendReal(nullptr, 1e300), 1);
  huge.RealToMoney();
  EXPECT_EQ(huge.kind(), ValueKind::kReal);
}

// ---- AssignConverted ----

TEST(AssignConverted, EveryKindPairWithAndWithoutLoss) {
  PairTable pairs = ParsePairs({
      "Boolean: Boolean ~ Short, Integer, TinyInt, BigInt",
      "Char: Char ~ String, CSString, CSIString, Text",
      "Short: Boolean, TinyInt, Short ~ Integer, BigInt, Money, Real",
      "Integer: Boolean, TinyInt, Short, Integer ~ BigInt, Money, Real",
      "Money: Boolean, TinyInt, Short, Integer, Money ~ Real, BigInt",
      "Real: Boolean, TinyInt, Short, Integer, BigInt, Money, Real",
      "String, CSString, CSIString, Text: Char, String, CSString, CSIString, Text",
      "Blob: Char, String, CSString, CSIString, Text, Blob",
      "Date: Date ~ Timestamp",
      "Time: Time ~ Timestamp",
      "Timestamp: Timestamp ~ Date, Time",
      "TinyInt: Boolean, TinyInt ~ Short, Integer, BigInt, Money, Real",
      "BigInt: BigInt, Integer, Short, TinyInt, Boolean ~ Money, Real",
  });
  for (ValueKind target : kHeldKinds) {
    for (ValueKind source : kHeldKinds) {
      bool exact = pairs.exact[target].count(source) > 0;
      bool lossy = exact || pairs.lossy[target].count(source) > 0;
      for (bool allow : {false, true}) {
        for (bool none : {false, true}) {
          TypedValue from;
          SetSample(&from, source);
          if (none) from.SetNull(source);
          TypedValue to;
          to.SetNull(target);
          EXPECT_EQ(to.AppendVariableValues(nullptr, to), 1);  // a chain to drop
          bool ok = allow ? lossy : exact;
          std::string label = std::string(GetValueKindName(source)) + " -> " +
                              GetValueKindName(target) + (allow ? " lossy" : "") +
                              (none ? " (NONE)" : "");
          ASSERT_EQ(to.AssignConverted(from, allow), ok ? 1 : 0) << label;
          EXPECT_EQ(to.kind(), target) << label;  // this value keeps its kind
          if (ok) {
            EXPECT_EQ(to.next(), nullptr) << label;
            EXPECT_EQ(to.IsNull(), none) << label;
          }
        }
      }
    }
  }
}

TEST(AssignConverted, ValuesAndEdges) {
  TypedValue real;
  EXPECT_EQ(real.AppendReal(nullptr, 2.9), 1);
  TypedValue to;
  to.SetNull(ValueKind::kShort);
  EXPECT_EQ(to.AssignConverted(real, false), 0);
  ASSERT_EQ(to.AssignConverted(real, true), 1);
  EXPECT_EQ(to.GetShort(), 2);
  real.Clear();
  EXPECT_EQ(real.AppendReal(nullptr, -2.9), 1);
  to.SetNull(ValueKind::kInteger);
  ASSERT_EQ(to.AssignConverted(real, true), 1);
  EXPECT_EQ(to.GetInteger(), -2);
  real.Clear();
  EXPECT_EQ(real.AppendReal(nullptr, 1e300), 1);
  to.SetNull(ValueKind::kBigInt);
  EXPECT_EQ(to.AssignConverted(real, true), 0);  // no 64-bit number

  struct LowBits {
    ValueKind source;
    int64_t value;
    ValueKind target;
    int64_t result;
  };
  const LowBits low_bits[] = {
      {ValueKind::kInteger, 0x12345, ValueKind::kShort, 0x2345},
      {ValueKind::kBigInt, (int64_t{1} << 32) + 5, ValueKind::kInteger, 5},
      {ValueKind::kBigInt, 0x1FF, ValueKind::kTinyInt, -1},
      {ValueKind::kInteger, 7, ValueKind::kBigInt, 7},
      {ValueKind::kBoolean, 5, ValueKind::kShort, 5},  // the byte as an unsigned number
      {ValueKind::kMoney, 12345, ValueKind::kInteger, 123},
      {ValueKind::kMoney, -12345, ValueKind::kBigInt, -123},
  };
  for (const LowBits& c : low_bits) {
    TypedValue from;
    SetNumber(&from, c.source, c.value);
    TypedValue target;
    target.SetNull(c.target);
    ASSERT_EQ(target.AssignConverted(from, true), 1) << c.value;
    EXPECT_EQ(target.GetInt64(), c.result) << c.value;
  }
  TypedValue boolean;
  boolean.SetNull(ValueKind::kBoolean);
  TypedValue number;
  SetNumber(&number, ValueKind::kShort, 0x0102);
  ASSERT_EQ(boolean.AssignConverted(number, true), 1);
  EXPECT_EQ(boolean.GetBoolean(), 2);

  // Dates and times.
  DvDate date = DateMake(1, 3, 2001);
  DvTime time = TimeMake(12, 30, 0, 0);
  TypedValue stamp;
  SetNumber(&stamp, ValueKind::kTimestamp, TimestampMake(date, time));
  TypedValue day;
  day.SetNull(ValueKind::kDate);
  ASSERT_EQ(day.AssignConverted(stamp, true), 1);
  EXPECT_EQ(day.GetInteger(), date);
  TypedValue clock;
  clock.SetNull(ValueKind::kTime);
  ASSERT_EQ(clock.AssignConverted(stamp, true), 1);
  EXPECT_EQ(clock.GetInteger(), time);
  TypedValue back;
  back.SetNull(ValueKind::kTimestamp);
  ASSERT_EQ(back.AssignConverted(day, true), 1);
  EXPECT_EQ(back.GetInteger(), TimestampMake(date, TimeMake(0, 0, 0, 0)));  // midnight
  TypedValue none_date;
  none_date.SetNull(ValueKind::kDate);
  ASSERT_EQ(back.AssignConverted(none_date, true), 1);
  EXPECT_TRUE(back.IsNull());

  // NONE sources give this kind's NONE.
  TypedValue none_boolean;
  none_boolean.SetNull(ValueKind::kBoolean);
  TypedValue tiny;
  tiny.SetNull(ValueKind::kTinyInt);
  SetNumber(&tiny, ValueKind::kTinyInt, 4);
  ASSERT_EQ(tiny.AssignConverted(none_boolean, false), 1);
  EXPECT_TRUE(tiny.IsNull());

  // Texts and characters.
  TypedValue text;
  EXPECT_EQ(text.SetString(nullptr, "hello", 0, false), 1);
  TypedValue c;
  c.SetNull(ValueKind::kChar);
  ASSERT_EQ(c.AssignConverted(text, true), 1);
  EXPECT_EQ(c.GetChar(), 'h');
  TypedValue zero;
  SetNumber(&zero, ValueKind::kChar, 0);
  TypedValue blob;
  blob.SetNull(ValueKind::kBlob);
  ASSERT_EQ(blob.AssignConverted(zero, false), 1);
  EXPECT_TRUE(blob.IsNull());
  TypedValue long_text;
  long_text.SetNull(ValueKind::kText);
  ASSERT_EQ(long_text.AssignConverted(text, false), 1);
  EXPECT_EQ(long_text.kind(), ValueKind::kText);
  EXPECT_EQ(BytesOf(long_text), "hello");
  ASSERT_EQ(long_text.AssignConverted(long_text, false), 1);  // itself
  EXPECT_EQ(BytesOf(long_text), "hello");
}

// ---- Compare ----

TEST(Compare, ExamplesOfTheOrder) {
  struct Case {
    ValueKind left_kind;
    int64_t left;
    ValueKind right_kind;
    int64_t right;
    int result;
  };
  const Case cases[] = {
      {ValueKind::kTinyInt, 5, ValueKind::kInteger, 7, -1},
      {ValueKind::kBigInt, 5, ValueKind::kTinyInt, 5, 0},
      {ValueKind::kBoolean, 1, ValueKind::kShort, 1, 0},
      {ValueKind::kInteger, 3, ValueKind::kMoney, 300, 0},
      {ValueKind::kReal, 3, ValueKind::kMoney, 301, -1},
      {ValueKind::kBigInt, 3, ValueKind::kReal, 3, -2},  // neither accepts the other exactly
      {ValueKind::kDate, 0x7FFFFFFF, ValueKind::kDate, static_cast<int32_t>(0x80000001u), -1},
      {ValueKind::kMoney, -1, ValueKind::kMoney, 1, -1},
      {ValueKind::kMoney, 65536, ValueKind::kMoney, 65535, 1},
      {ValueKind::kChar, -1, ValueKind::kChar, 1, -1},         // signed bytes
      {ValueKind::kBoolean, 0xFF, ValueKind::kBoolean, 1, 1},  // unsigned bytes
      {ValueKind::kDate, 1, ValueKind::kTimestamp, 1, -2},
  };
  for (const Case& c : cases) {
    TypedValue left, right;
    SetNumber(&left, c.left_kind, c.left);
    SetNumber(&right, c.right_kind, c.right);
    EXPECT_EQ(left.Compare(right), c.result) << c.left << " ? " << c.right;
  }
  TypedValue date, text;
  SetNumber(&date, ValueKind::kDate, 5);
  EXPECT_EQ(text.SetString(nullptr, "5", 0, false), 1);
  EXPECT_EQ(date.Compare(text), -2);
  TypedValue none1, none2;
  none1.SetNull(ValueKind::kInteger);
  none2.SetNull(ValueKind::kShort);
  EXPECT_EQ(none1.Compare(none2), 0);
  TypedValue five;
  SetNumber(&five, ValueKind::kShort, 5);
  EXPECT_EQ(none1.Compare(five), -1);
  EXPECT_EQ(five.Compare(none1), 1);
}

TEST(Compare, TheMatrixIsAntisymmetric) {
  std::vector<TypedValue*> values;
  auto add = [&](ValueKind kind, int64_t number, bool none) {
    TypedValue* v = new TypedValue();
    if (kind == ValueKind::kMoney) {
      SetMoney(v, number);
    } else if (HasTrait(kind, kTraitText) || kind == ValueKind::kBlob) {
      SetText(v, kind, std::to_string(number));
    } else {
      SetNumber(v, kind, number);
    }
    if (none) v->SetNull(kind);
    values.push_back(v);
  };
  for (ValueKind kind : kHeldKinds) {
    for (int64_t number : {-2, 0, 1, 3, 100}) add(kind, number, false);
    add(kind, 0, true);
  }
  TypedValue* shorter = new TypedValue();
  EXPECT_EQ(shorter->SetString(nullptr, "10", 0, false), 1);
  values.push_back(shorter);
  TypedValue* longer = new TypedValue();
  EXPECT_EQ(longer->SetString(nullptr, "100", 0, false), 1);
  EXPECT_EQ(longer->HoldInFile(), 1);  // texts in files compare as in memory
  values.push_back(longer);

  int compared = 0;
  for (TypedValue* a : values) {
    EXPECT_EQ(a->Compare(*a), 0) << GetValueKindName(a->kind());
    for (TypedValue* b : values) {
      int ab = a->Compare(*b);
      int ba = b->Compare(*a);
      bool antisymmetric = ab == -2 ? ba == -2 : ab == -ba;
      if (!antisymmetric) {
        ADD_FAILURE() << GetValueKindName(a->kind()) << " " << test::TextOf(*a) << " ? "
                      << GetValueKindName(b->kind()) << " " << test::TextOf(*b) << ": " << ab
                      << " and " << ba;
      }
      if (ab != -2) ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
  for (TypedValue* v : values) delete v;
}

}  // namespace
}  // namespace dv
