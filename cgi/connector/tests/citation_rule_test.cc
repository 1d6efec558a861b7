// The citation rule for request values in connector lines: the literal forms allowed outside
// quotes, the quoting inside them, and the substitution of whole lines.
#include <gtest/gtest.h>

#include <string>

#include "cgi/connector/citation_context.h"
#include "cgi/connector/citation_rule.h"
#include "cgi/connector/connector_line.h"
#include "cgi/diag/error_record.h"
#include "cgi/values/variable_set.h"

namespace dv {
namespace {

TEST(CitationRule, OnlyWholeNumberDateAndTimeLiteralsArePlain) {
  struct Case {
    const char* text;
    bool plain;
  };
  const Case cases[] = {
      {"42", true},           {"-7", true},
      {"+3.25", true},        {"1e5", true},
      {"2.5E-3", true},       {"27.12.1995", true},
      {"1995-12-27", true},   {"12/27/1995", true},
      {"12:45", true},        {"12:45:56", true},
      {"12:45:56.250", true}, {"", false},
      {"1 OR 1=1", false},    {"1;DROP TABLE t", false},
      {"1--", false},         {"0x10", false},
      {"1,5", false},         {"'1'", false},
      {"1/*", false},         {"12:45:", false},
      {"1..2", false},        {"27.12.1995.1", false},
      {"abc", false},         {"1 ", false},
      {"- 1", false},         {"1e", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainLiteral(c.text), c.plain) << c.text;
}

TEST(CitationRule, InsideQuotesEveryQuoteIsDoubledAndLineBreaksBecomeCodes) {
  EXPECT_EQ(QuoteForLiteral("O'Brien", '\''), "O''Brien");
  EXPECT_EQ(QuoteForLiteral("say \"hi\"", '"'), "say \"\"hi\"\"");
  EXPECT_EQ(QuoteForLiteral("a'\"b", '\''), "a''\"\"b");
  EXPECT_EQ(QuoteForLiteral("a\r\nb", '\''), "a'#13#10'b");
  EXPECT_EQ(QuoteForLiteral("a\n", '"'), "a\"#10\"");
}

// The place at the end of a text, as each language's lexer reads it: L literal (with its
// quote), N name, C comment, "-" code.
TEST(CitationRule, TheContextFollowsTheLexerOfEachLanguage) {
  struct Case {
    CitationLanguage language;
    const char* text;
    const char* place;
  };
  constexpr CitationLanguage kSql = CitationLanguage::kSql;
  constexpr CitationLanguage kProgram = CitationLanguage::kProgram;
  constexpr CitationLanguage kExpression = CitationLanguage::kExpression;
  const Case cases[] = {
      {kSql, "a = ", "-"},
      {kSql, "a = '", "L'"},
      {kSql, "a = 'x''", "L'"},
      {kSql, "a = 'x'' ", "L'"},
      {kSql, "a = 'x'", "-"},
      {kSql, "\"it's", "L\""},
      {kSql, "'say \"", "L'"},
      {kSql, "'a' || \"", "L\""},
      {kSql, "name /* the product's name */, price = ", "-"},
      {kSql, "name /* it's ", "C"},
      {kSql, "a -- it's", "C"},
      {kSql, "a -- it's\n b = ", "-"},
      {kSql, "a // it's\r b = ", "-"},
      {kSql, "name AS `item's name` FROM t WHERE id = ", "-"},
      {kSql, "name AS `item", "N"},
      {kSql, "c <> 'none  ' AND id = ", "-"},
      {kSql, "c <> 'none ", "L'"},
      {kSql, "x = X'00", "L'"},
      {kSql, "x = #83#84 ", "-"},
      {kSql, "a = 5 - ", "-"},
      {kProgram, "x := '", "L'"},
      {kProgram, "x := 'it''s' + ", "-"},
      {kProgram, "x := 1 -- it's", "C"},
      {kProgram, "x := 1 -- it's\r", "C"},
      {kProgram, "x := 1 -- it's\n y := ", "-"},
      {kProgram, "x := `a'", "L'"},
      {kProgram, "x := 1 /* it's", "L'"},
      {kExpression, "x = `it's` + ", "-"},
      {kExpression, "x = `a", "N"},
      {kExpression, "x = 1 -- it's", "L'"},
      {kExpression, "x = '", "L'"},
  };
  for (const Case& c : cases) {
    CitationContext context(c.language);
    context.Feed(c.text);
    std::string place = "-";
    if (context.place() == CitationPlace::kLiteral) place = std::string("L") + context.open_quote();
    if (context.place() == CitationPlace::kName) place = "N";
    if (context.place() == CitationPlace::kComment) place = "C";
    EXPECT_EQ(place, c.place) << c.text;
  }
}

TEST(CitationRule, AContextFedInPiecesEndsWhereTheWholeTextEnds) {
  const std::string text = "SELECT 'a''b' /* c */ -- d\n `e''` 'f";
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    CitationContext whole(CitationLanguage::kSql);
    whole.Feed(text);
    CitationContext pieces(CitationLanguage::kSql);
    pieces.Feed(std::string_view(text).substr(0, cut));
    pieces.Feed(std::string_view(text).substr(cut));
    EXPECT_TRUE(pieces.SamePlace(whole)) << cut;
  }
}

// One line substituted over a set with request values (flagged, as the decoder makes them)
// and connector values: the substituted text, or "error 62".
struct LineCase {
  const char* line;
  const char* expected;
};

class LineSubstitution : public ::testing::Test {
 protected:
  void SetUp() override {
    Add("id", "42", true);
    Add("name", "O'Brien", true);
    Add("evil", "1 OR 1=1", true);
    Add("semi", "1; DELETE FROM t", true);
    Add("comment", "1 -- x", true);
    Add("negative", "-1", true);
    Add("day", "27.12.1995", true);
    Add("dq", "a\"b", true);
    Add("set", "O'Brien", false);
    Add("percent", "%set%", true);
    Add("empty", "", true);
  }
  void Add(const char* name, const char* value, bool from_request) {
    Variable* variable = variables_.FindOrAdd(nullptr, name, 0, false);
    EXPECT_EQ(variable->value().SetString(nullptr, value, 0, false), 1);
    variable->SetFromRequest(from_request);
  }
  // A "+" line is substituted as the text of an SQL statement, any other as a keyword line.
  std::string Substitute(const char* text) {
    ErrorRecord errors;
    ConnectorLine line(text, 7);
    CitationContext sql(CitationLanguage::kSql);
    sql.Feed(" ");
    bool piece = text[0] == '+';
    if (!line.SubstituteCitations(&variables_, &errors, piece ? &sql : nullptr, 1)) {
      return "error " + std::to_string(errors.code()) + " at line " + std::to_string(errors.line());
    }
    return line.text();
  }
  VariableSet variables_;
};

TEST_F(LineSubstitution, RequestValuesFollowTheRuleAndConnectorValuesGoInUnchanged) {
  const LineCase cases[] = {
      {"+ WHERE id = %id%", "+ WHERE id = 42"},
      {"+ WHERE id = % ID %", "+ WHERE id = 42"},
      {"+ WHERE n = '%name%'", "+ WHERE n = 'O''Brien'"},
      {"+ WHERE n = '%NAME%'", "+ WHERE n = 'O''Brien'"},
      {"+ WHERE n = \"%dq%\"", "+ WHERE n = \"a\"\"b\""},
      {"+ WHERE n = '%evil%'", "+ WHERE n = '1 OR 1=1'"},
      {"+ WHERE id = %evil%", "error 62 at line 7"},
      {"+ WHERE id = %semi%", "error 62 at line 7"},
      {"+ WHERE id = %comment%", "error 62 at line 7"},
      {"+ WHERE n = %name%", "error 62 at line 7"},
      {"+ WHERE a = 5-%negative%", "error 62 at line 7"},
      {"+ WHERE a = 5 - %negative%", "+ WHERE a = 5 - -1"},
      // The kernel reads no date or time outside quotes; template expressions do.
      {"+ WHERE d = %day%", "error 62 at line 7"},
      {"+ WHERE d = '%day%'", "+ WHERE d = '27.12.1995'"},
      {"setvar d = %day%", "setvar d = 27.12.1995"},
      {"setvar n = `%name%` + 1", "error 62 at line 7"},
      {"+ WHERE n = 'x' /* %name% */", "error 62 at line 7"},
      {"+ WHERE n = 'x' /* %id% */", "+ WHERE n = 'x' /* 42 */"},
      // Second order: inside a literal the quotes of every value are doubled.
      {"+ WHERE n = '%set%'", "+ WHERE n = 'O''Brien'"},
      {"setvar n = \"%set%\"", "setvar n = \"O''Brien\""},
      {"+ WHERE n = 'x' AND m = %name%", "error 62 at line 7"},
      {"+ WHERE n = 'it''s %name%'", "+ WHERE n = 'it''s O''Brien'"},
      {"+ WHERE n = `%name%`", "error 62 at line 7"},
      {"+ WHERE n = %set%", "+ WHERE n = O'Brien"},
      // A connector value's quote counts for the citations after it.
      {"+ %set% = %id%", "+ O'Brien = 42"},
      {"+ %set% = '%id%'", "+ O'Brien = '42'"},
      // An inserted value is never searched again.
      {"+ WHERE n = '%percent%'", "+ WHERE n = '%set%'"},
      {"+ WHERE n = %?empty%", "+ WHERE n = "},
      {"+ WHERE n = %unknown%", "+ WHERE n = %unknown%"},
      {"+ WHERE n = '%?unknown%'", "+ WHERE n = ''"},
      {"  + %a%b%", " + %a%b%"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(Substitute(c.line), c.expected) << c.line;
}

TEST_F(LineSubstitution, NamesInTheIndexOfRequestNamesAreRequestValuesWithoutTheFlag) {
  Add("plain", "1 OR 1=1", false);
  variables_.RebuildIndex();
  EXPECT_EQ(Substitute("+ WHERE a = %plain%"), "error 62 at line 7");
  variables_.RemoveIndexName("PLAIN");
  variables_.RemoveIndexName("set");
  EXPECT_EQ(Substitute("+ WHERE a = %plain%"), "+ WHERE a = 1 OR 1=1");
}

TEST_F(LineSubstitution, ALineIsSubstitutedOnce) {
  ErrorRecord errors;
  Add("outer", "%id%", false);
  ConnectorLine line("+ %outer%", 3);
  ASSERT_TRUE(line.SubstituteCitations(&variables_, &errors));
  ASSERT_TRUE(line.SubstituteCitations(&variables_, &errors));
  EXPECT_EQ(line.text(), "+ %id%");
}

}  // namespace
}  // namespace dv
