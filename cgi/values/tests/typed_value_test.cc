// Tests of TypedValue: kind names, NONE values, setting and appending, the chain lifecycle,
// text storage in memory and in private temporary files, and the text operators.
#include "cgi/values/typed_value.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cgi/values/tests/values_test_support.h"
#include "cgi/values/value_file.h"
#include "cgi/values/value_kinds.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace dv {
namespace {

using test::BytesOf;
using test::Diagnostics;
using test::SetNumber;
using test::SetText;

bool FileExists(const char* name) {
  if (name == nullptr) return false;
  FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// ---- Kind names ----

TEST(ValueKindNames, ParseTakesTheFirstNameAPrefixBegins) {
  struct Case {
    const char* text;
    size_t length;
    ValueKind kind;
  };
  const Case cases[] = {
      {"t", 0, ValueKind::kTinyInt},
      {"te", 0, ValueKind::kText},
      {"tim", 0, ValueKind::kTime},
      {"timestamp", 0, ValueKind::kTimestamp},
      {"s", 0, ValueKind::kShort},
      {"st", 0, ValueKind::kString},
      {"c", 0, ValueKind::kChar},
      {"cs", 0, ValueKind::kCSString},
      {"csi", 0, ValueKind::kCSIString},
      {"b", 0, ValueKind::kBoolean},
      {"bi", 0, ValueKind::kBigInt},
      {"bin", 0, ValueKind::kBlob},
      {"binary", 0, ValueKind::kBlob},
      {"BLOB", 0, ValueKind::kBlob},
      {"INT", 0, ValueKind::kInteger},
      {"integers", 0, ValueKind::kNone},
      {"money", 0, ValueKind::kMoney},
      {"Real", 0, ValueKind::kReal},
      {"d", 0, ValueKind::kDate},
      {"x", 0, ValueKind::kNone},
      {"integer[10]", 7, ValueKind::kInteger},  // a length cuts the text
      {"", 0, ValueKind::kNone},                // an empty text names no kind
      {nullptr, 0, ValueKind::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseValueKind(c.text, c.length), c.kind) << (c.text ? c.text : "(null)");
  }
}

TEST(ValueKindNames, DisplayNamesOfHeldKindsOnly) {
  EXPECT_STREQ(GetValueKindName(ValueKind::kBlob), "Blob");
  EXPECT_STREQ(GetValueKindName(ValueKind::kTinyInt), "TinyInt");
  EXPECT_STREQ(GetValueKindName(ValueKind::kCSIString), "CSIString");
  EXPECT_EQ(GetValueKindName(ValueKind::kBinary), nullptr);
  EXPECT_EQ(GetValueKindName(ValueKind::kNone), nullptr);
  EXPECT_EQ(GetValueKindName(ValueKind::kSignature), nullptr);
  EXPECT_EQ(GetValueKindName(static_cast<ValueKind>(200)), nullptr);
}

// ---- NONE values ----

TEST(TypedValueNone, SetNullWritesEachKindsPattern) {
  struct Case {
    ValueKind kind;
    const char* bytes;  // the first payload bytes, in hexadecimal
  };
  const Case cases[] = {
      {ValueKind::kBoolean, "80"},
      {ValueKind::kTinyInt, "80"},
      {ValueKind::kChar, "00"},
      {ValueKind::kShort, "0080"},
      {ValueKind::kInteger, "00000080"},
      {ValueKind::kDate, "00000080"},
      {ValueKind::kTime, "00000080"},
      {ValueKind::kTimestamp, "00000080"},
      {ValueKind::kMoney, "000000000080"},
      {ValueKind::kReal, "89cbe6d84543eeff"},
      {ValueKind::kBigInt, "0000000000000080"},
  };
  for (const Case& c : cases) {
    TypedValue v;
    SetNumber(&v, c.kind, 1);
    v.SetNull(c.kind);
    EXPECT_EQ(v.kind(), c.kind);
    EXPECT_TRUE(v.IsNull()) << GetValueKindName(c.kind);
    uint32_t length = 0, size = 0;
    const unsigned char* payload = static_cast<const unsigned char*>(v.GetData(&length, &size));
    ASSERT_NE(payload, nullptr);
    std::string hex;
    char digits[3];
    for (uint32_t i = 0; i < length; ++i) {
      std::snprintf(digits, sizeof digits, "%02x", payload[i]);
      hex += digits;
    }
    EXPECT_EQ(hex, c.bytes) << GetValueKindName(c.kind);
  }
}

TEST(TypedValueNone, TextsAndBlobs) {
  TypedValue text;
  text.SetNull(ValueKind::kText);
  EXPECT_EQ(text.kind(), ValueKind::kText);
  EXPECT_TRUE(text.IsNull());
  EXPECT_EQ(text.GetTextLength(), 0);

  // An empty text in a buffer is NONE; an all-zero Blob of positive length is not.
  TypedValue empty;
  EXPECT_EQ(empty.SetString(nullptr, "", 300, false), 1);
  EXPECT_EQ(empty.kind(), ValueKind::kText);
  EXPECT_TRUE(empty.IsNull());
  TypedValue zeros;
  const char bytes[3] = {0, 0, 0};
  EXPECT_EQ(zeros.SetBlob(nullptr, bytes, 3, 3), 1);
  EXPECT_FALSE(zeros.IsNull());

  // Kind 0 and the kinds never held are always NONE, and SetNull leaves them kind 0.
  TypedValue none;
  EXPECT_TRUE(none.IsNull());
  none.SetNull(ValueKind::kBinary);
  EXPECT_EQ(none.kind(), ValueKind::kNone);
  EXPECT_TRUE(none.IsNthNull(5));
}

// ---- Setting ----

TEST(TypedValueSet, StringOrTextByCapacity) {
  Diagnostics d;
  struct Case {
    std::string text;
    uint32_t min_capacity;
    ValueKind kind;
    uint32_t capacity;
    bool none;
  };
  const Case cases[] = {
      {"", 0, ValueKind::kString, 0, true},
      {std::string(254, 'a'), 0, ValueKind::kString, 254, false},
      {std::string(255, 'a'), 0, ValueKind::kText, 255, false},
      {"", 300, ValueKind::kText, 300, true},
      {"abc", 10, ValueKind::kString, 10, false},
  };
  for (const Case& c : cases) {
    TypedValue v;
    ASSERT_EQ(v.SetString(&d.errors, c.text.c_str(), c.min_capacity, false), 1);
    EXPECT_EQ(v.kind(), c.kind) << c.text.size();
    EXPECT_EQ(v.capacity(), c.capacity);
    EXPECT_EQ(v.length(), c.text.size());
    EXPECT_EQ(v.IsNull(), c.none);
  }
  TypedValue null_text;
  ASSERT_EQ(null_text.SetString(&d.errors, nullptr, 0, false), 1);
  EXPECT_TRUE(null_text.IsNull());
  EXPECT_EQ(d.errors.code(), 0);
}

TEST(TypedValueSet, UrlDecodingCountsTheDecodedText) {
  TypedValue v;
  ASSERT_EQ(v.SetString(nullptr, "a%41+b", 0, true), 1);
  EXPECT_EQ(BytesOf(v), "aA b");
  EXPECT_EQ(v.length(), 4u);
  // A %00 stays in the stored text and is counted, so that its C text shows as cut.
  ASSERT_EQ(v.SetString(nullptr, "ab%00cd", 0, true), 1);
  EXPECT_EQ(v.length(), 5u);
  EXPECT_EQ(BytesOf(v), std::string("ab\0cd", 5));
}

TEST(TypedValueSet, StringNCopiesAtMostTheLength) {
  TypedValue v;
  ASSERT_EQ(v.SetStringN(nullptr, "abcdef", 3, 0, false), 1);
  EXPECT_EQ(BytesOf(v), "abc");
  ASSERT_EQ(v.SetStringN(nullptr, "abcdef", 0, 300, false), 1);
  EXPECT_EQ(BytesOf(v), "abcdef");
  EXPECT_EQ(v.kind(), ValueKind::kText);
  // The source may be the value's own buffer.
  ASSERT_EQ(v.SetStringN(nullptr, v.data() + 2, 2, 0, false), 1);
  EXPECT_EQ(BytesOf(v), "cd");
}

TEST(TypedValueSet, BlobKeepsItsBytesAndCapacity) {
  TypedValue v;
  const char bytes[] = {'a', 0, '\r', '\n', 'b'};
  ASSERT_EQ(v.SetBlob(nullptr, bytes, 5, 8), 1);
  EXPECT_EQ(v.kind(), ValueKind::kBlob);
  EXPECT_EQ(v.length(), 5u);
  EXPECT_EQ(v.capacity(), 8u);
  EXPECT_EQ(BytesOf(v), std::string(bytes, 5));
  ASSERT_EQ(v.SetBlob(nullptr, nullptr, 4, 6), 1);
  EXPECT_EQ(v.length(), 0u);
  EXPECT_EQ(v.capacity(), 6u);
  EXPECT_TRUE(v.IsNull());
}

// ---- Chains ----

TEST(TypedValueChain, AppendFillsTheHeadThenLinks) {
  Diagnostics d;
  TypedValue v;
  EXPECT_EQ(v.CountValues(), 0);
  ASSERT_EQ(v.AppendInteger(&d.errors, 1), 1);
  ASSERT_EQ(v.AppendInteger(&d.errors, 2), 1);
  ASSERT_EQ(v.AppendInteger(&d.errors, 3), 1);
  EXPECT_EQ(v.CountValues(), 3);
  EXPECT_EQ(v.NthValue(2)->GetInteger(), 3);
  EXPECT_EQ(v.NthValue(3), nullptr);
  EXPECT_EQ(v.AppendDateTime(&d.errors, 5, ValueKind::kInteger), 0);  // not a date kind
}

TEST(TypedValueChain, DeepCopiesAreIndependent) {
  TypedValue source;
  EXPECT_EQ(source.AppendString(nullptr, "one", 0, 0, false), 1);
  EXPECT_EQ(source.AppendString(nullptr, "two", 0, 0, false), 1);
  TypedValue copy;
  ASSERT_EQ(copy.InitCopy(source), 1);
  source.NthValue(1)->Pin()[0] = 'T';
  source.NthValue(1)->Unpin();
  EXPECT_EQ(BytesOf(*copy.NthValue(1)), "two");
  EXPECT_EQ(copy.CountValues(), 2);

  ASSERT_EQ(copy.Assign(copy), 1);  // assigning a chain to itself changes nothing
  EXPECT_EQ(copy.CountValues(), 2);

  TypedValue nth;
  ASSERT_EQ(source.CopyNthValue(&nth, 1), 1);
  EXPECT_EQ(BytesOf(nth), "Two");
  EXPECT_EQ(nth.next(), nullptr);
  EXPECT_EQ(source.CopyNthValue(&nth, 2), 0);
}

TEST(TypedValueChain, AppendVariableValuesToItself) {
  TypedValue v;
  EXPECT_EQ(v.AppendInteger(nullptr, 1), 1);
  EXPECT_EQ(v.AppendInteger(nullptr, 2), 1);
  ASSERT_EQ(v.AppendVariableValues(nullptr, v), 1);
  ASSERT_EQ(v.CountValues(), 4);
  EXPECT_EQ(v.NthValue(2)->GetInteger(), 1);
  EXPECT_EQ(v.NthValue(3)->GetInteger(), 2);
  TypedValue empty;
  ASSERT_EQ(empty.AppendVariableValues(nullptr, v), 1);
  EXPECT_EQ(empty.CountValues(), 4);
}

// ---- Reading ----

TEST(TypedValueRead, GetDataSizesAndIntegerWidening) {
  struct Case {
    ValueKind kind;
    uint32_t size;
  };
  const Case cases[] = {
      {ValueKind::kBoolean, 1}, {ValueKind::kChar, 1},    {ValueKind::kTinyInt, 1},
      {ValueKind::kShort, 2},   {ValueKind::kInteger, 4}, {ValueKind::kDate, 4},
      {ValueKind::kMoney, 6},   {ValueKind::kReal, 8},    {ValueKind::kBigInt, 8}};
  for (const Case& c : cases) {
    TypedValue v;
    SetNumber(&v, c.kind, -3);
    uint32_t length = 0, size = 100;
    EXPECT_NE(v.GetData(&length, &size), nullptr);
    EXPECT_EQ(length, c.size);
    EXPECT_EQ(size, c.size);
  }
  TypedValue tiny;
  SetNumber(&tiny, ValueKind::kTinyInt, -3);
  EXPECT_EQ(tiny.GetInt64(), -3);
  TypedValue real;
  SetNumber(&real, ValueKind::kReal, 3);
  EXPECT_EQ(real.GetInt64(), -1);

  TypedValue text;
  EXPECT_EQ(text.SetString(nullptr, "abc", 0, false), 1);
  uint32_t length = 0, size = 20;
  char* data = static_cast<char*>(text.GetData(&length, &size));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(size, 21u);
  EXPECT_EQ(text.state(), 1);
  std::strcpy(data, "kernel wrote this");
  text.RecountTextLength();
  text.Unpin();
  EXPECT_EQ(BytesOf(text), "kernel wrote this");
}

TEST(TypedValueRead, ReserveTextGrowsUnlessPinned) {
  TypedValue v;
  EXPECT_EQ(v.SetString(nullptr, "ab", 0, false), 1);
  ASSERT_EQ(v.ReserveText(50), 1);
  EXPECT_EQ(v.capacity(), 50u);
  EXPECT_EQ(BytesOf(v), "ab");
  v.Pin();
  EXPECT_EQ(v.ReserveText(80), 0);
  v.Unpin();
  TypedValue number;
  SetNumber(&number, ValueKind::kInteger, 1);
  EXPECT_EQ(number.ReserveText(5), 0);
}

// ---- Pinning ----

TEST(TypedValuePin, APinnedValueThatMustGrowFailsAndKeepsItsBuffer) {
  TypedValue v;
  EXPECT_EQ(v.SetString(nullptr, "held", 0, false), 1);
  char* first = v.Pin();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(v.Pin(100), nullptr);  // would move the buffer under the first holder
  EXPECT_EQ(v.state(), 1);
  EXPECT_STREQ(first, "held");
  EXPECT_EQ(v.Pin(2), first);  // no growth needed: a second pin
  EXPECT_EQ(v.state(), 2);
  v.Unpin();
  v.Unpin();
  v.Unpin();  // an extra Unpin does nothing
  EXPECT_EQ(v.state(), 0);
  char* grown = v.Pin(100);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(v.capacity(), 100u);
  EXPECT_STREQ(grown, "held");
  v.Unpin();
}

TEST(TypedValuePin, AppendTextToAPinnedValueThatMustGrowFails) {
  TypedValue v, more;
  EXPECT_EQ(v.SetString(nullptr, "ab", 0, false), 1);
  EXPECT_EQ(more.SetString(nullptr, "cde", 0, false), 1);
  char* pinned = v.Pin();
  EXPECT_EQ(v.AppendText(more), 0);
  EXPECT_EQ(v.AppendText(v), 0);
  EXPECT_STREQ(pinned, "ab");
  v.Unpin();
  ASSERT_EQ(v.AppendText(more), 1);
  EXPECT_EQ(BytesOf(v), "abcde");
  EXPECT_EQ(v.length(), 5u);
  EXPECT_EQ(v.capacity(), 5u);
  EXPECT_EQ(v.kind(), ValueKind::kString);
}

// ---- Temporary files ----

TEST(TypedValueFile, HoldReleasePinCycle) {
  TypedValue blob;
  const char bytes[] = {1, 0, 2, 3};
  EXPECT_EQ(blob.SetBlob(nullptr, bytes, 4, 4), 1);
  ASSERT_EQ(blob.HoldInFile(), 1);
  EXPECT_EQ(blob.state(), -2);
  const char* name = blob.FileName();
  ASSERT_NE(name, nullptr);
  std::string path = name;
  EXPECT_TRUE(FileExists(path.c_str()));
#if !defined(_WIN32)
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // private to the owner
#endif
  EXPECT_EQ(blob.Pin(), nullptr);   // an outside reader holds it
  ASSERT_EQ(blob.HoldInFile(), 1);  // already in a file: unchanged
  EXPECT_EQ(blob.state(), -2);
  ASSERT_EQ(blob.ReleaseFileHold(), 1);
  EXPECT_EQ(blob.state(), -1);  // stays in its file
  EXPECT_TRUE(FileExists(path.c_str()));
  EXPECT_EQ(BytesOf(blob), std::string(bytes, 4));

  char* data = blob.Pin();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(data, 4), std::string(bytes, 4));
  EXPECT_FALSE(FileExists(path.c_str()));  // loaded: the file is gone
  EXPECT_EQ(blob.state(), 1);              // and the pointer counts as a pin
  blob.Unpin();
  EXPECT_EQ(blob.state(), 0);
}

TEST(TypedValueFile, ReleaseOfAnUnheldFileLoadsIt) {
  TypedValue text;
  EXPECT_EQ(text.SetString(nullptr, "in a file", 0, false), 1);
  ASSERT_EQ(text.HoldInFile(), 1);
  std::string path = text.FileName();
  ASSERT_EQ(text.ReleaseFileHold(), 1);
  ASSERT_EQ(text.ReleaseFileHold(), 1);
  EXPECT_EQ(text.state(), 0);
  EXPECT_FALSE(FileExists(path.c_str()));
  EXPECT_EQ(BytesOf(text), "in a file");
}

TEST(TypedValueFile, FilesAreRemovedWhenTheValueEnds) {
  std::string held, copied;
  {
    TypedValue text;
    EXPECT_EQ(text.SetString(nullptr, "secret upload", 0, false), 1);
    ASSERT_EQ(text.HoldInFile(), 1);
    held = text.FileName();
    TypedValue copy;
    ASSERT_EQ(copy.InitCopy(text), 1);  // a copy of a value in a file is a file of its own
    EXPECT_EQ(copy.state(), -1);
    copied = copy.FileName();
    EXPECT_NE(held, copied);
    EXPECT_EQ(BytesOf(copy), "secret upload");
    EXPECT_TRUE(FileExists(copied.c_str()));
  }
  EXPECT_FALSE(FileExists(held.c_str()));
  EXPECT_FALSE(FileExists(copied.c_str()));

  TypedValue replaced;
  EXPECT_EQ(replaced.SetString(nullptr, "x", 0, false), 1);
  EXPECT_EQ(replaced.HoldInFile(), 1);
  held = replaced.FileName();
  EXPECT_EQ(replaced.SetString(nullptr, "y", 0, false), 1);  // setting a new value drops the file
  EXPECT_FALSE(FileExists(held.c_str()));
}

TEST(TypedValueFile, FailedCreationKeepsTheValueInMemory) {
  TypedValue text;
  EXPECT_EQ(text.SetString(nullptr, "stay", 0, false), 1);
  ValueFile::FailCreationForTest(true);
  EXPECT_EQ(text.HoldInFile(), 0);
  ValueFile::FailCreationForTest(false);
  EXPECT_EQ(text.state(), 0);
  EXPECT_EQ(BytesOf(text), "stay");
  // A pinned value is not moved to a file.
  text.Pin();
  EXPECT_EQ(text.HoldInFile(), 0);
  text.Unpin();
}

TEST(TypedValueFile, ReadsAndAppendsWorkOnFiles) {
  TypedValue text, tail;
  EXPECT_EQ(text.SetString(nullptr, "abcdef", 0, false), 1);
  EXPECT_EQ(tail.SetString(nullptr, "XY", 0, false), 1);
  ASSERT_EQ(text.HoldInFile(), 1);
  char buffer[8];
  EXPECT_EQ(text.ReadTextInto(buffer, 4), 4);
  EXPECT_STREQ(buffer, "abcd");
  ASSERT_EQ(text.AppendText(tail), 1);
  ASSERT_EQ(text.AppendText(text), 1);  // a file appended to itself copies its old bytes once
  EXPECT_EQ(BytesOf(text), "abcdefXYabcdefXY");
  EXPECT_EQ(text.length(), 16u);
  ASSERT_EQ(tail.HoldInFile(), 1);
  TypedValue memory;
  EXPECT_EQ(memory.SetString(nullptr, "m", 0, false), 1);
  ASSERT_EQ(memory.AppendText(tail), 1);  // from another value's file
  EXPECT_EQ(BytesOf(memory), "mXY");
  int result = 9;
  TypedValue same;
  EXPECT_EQ(same.SetString(nullptr, "abcdefXYabcdefXY", 0, false), 1);
  ASSERT_EQ(text.CompareText(same, &result, true, -1), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(text.CompareWithText("ABCDEFXYABCDEFXY", false), 0);
  EXPECT_EQ(text.TextToBigInt(), 0);
}

// ---- Text operators ----

TEST(TypedValueText, EqualityContainsAndPrefix) {
  struct Case {
    const char* left;
    const char* right;
    bool equal_no_case;
    bool contains;
    bool starts_with;
  };
  const Case cases[] = {
      {"ab", "AB", true, false, false},
      {"abc", "bc", false, true, false},
      {"abc", "ab", false, true, true},
      {"axc", "ab", false, false, false},
      {"abc", "", false, true, true},  // the other NONE
      {"", "", true, true, true},
      {"", "a", false, false, false},  // this NONE
      {"Příliš", "PŘÍLIŠ", true, false, false},
      {"ab", "abc", false, false, false},  // a text shorter than the prefix
  };
  for (const Case& c : cases) {
    TypedValue left, right;
    EXPECT_EQ(left.SetString(nullptr, c.left, 0, false), 1);
    EXPECT_EQ(right.SetString(nullptr, c.right, 0, false), 1);
    EXPECT_EQ(left.TextEqualsIgnoreCase(right), c.equal_no_case) << c.left << "/" << c.right;
    EXPECT_EQ(left.TextContains(right), c.contains) << c.left << "/" << c.right;
    EXPECT_EQ(left.TextStartsWith(right), c.starts_with) << c.left << "/" << c.right;
    EXPECT_EQ(left.state(), 0);
    EXPECT_EQ(right.state(), 0);
  }
}

TEST(TypedValueText, CompareTextAndCompareWithText) {
  struct Case {
    const char* left;
    const char* right;
    bool case_sensitive;
    int64_t max_length;
    int result;
  };
  const Case cases[] = {
      {"abc", "abd", true, -1, -1},   {"abd", "abc", true, -1, 1},
      {"abc", "abc", true, -1, 0},    {"ab", "abc", true, -1, -1},
      {"abc", "ab", true, -1, 1},     {"abX", "abY", true, 2, 0},
      {"B", "a", true, -1, -1},       {"B", "a", false, -1, 1},
      {"ŽLUŤ", "žluť", false, -1, 0}, {"\xC3", "\xC3\xA1", false, -1, 1},
      {"", "", true, -1, 0},          {"", "a", true, -1, -1},
      {"a", "", true, -1, 1},
  };
  for (const Case& c : cases) {
    TypedValue left, right;
    EXPECT_EQ(left.SetString(nullptr, c.left, 0, false), 1);
    EXPECT_EQ(right.SetString(nullptr, c.right, 0, false), 1);
    int result = 7;
    ASSERT_EQ(left.CompareText(right, &result, c.case_sensitive, c.max_length), 1);
    EXPECT_EQ(result, c.result) << c.left << "/" << c.right;
  }
  TypedValue none;
  none.SetNull(ValueKind::kString);
  EXPECT_EQ(none.CompareWithText("x", true), -1);
  EXPECT_EQ(none.CompareWithText("", true), 0);
  TypedValue text;
  EXPECT_EQ(text.SetString(nullptr, "Major", 0, false), 1);
  EXPECT_EQ(text.CompareWithText(nullptr, true), 1);
  EXPECT_EQ(text.CompareWithText("major", false), 0);
  EXPECT_EQ(text.CompareWithText("major", true), -1);
  EXPECT_EQ(text.CompareWithText("maj", false), 1);
}

TEST(TypedValueText, AppendTextToItselfAndPastTheStringLimit) {
  TypedValue v;
  EXPECT_EQ(v.SetString(nullptr, "ab", 0, false), 1);
  ASSERT_EQ(v.AppendText(v), 1);
  EXPECT_EQ(BytesOf(v), "abab");
  TypedValue chunk;
  EXPECT_EQ(chunk.SetString(nullptr, std::string(200, 'x').c_str(), 0, false), 1);
  ASSERT_EQ(v.AppendText(chunk), 1);
  ASSERT_EQ(v.AppendText(chunk), 1);
  EXPECT_EQ(v.length(), 404u);
  EXPECT_EQ(v.kind(), ValueKind::kString);  // the kind stays String past 254 characters
  TypedValue none;
  none.SetNull(ValueKind::kString);
  ASSERT_EQ(v.AppendText(none), 1);
  EXPECT_EQ(v.length(), 404u);
}

TEST(TypedValueText, TextToBigInt) {
  TypedValue v;
  EXPECT_EQ(v.SetString(nullptr, "9000000000", 0, false), 1);
  EXPECT_EQ(v.TextToBigInt(), 9000000000LL);
  EXPECT_EQ(v.SetString(nullptr, "", 0, false), 1);
  EXPECT_EQ(v.TextToBigInt(), 0);
  EXPECT_EQ(v.SetString(nullptr, "12abc", 0, false), 1);
  EXPECT_EQ(v.TextToBigInt(), 0);
}

}  // namespace
}  // namespace dv
