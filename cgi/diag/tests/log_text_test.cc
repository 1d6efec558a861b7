// The visible form of log texts: control characters of values are written visibly, the line
// ends of the log's own formats stay; secrets are masked wherever they stand.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "cgi/diag/log_text.h"
#include "cgi/diag/request_log.h"

namespace dv {
namespace {

std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string out;
  bool ok = FormatVisible(&out, format, arguments);
  va_end(arguments);
  return ok ? out : "<refused>";
}

TEST(LogText, PlainTextsKeepOnlyTheirFinalLineEnd) {
  struct Case {
    const char* text;
    const char* visible;
  };
  const Case cases[] = {
      {"plain\n", "plain\n"},
      {"a\r\nb\n", "a\\r\\nb\n"},
      {"x\n#-- 12:00:00.000 (CGI(Windows) Client v. 7.0.10)\n",
       "x\\n#-- 12:00:00.000 (CGI(Windows) Client v. 7.0.10)\n"},
      {"tab\there\x1b[2J\x7f", "tab\\x09here\\x1B[2J\\x7F"},
      {"no end", "no end"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleLine(c.text), c.visible) << c.text;
    EXPECT_EQ(NeedsVisibleForm(c.text), std::string(c.text) != c.visible) << c.text;
  }
}

TEST(LogText, FormatsKeepTheirLineEndsAndWriteTheirArgumentsVisibly) {
  EXPECT_EQ(Format("parameters:\n    database=`%s`\n", "a\r\nIP address of x"),
            "parameters:\n    database=`a\\r\\nIP address of x`\n");
  EXPECT_EQ(Format("%s", "a whole line\n"), "a whole line\n");
  EXPECT_EQ(Format("%s|%s\n", "a\n", "b\n"), "a\\n|b\\n\n");
  EXPECT_EQ(Format("line%4d: %-3u|%02u %lu %c %% %5.2f %x\n", 7, 5u, 3u, 12ul, 'z', 1.5, 255u),
            "line   7: 5  |03 12 z %  1.50 ff\n");
  EXPECT_EQ(Format("%*d|%.*s\n", 4, 1, 2, "abc"), "   1|ab\n");
  EXPECT_EQ(Format("%s\n", static_cast<const char*>(nullptr)), "(null)\n");
  EXPECT_EQ(Format("%n"), "<refused>");
}

TEST(LogText, SecretsAreMaskedInEveryKeptTextAndTheirQuotedForms) {
  RequestLog log(nullptr, nullptr, 0, kLogParanoia);
  log.AddSecret("Tajne'heslo");
  log.AddSecret("42");
  EXPECT_EQ(log.MaskSecrets("WHERE p = 'Tajne''heslo' AND q = \"Tajne'heslo\""),
            "WHERE p = '*****' AND q = \"*****\"");
  // A short secret is masked only where it stands alone.
  EXPECT_EQ(log.MaskSecrets("id = 42 AND n = 1420 AND s = '42'"),
            "id = ***** AND n = 1420 AND s = '*****'");
  log.Error("ERROR: Tajne'heslo\n");
  log.InfoF("evaluating %s ...\n", "x = 'Tajne''heslo'");
  ASSERT_EQ(log.LineCount(), 2);
  EXPECT_STREQ(log.LineAt(0), "ERROR: *****\n");
  EXPECT_STREQ(log.LineAt(1), "evaluating x = '*****' ...\n");
}

}  // namespace
}  // namespace dv
