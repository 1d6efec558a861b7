// The citation rule for request values in connector lines: the literal forms allowed outside
// quotes, the quoting inside them, and the substitution of whole lines.
#include <gtest/gtest.h>

#include <string>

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

TEST(CitationRule, QuoteTrackerFollowsDoubledQuotes) {
  struct Case {
    const char* text;
    char open;
  };
  const Case cases[] = {{"a = ", '\0'},    {"a = '", '\''}, {"a = 'x''", '\''}, {"a = 'x'' ", '\''},
                        {"a = 'x'", '\0'}, {"\"it's", '"'}, {"'say \"", '\''},  {"'a' || \"", '"'}};
  for (const Case& c : cases) {
    QuoteTracker tracker;
    tracker.Feed(c.text);
    EXPECT_EQ(tracker.open_quote(), c.open) << c.text;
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
  std::string Substitute(const char* text) {
    ErrorRecord errors;
    ConnectorLine line(text, 7);
    if (!line.SubstituteCitations(&variables_, &errors)) {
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
      {"+ WHERE d = %day%", "+ WHERE d = 27.12.1995"},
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
