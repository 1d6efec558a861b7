// The template lexer by tables: token codes of the expression state, statement words, the
// HTML state's comment, script and style rules, constants, lines, connector blocks, errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cgi/expression/template_limits.h"
#include "cgi/expression/token_type.h"
#include "common/test_alloc.h"
#include "template_test_support.h"

namespace dv::test {
namespace {

TEST(TemplateLexer, TokenCodesOfTheExpressionState) {
  struct Case {
    const char* text;
    std::vector<int> types;
  };
  const Case cases[] = {
      {"( ) [ ] ; , + - * / ~", {5, 6, 7, 8, 4, 46, 22, 23, 24, 25, 39}},
      {"!= ! % .=. .= . := :", {32, 36, 40, 33, 38, 3, 26, 43}},
      {"<= <> < = == >= >", {28, 32, 27, 31, 31, 30, 29}},
      {"&& || # a#", {34, 35, 37, 2, 37}},
      {"and AND Or not le lt ge gt eq ne", {34, 34, 35, 36, 28, 27, 30, 29, 31, 32}},
      {"to downto step mod div exists contains", {18, 20, 21, 40, 42, 41, 33}},
      {"true false nonereal x _y `a b`", {11, 11, 11, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    ErrorRecord errors;
    std::string text = std::string(c.text) + " %>";
    std::vector<int> expected = c.types;
    if (expected.back() != 10) expected.push_back(10);
    EXPECT_EQ(TokenTypes(Lex(text.c_str(), 2, &errors)), expected) << c.text;
    EXPECT_EQ(errors.code(), 0) << c.text;
  }
}

TEST(TemplateLexer, TokenNames) {
  EXPECT_STREQ(TokenTypeName(0), "unknown(type=0)");
  EXPECT_STREQ(TokenTypeName(5), "lbrace (");
  EXPECT_STREQ(TokenTypeName(26), "op_assig :=");
  EXPECT_STREQ(TokenTypeName(34), "op_and AND");
  EXPECT_STREQ(TokenTypeName(45), "cmd elseif");
  EXPECT_STREQ(TokenTypeName(47), "unknown(type=0)");
  EXPECT_STREQ(TokenTypeName(-1), "unknown(type=0)");
  EXPECT_STREQ(ExpressionTypeName(12), "BigInt");
  EXPECT_STREQ(ExpressionTypeName(13), "Error");
}

TEST(TemplateLexer, StatementWordsAfterTheBracket) {
  struct Case {
    const char* text;
    std::vector<LexedToken> tokens;
  };
  const Case cases[] = {
      {"<%IF a%>", {{12, 1, ""}, {2, 1, "A"}, {10, 1, ""}}},
      {"<%iff%>", {{9, 1, ""}, {2, 1, "IFF"}, {10, 1, ""}}},
      {"<% else %><%Endif%>", {{13, 1, ""}, {10, 1, ""}, {14, 1, ""}, {10, 1, ""}}},
      {"<%elseif x%>", {{45, 1, ""}, {2, 1, "X"}, {10, 1, ""}}},
      {"<%begindetail s%><%enddetail%>",
       {{15, 1, ""}, {2, 1, "S"}, {10, 1, ""}, {16, 1, ""}, {10, 1, ""}}},
      {"<%for i%><%endfor%><%include x%>",
       {{17, 1, ""},
        {2, 1, "I"},
        {10, 1, ""},
        {19, 1, ""},
        {10, 1, ""},
        {44, 1, ""},
        {2, 1, "X"},
        {10, 1, ""}}},
      {"<%dvc x%>", {{9, 1, ""}, {2, 1, "DVC"}, {2, 1, "X"}, {10, 1, ""}}},
      {"<%dvcx%>", {{9, 1, ""}, {2, 1, "DVCX"}, {10, 1, ""}}},
  };
  for (const Case& c : cases) {
    ErrorRecord errors;
    EXPECT_EQ(Lex(c.text, 1, &errors), c.tokens) << c.text;
  }
}

// The text of the HTML tokens of `text`, joined.
std::string HtmlOf(const char* text, ErrorRecord* errors) {
  std::string html;
  for (const LexedToken& token : Lex(text, 1, errors)) {
    if (token.type == kTokenHtmlText) html += token.text;
  }
  return html;
}

TEST(TemplateLexer, CommentsScriptsAndStyles) {
  struct Case {
    const char* text;
    const char* html;
  };
  const Case cases[] = {
      // Hide comments leave nothing; plain comments are copied with any "<%" in them.
      {"a<!--hide <% x %> -->b", "ab"},
      {"a<!--HIDE-->b", "ab"},
      {"a<!-- <% x %> -->b", "a<!-- <% x %> -->b"},
      {"a<!-- unclosed <% x", "a<!-- unclosed <% x"},
      // Inside a script "//" and "/*" comments: "hide" right after them drops them.
      {"<script>// hide\nx</script>", "<script>// hide\nx</script>"},
      {"<script>//hide <% y %>\r\nx</script>", "<script>x</script>"},
      {"<script>/*hide a\nb*/x</script>", "<script>x</script>"},
      {"<script>/* <% a %> */x</script>", "<script>/* <% a %> */x</script>"},
      {"<script>/*hide unclosed</script>z", "<script></script>z"},
      // "<!--" in a script runs to the end of its line, or to the closing tag.
      {"<script><!--hide <% a %>\nvar b;</script>", "<script>var b;</script>"},
      {"<script><!-- x</script>y", "<script><!-- x</script>y"},
      // A "/" that opens no comment is script text (a division, a path).
      {"<script>x = a/b; p = '/a/';</script>/", "<script>x = a/b; p = '/a/';</script>/"},
      {"<script>/hide <% y %>\r\nx</script>", "<script>/hide \nx</script>"},
      {"<style>//hide x\np{}</style>", "<style>p{}</style>"},
      // Tags in any case, with blanks; the script flag ends at the closing tag.
      {"<SCRIPT type=x>//hide\n</ Script >//hide", "<SCRIPT type=x></ Script >//hide"},
      {"<StYlE>/*hide*/</style>/*hide*/", "<StYlE></style>/*hide*/"},
      // Outside scripts "//" and "/*" are text.
      {"a//hide b", "a//hide b"},
      // CR LF becomes LF; a lone CR and a lone LF stay.
      {"a\r\nb\rc\nd", "a\nb\rc\nd"},
  };
  for (const Case& c : cases) {
    ErrorRecord errors;
    EXPECT_EQ(HtmlOf(c.text, &errors), c.html) << c.text;
    EXPECT_EQ(errors.code(), 0) << c.text;
  }
}

TEST(TemplateLexer, LongTextIsSplitWithoutChangingIt) {
  std::string text;
  for (int i = 0; i < 40000; ++i) text += static_cast<char>('a' + i % 26);
  // A CR LF right at the split stays one LF.
  text[kHtmlTokenSplitLength - 1] = '\r';
  text[kHtmlTokenSplitLength] = '\n';
  std::string expected = text;
  expected.erase(kHtmlTokenSplitLength - 1, 1);
  expected[kHtmlTokenSplitLength - 1] = '\n';
  ErrorRecord errors;
  std::vector<LexedToken> tokens = Lex(text.c_str(), 1, &errors);
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].text.size(), static_cast<size_t>(kHtmlTokenSplitLength));
  std::string joined;
  for (const LexedToken& token : tokens) joined += token.text;
  EXPECT_EQ(joined, expected);
}

TEST(TemplateLexer, Constants) {
  struct Case {
    const char* text;
    std::vector<std::string> values;  // the constants, in order; identifiers as "ID:name"
  };
  const Case cases[] = {
      {"1,5", {"Real:1.5"}},
      {"f(1, 5)", {"ID:F", "BigInt:1", "BigInt:5"}},
      {"f(1,5)", {"ID:F", "Real:1.5"}},
      {"1.5", {"Real:1.5"}},
      {"12", {"BigInt:12"}},
      {"1.5.2000", {"Date:1.5.2000"}},
      {"1. 5. 2000", {"Date:1.5.2000"}},
      {"1.5.2000 8:05", {"Timestamp:1.5.2000 8:05:00"}},
      {"1.5.2000 8:05:30", {"Timestamp:1.5.2000 8:05:30"}},
      {"1.5.2000 8:5", {"Date:1.5.2000", "Time:8:05:00.000"}},  // no time of day: two tokens
      {"8:05", {"Time:8:05:00.000"}},
      {"'it''s'", {"String:it's"}},
      {"#39'x'#39", {"String:'x'"}},
      {"'a\"\"b' \"c''d\"", {"String:a\"bc'd"}},
      {"#13#10", {"String:\r\n"}},
      {"'a' #65 'b'", {"String:aAb"}},
      {"''", {"String:NONE"}},
      {"nonestring", {"String:NONE"}},
      {"X'0aFF' 'Ab'", {"Blob:0AFFAB"}},
      {"X''", {"Blob:NONE"}},
      {"nonereal noneboolean nonetinyint", {"Real:NONE", "Boolean:NONE", "TinyInt:NONE"}},
      {"TRUE False", {"Boolean:TRUE", "Boolean:FALSE"}},
  };
  for (const Case& c : cases) {
    ErrorRecord errors;
    std::string text = std::string(c.text) + " %>";
    std::vector<std::string> values;
    for (const LexedToken& token : Lex(text.c_str(), 2, &errors)) {
      if (token.type == kTokenConstant) values.push_back(token.text);
      if (token.type == kTokenIdentifier) values.push_back("ID:" + token.text);
    }
    EXPECT_EQ(values, c.values) << c.text;
    EXPECT_EQ(errors.code(), 0) << c.text;
  }
}

TEST(TemplateLexer, InvalidExpressions) {
  const char* cases[] = {
      "a & b", "a | b", "5.x", "5.",     "#0",    "#256",
      "'abc",  "`abc",  "@",   "X'ABC'", "X'0G'", "99999999999999999999",
      "1.5.",  "3:x",
  };
  for (const char* text : cases) {
    ErrorRecord errors;
    std::string full = std::string(text) + " %>";
    Lex(full.c_str(), 2, &errors);
    EXPECT_EQ(errors.code(), 72) << text;
  }
  ErrorRecord unclosed;
  Lex("a + ", 2, &unclosed);  // a bracket that is never closed
  EXPECT_EQ(unclosed.code(), 72);
}

TEST(TemplateLexer, LineNumbers) {
  ErrorRecord errors;
  std::vector<LexedToken> tokens = Lex("a\r\nb<%x%>\r\rc<%\ny\n%>", 1, &errors);
  // A token's line is the cursor's after its text, and the cursor counts a line break as
  // soon as it stands on it: "%>" before a line break is on the next line.
  std::vector<LexedToken> expected = {
      {1, 1, "a\nb"},  {9, 2, ""}, {2, 2, "X"}, {10, 3, ""},
      {1, 3, "\r\rc"}, {9, 5, ""}, {2, 6, "Y"}, {10, 6, ""},
  };
  EXPECT_EQ(tokens, expected);
  // Giving back the blanks after a date restores the line they moved past.
  ErrorRecord date_errors;
  std::vector<LexedToken> date = Lex("1.5.2000 \r\n x %>", 2, &date_errors);
  ASSERT_EQ(date.size(), 3u);
  EXPECT_EQ(date[0], (LexedToken{11, 1, "Date:1.5.2000"}));
  EXPECT_EQ(date[1], (LexedToken{2, 2, "X"}));
}

TEST(TemplateLexer, ConnectorBlocksKeepTheirTemplateLines) {
  ErrorRecord errors;
  std::string connector;
  int line = 0;
  std::vector<LexedToken> tokens =
      Lex("x\n<%dvc%>\n a\n<%/dvc%>y\n\n<% dvc %>b\nc<% /dvc %>z<%dvc%><%/dvc%>", 1, &errors,
          &connector, &line);
  EXPECT_EQ(errors.code(), 0);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(connector, "a\n\n\nb\nc");  // a on line 3, b on line 6, c on line 7
  std::string html;
  for (const LexedToken& token : tokens) html += token.text;
  EXPECT_EQ(html, "x\ny\n\nz");
}

TEST(TemplateLexer, UnterminatedConnectorBlockFails) {
  ErrorRecord errors;
  std::vector<LexedToken> tokens = Lex("a<%dvc%>x <% y %>", 1, &errors);
  EXPECT_EQ(errors.code(), 58);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].text, "a");
}

TEST(TemplateLexer, TokenTextThatCannotGrowIsOutOfMemory) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "x\n";
  ErrorRecord errors;
  FailNthAllocation(3);  // the text's copy, the token's first block, its first growth
  std::vector<LexedToken> tokens = Lex(text.c_str(), 1, &errors);
  FailNthAllocation(0);
  EXPECT_EQ(errors.code(), 57);
  EXPECT_TRUE(tokens.empty());
}

}  // namespace
}  // namespace dv::test
