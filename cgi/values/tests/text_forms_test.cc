// Tests of the text forms of typed values: display formats of every kind, line breaks to
// HTML, ASCII transliteration, cookie dates in pinned time zones, the Blob form, the literal
// forms, URL encoding, HTML escaping and the log dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "cgi/values/cookie_date.h"
#include "cgi/values/html_line_breaks.h"
#include "cgi/values/kernel_conversions.h"
#include "cgi/values/tests/values_test_support.h"
#include "cgi/values/typed_value.h"
#include "cgi/values/variable.h"
#include "dvkernel.h"

namespace dv {
namespace {

using test::BytesOf;
using test::Diagnostics;
using test::SetMoney;
using test::SetNumber;
using test::TextOf;

std::string TextForm(const std::string& text, int32_t format) {
  TypedValue v;
  EXPECT_EQ(v.SetString(nullptr, text.c_str(), 0, false), 1);
  return TextOf(v, 0, format);
}

// The kernel's own text of a value, for the forms that pass a format on.
std::string KernelText(void (*format)(int32_t, int, char*, size_t), int32_t value, int code) {
  char buffer[kFormatBufferSize];
  format(value, code, buffer, sizeof buffer);
  return buffer;
}

TEST(TextForms, FixedKinds) {
  TypedValue boolean;
  SetNumber(&boolean, ValueKind::kBoolean, 7);
  EXPECT_EQ(TextOf(boolean, 0, 0), "TRUE");
  EXPECT_EQ(TextOf(boolean, 0, 12345), "TRUE");
  SetNumber(&boolean, ValueKind::kBoolean, 0);
  EXPECT_EQ(TextOf(boolean), "FALSE");
  boolean.SetNull(ValueKind::kBoolean);
  EXPECT_EQ(TextOf(boolean), "");

  TypedValue number;
  SetNumber(&number, ValueKind::kShort, -42);
  EXPECT_EQ(TextOf(number), "-42");
  SetNumber(&number, ValueKind::kBigInt, 9000000000LL);
  EXPECT_EQ(TextOf(number), "9000000000");
  number.SetNull(ValueKind::kInteger);
  EXPECT_EQ(TextOf(number), "");

  TypedValue c;
  SetNumber(&c, ValueKind::kChar, 'q');
  EXPECT_EQ(TextOf(c), "q");
  SetNumber(&c, ValueKind::kChar, static_cast<char>(0xE9));
  EXPECT_EQ(TextOf(c, 0, 2), " ");  // a lone byte from 0x80 up has no ASCII letter

  TypedValue past;
  SetNumber(&past, ValueKind::kInteger, 1);
  EXPECT_EQ(TextOf(past, 1), "<null>");
  TypedValue empty;
  EXPECT_EQ(TextOf(empty), "<null>");  // kind 0 has no text form
}

TEST(TextForms, MoneyAndReal) {
  TypedValue money;
  SetMoney(&money, 12345);
  EXPECT_EQ(TextOf(money, 0, -102), "123,45");
  EXPECT_EQ(TextOf(money, 0, -101), "123,5");
  EXPECT_EQ(TextOf(money, 0, -100), "123,-");
  char expected[kFormatBufferSize];
  KernelRealFormat(123.45, -3, expected, sizeof expected);
  EXPECT_EQ(TextOf(money), expected);  // the default: the real form with -3
  KernelRealFormat(123.45, 4, expected, sizeof expected);
  EXPECT_EQ(TextOf(money, 0, 4), expected);

  TypedValue real;
  EXPECT_EQ(real.AppendReal(nullptr, 3.14159), 1);
  EXPECT_EQ(TextOf(real, 0, -100), "3,-");
  EXPECT_EQ(TextOf(real, 0, -102), "3,14");
  KernelRealFormat(3.14159, -3, expected, sizeof expected);
  EXPECT_EQ(TextOf(real), expected);
  TypedValue huge;
  EXPECT_EQ(huge.AppendReal(nullptr, 1e300), 1);
  KernelRealFormat(1e300, -3, expected, sizeof expected);
  EXPECT_EQ(TextOf(huge, 0, -102), expected);  // outside money: the default real form
}

// The formatters write straight into a buffer that holds the kernel's whole text and cut
// the text to fit a smaller one; both give the kernel's text, terminated.
TEST(TextForms, KernelFormsFitTheCallersBuffer) {
  struct Case {
    int32_t integer;
    double real;
    const char* integer_text;
  };
  const Case cases[] = {{0, 0.0, "0"}, {-2147483647, -1e300, "-2147483647"},
                        {123456, 3.14159, "123456"}};
  for (const Case& c : cases) {
    char whole[kFormatBufferSize + 8];
    std::memset(whole, 'x', sizeof whole);
    KernelIntegerFormat(c.integer, whole, sizeof whole);
    EXPECT_STREQ(whole, c.integer_text);
    char cut[4];
    KernelIntegerFormat(c.integer, cut, sizeof cut);
    EXPECT_EQ(std::string(cut), std::string(c.integer_text).substr(0, 3));

    char real_whole[kFormatBufferSize];
    std::memset(real_whole, 'x', sizeof real_whole);
    KernelRealFormat(c.real, -3, real_whole, sizeof real_whole);
    ASSERT_LT(std::strlen(real_whole), sizeof real_whole);
    char real_cut[6];
    KernelRealFormat(c.real, -3, real_cut, sizeof real_cut);
    EXPECT_EQ(std::string(real_cut), std::string(real_whole).substr(0, 5));
    char one[1] = {'x'};
    KernelRealFormat(c.real, -3, one, sizeof one);
    EXPECT_EQ(one[0], '\0');
  }
}

TEST(TextForms, DatesAndTimesUseTheKernelFormats) {
  DvDate date = DateMake(1, 3, 2001);
  DvTime time = TimeMake(12, 0, 0, 0);
  DvTimestamp stamp = TimestampMake(date, time);
  TypedValue v;
  SetNumber(&v, ValueKind::kDate, date);
  EXPECT_EQ(TextOf(v), KernelText(KernelDateFormat, date, 1));
  EXPECT_EQ(TextOf(v, 0, 3), KernelText(KernelDateFormat, date, 3));
  SetNumber(&v, ValueKind::kTime, time);
  EXPECT_EQ(TextOf(v), KernelText(KernelTimeFormat, time, 1));
  SetNumber(&v, ValueKind::kTimestamp, stamp);
  EXPECT_EQ(TextOf(v), KernelText(KernelTimestampFormat, stamp, 5));
  EXPECT_FALSE(TextOf(v).empty());
}

TEST(TextForms, LineBreaksToHtml) {
  struct Case {
    const char* text;
    const char* html;
  };
  const Case cases[] = {
      {"a\r\nb", "a<br>b"},
      {"<p>\nx", "<p>x"},
      {"<BR >\r\nx", "<BR >x"},
      {"</p>\nx", "</p><br>x"},
      {"a\rb", "a\rb"},
      {"\na", "<br>a"},
      {"a\r\n", "a<br>"},
      {"p>\nx", "p><br>x"},        // nothing before the text counts as "<" or white space
      {"<br>\n\nx", "<br><br>x"},  // the second break follows no tag
      {"x <p >\n", "x <p >"},
      {"<abr>\n", "<abr><br>"},  // "br" must follow white space or "<"
      {"<P\t>\ny", "<P\t>y"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineBreaksToHtml(c.text), c.html) << c.text;
    EXPECT_EQ(TextForm(c.text, 1), c.html) << c.text;
  }
}

TEST(TextForms, AsciiTransliterationAndBothOptions) {
  EXPECT_EQ(TextForm("Příliš žluťoučký kůň", 2), "Prilis zlutoucky kun");
  EXPECT_EQ(TextForm("Ďábelské ÓDY", 2), "Dabelske ODY");
  EXPECT_EQ(TextForm("cena 5 €", 2), "cena 5  ");  // a sign without a letter gives a blank
  EXPECT_EQ(TextForm("Žába\r\nkůň", 3), "Zaba<br>kun");
  EXPECT_EQ(TextForm("Žába\r\nkůň", 0), "Žába\r\nkůň");
  EXPECT_EQ(TextForm("Žába\r\nkůň", 0x7FFFFFFF), "Žába\r\nkůň");
}

TEST(TextForms, BlobForm) {
  TypedValue blob;
  const char bytes[] = {0x01, static_cast<char>(0xAB), static_cast<char>(0xFF)};
  EXPECT_EQ(blob.SetBlob(nullptr, bytes, 3, 3), 1);
  EXPECT_EQ(TextOf(blob), "X'01abff'");
  ASSERT_EQ(blob.HoldInFile(), 1);
  EXPECT_EQ(TextOf(blob), "X'01abff'");  // read from its file
  EXPECT_EQ(blob.SetBlob(nullptr, nullptr, 0, 0), 1);
  EXPECT_EQ(TextOf(blob), "X''");
}

TEST(CookieDate, PinnedTimeZones) {
  struct Case {
    const char* zone;
    int year, month, day, hour;
    const char* expected;
  };
  const Case cases[] = {
      // One hour east of Greenwich, no daylight saving time.
      {"CET-1", 2001, 3, 1, 12, "Thu, 01-Mar-2001 11:00:00 GMT"},
      // Five hours west; in July daylight saving time applies (four hours).
      {"EST5EDT", 2001, 1, 15, 12, "Mon, 15-Jan-2001 17:00:00 GMT"},
      {"EST5EDT", 2001, 7, 15, 12, "Sun, 15-Jul-2001 16:00:00 GMT"},
      {"EST5EDT", 2001, 12, 31, 22, "Tue, 01-Jan-2002 03:00:00 GMT"},
  };
  for (const Case& c : cases) {
    test::SetTimeZone(c.zone);
    EXPECT_EQ(FormatCookieDate(c.year, c.month, c.day, c.hour, 0, 0, true), c.expected) << c.zone;
  }
  test::SetTimeZone("CET-1");
  EXPECT_EQ(FormatCookieDate(2001, 3, 1, 0, 0, 0, false), "Wed, 28-Feb-2001");

  // Through the value: a Timestamp gives the date with time, a Date only the date.
  TypedValue stamp;
  SetNumber(&stamp, ValueKind::kTimestamp,
            TimestampMake(DateMake(1, 3, 2001), TimeMake(12, 0, 0, 0)));
  EXPECT_EQ(TextOf(stamp, 0, 100), "Thu, 01-Mar-2001 11:00:00 GMT");
  TypedValue date;
  SetNumber(&date, ValueKind::kDate, DateMake(2, 3, 2001));
  EXPECT_EQ(TextOf(date, 0, 100), "Thu, 01-Mar-2001");  // midnight, an hour before in GMT
  test::SetTimeZone("UTC0");
  EXPECT_EQ(TextOf(date, 0, 100), "Fri, 02-Mar-2001");
}

TEST(LiteralForms, DoubleQuotedLiteral) {
  TypedValue text;
  EXPECT_EQ(text.SetString(nullptr, "it's \"x\"\r\nend", 0, false), 1);
  char* literal = text.ToDoubleQuotedLiteral(0);
  ASSERT_NE(literal, nullptr);
  EXPECT_STREQ(literal, "it''s \"\"x\"\"\"#13#10\"end");
  std::free(literal);
  text.SetNull(ValueKind::kString);
  literal = text.ToDoubleQuotedLiteral(0);
  EXPECT_STREQ(literal, "");
  std::free(literal);
  TypedValue number;
  SetNumber(&number, ValueKind::kInteger, 12);
  literal = number.ToDoubleQuotedLiteral(0);
  EXPECT_STREQ(literal, "12");
  std::free(literal);
  EXPECT_EQ(number.ToDoubleQuotedLiteral(1), nullptr);
}

TEST(LiteralForms, StringConstant) {
  Diagnostics d;
  struct Case {
    const char* text;
    const char* constant;
  };
  const Case cases[] = {
      {"a'b", "'a''b'"},
      {"", "''"},
      {"say \"hi\"", "'say \"\"hi\"\"'"},
      {"one\r\ntwo", "'one'#13#10'two'"},
  };
  for (const Case& c : cases) {
    TypedValue source, target;
    EXPECT_EQ(source.SetString(nullptr, c.text, 0, false), 1);
    ASSERT_EQ(target.AssignStringConstant(source, &d.errors), 1);
    EXPECT_EQ(BytesOf(target), c.constant);
    EXPECT_EQ(target.kind(), ValueKind::kString);
    EXPECT_EQ(target.length(), std::string(c.constant).size());
    EXPECT_EQ(source.state(), 0);  // the pin was released
  }
  TypedValue self;
  EXPECT_EQ(self.SetString(nullptr, std::string(300, '\'').c_str(), 0, false), 1);
  ASSERT_EQ(self.AssignStringConstant(self, &d.errors), 1);
  EXPECT_EQ(self.length(), 602u);
  EXPECT_EQ(self.kind(), ValueKind::kString);  // a String whatever the length
}

TEST(LiteralForms, UrlEncodingModes) {
  Diagnostics d;
  struct Case {
    const char* text;
    int mode;
    const char* encoded;
  };
  const Case cases[] = {
      {"a b/c~", 0, "a%20b%2Fc~"},
      {"a-b", 1, "a%2Db"},
      {"A_z9", 1, "A_z9"},
      {"!'()*-._~", 0, "!'()*-._~"},
      {"!'()*-._~", 1, "%21%27%28%29%2A%2D%2E_%7E"},
      {"č&=", 0, "%C4%8D%26%3D"},
  };
  for (const Case& c : cases) {
    TypedValue source, target;
    EXPECT_EQ(source.SetString(nullptr, c.text, 0, false), 1);
    ASSERT_EQ(target.AssignUrlEncoded(source, c.mode, &d.errors), 1);
    EXPECT_EQ(BytesOf(target), c.encoded) << c.text;
  }
  TypedValue none, target;
  none.SetNull(ValueKind::kText);
  ASSERT_EQ(target.AssignUrlEncoded(none, 0, &d.errors), 1);
  EXPECT_EQ(target.kind(), ValueKind::kString);
  EXPECT_TRUE(target.IsNull());
  EXPECT_FALSE(TypedValue::IsUrlUnreserved(' '));
  EXPECT_FALSE(TypedValue::IsUrlUnreserved(0));
}

TEST(LiteralForms, HtmlEscaping) {
  Diagnostics d;
  TypedValue source, target;
  EXPECT_EQ(source.SetString(nullptr, "<b>&\"x\"'y'", 0, false), 1);
  ASSERT_EQ(target.AssignHtmlEscaped(source, &d.errors), 1);
  EXPECT_EQ(BytesOf(target), "&lt;b&gt;&amp;&quot;x&quot;&#39;y&#39;");
  ASSERT_EQ(source.AssignHtmlEscaped(source, &d.errors), 1);  // in place
  EXPECT_EQ(BytesOf(source), "&lt;b&gt;&amp;&quot;x&quot;&#39;y&#39;");
  // A source held for an outside reader cannot be pinned: error 57.
  TypedValue held;
  EXPECT_EQ(held.SetString(nullptr, "x", 0, false), 1);
  EXPECT_EQ(held.HoldInFile(), 1);
  EXPECT_EQ(target.AssignHtmlEscaped(held, &d.errors), 0);
  EXPECT_EQ(d.errors.code(), 57);
}

TEST(DumpToLog, OneLineWithEveryValue) {
  Diagnostics d;
  TypedValue v;
  EXPECT_EQ(v.AppendInteger(nullptr, 5), 1);
  EXPECT_EQ(v.AppendInteger(nullptr, 6), 1);
  v.DumpToLog(&d.log);
  TypedValue blob;
  EXPECT_EQ(blob.SetBlob(nullptr, "abc", 3, 8), 1);
  blob.DumpToLog(&d.log);
  TypedValue secret;
  EXPECT_EQ(secret.SetString(nullptr, "hunter2", 0, false), 1);
  secret.DumpToLogMasked(&d.log, LogMask::kWhole);
  TypedValue empty;
  empty.DumpToLog(&d.log);
  std::string lines = d.Lines();
  EXPECT_NE(lines.find("Integer=5 Integer=6\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("Blob=(Blob, length=3 max.length=8)\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("hunter2"), std::string::npos) << lines;
  EXPECT_NE(lines.find("unsupported type=??\n"), std::string::npos) << lines;
}

TEST(DumpToLog, VariablesShowNoSecret) {
  // A password field reaches the log through its own variable and through the query string
  // that carries every field of a GET form; neither shows it.
  Diagnostics d;
  Variable field("Heslo", 0);
  EXPECT_EQ(field.value().SetString(nullptr, "hunter2", 0, false), 1);
  field.Dump(&d.log);
  Variable query("query_string", 0);
  EXPECT_EQ(query.value().SetString(nullptr, "user=eva&pa%73s=hunter2&x=1", 0, false), 1);
  query.Dump(&d.log);
  std::string lines = d.Lines();
  EXPECT_EQ(lines.find("hunter2"), std::string::npos) << lines;
  EXPECT_NE(lines.find("user=eva"), std::string::npos) << lines;
  EXPECT_NE(lines.find("x=1"), std::string::npos) << lines;
}

TEST(DumpToLog, ATextTooLongForTheLogIsNotCopied) {
  Diagnostics d;
  TypedValue big;
  EXPECT_EQ(big.SetString(nullptr, std::string(100000, 'x').c_str(), 0, false), 1);
  big.DumpToLog(&d.log);
  EXPECT_EQ(d.log.LineCount(), 0);  // the log would drop the line anyway
}

TEST(DumpToLog, NothingAtTheNormalLevel) {
  RequestLog log(nullptr, nullptr, 0, kLogNormal);
  log.ApplyLevel(kLogNormal, 0);
  TypedValue v;
  EXPECT_EQ(v.AppendInteger(nullptr, 5), 1);
  v.DumpToLog(&log);
  EXPECT_EQ(log.LineCount(), 0);
}

}  // namespace
}  // namespace dv
