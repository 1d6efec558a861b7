// The connector preprocessor: comment and blank lines dropped, #repeat blocks expanded per
// round with their delimiters, nesting, and the malformed blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cgi/connector/connector_engine_limits.h"
#include "engine_test_support.h"

namespace dv::test {
namespace {

using Lines = std::vector<std::string>;

// A NONE value among texts.
constexpr const char* kNone = "";

TEST(ConnectorPreprocessor, CommentAndBlankLinesAreDroppedAndNumbersKept) {
  EngineFixture fixture;
  ASSERT_EQ(fixture.Load("; comment\r\n// other\r\n\r\n   \r\ntemplate: page\r\n"), "ok");
  ASSERT_EQ(fixture.run().lines().size(), 1u);
  EXPECT_EQ(fixture.run().lines()[0]->number(), 5);
}

TEST(ConnectorPreprocessor, RepeatBlocksGiveOneSetOfLinesPerRound) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::vector<const char*>>> variables;
    const char* text;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"values_of_one_variable",
       {{"a", {"x", "y"}}},
       "#repeat var=a\n+ '%a%'\n#endrepeat\n",
       {"+ 'x'", "+ 'y'"}},
      {"delimiter_between_rounds",
       {{"a", {"1", "2", "3"}}},
       "#repeat var = a delimiter = `OR`\n+ id = %a%\n#endrepeat\n",
       {"+ id = 1", "+ OR", "+ id = 2", "+ OR", "+ id = 3"}},
      {"notemptyvar_skips_rounds",
       {{"a", {"1", "2", "3"}}, {"b", {"p", kNone, "r"}}},
       "#repeat var=a notemptyvar=b delimiter=`,`\n+ %a%\n#endrepeat\n",
       {"+ 1", "+ ,", "+ 3"}},
      {"skipped_last_round_leaves_no_delimiter",
       {{"a", {"1", "2", "3"}}, {"b", {"p", "q", kNone}}},
       "#repeat var=a notemptyvar=b delimiter=`,`\n+ %a%\n#endrepeat\n",
       {"+ 1", "+ ,", "+ 2"}},
      {"fewest_values_decide",
       {{"a", {"1", "2", "3"}}, {"c", {"p", "q"}}},
       "#repeat var=a var=c\n+ '%a%%c%'\n#endrepeat\n",
       {"+ '1p'", "+ '2q'"}},
      {"an_empty_first_variable_is_replaced",
       {{"a", {}}, {"c", {"p", "q"}}},
       "#repeat var=a var=c\n+ '%c%'\n#endrepeat\n",
       {"+ 'p'", "+ 'q'"}},
      {"unknown_variable_removes_the_block",
       {},
       "#repeat var=nothing\n+ x\n#endrepeat\ntemplate: t\n",
       {"template: t"}},
      {"unlisted_citation_stays",
       {{"a", {"1", "2"}}, {"other", {"z"}}},
       "#repeat var=a\n+ %a% %other%\n#endrepeat\n",
       {"+ 1 %other%", "+ 2 %other%"}},
      {"nested_blocks",
       {{"a", {"1", "2"}}, {"b", {"x", "y"}}},
       "#repeat var=a\n#repeat var=b\n+ '%a%%b%'\n#endrepeat\n#endrepeat\n",
       {"+ '1x'", "+ '1y'", "+ '2x'", "+ '2y'"}},
  };
  for (const Case& c : cases) {
    EngineFixture fixture;
    for (const auto& variable : c.variables) fixture.Request(variable.first, variable.second);
    EXPECT_EQ(fixture.Load(c.text), "ok") << c.name;
    EXPECT_EQ(fixture.Lines(), c.lines) << c.name;
  }
}

TEST(ConnectorPreprocessor, MalformedBlocksFailTheLoad) {
  struct Case {
    const char* text;
    const char* outcome;
  };
  const Case cases[] = {
      {"template: t\n#repeat var=a\n+ x\n", "error 15 at line 0"},
      {"#repeat vars=a\n+ x\n#endrepeat\n", "error 17 at line 1"},
      {"#repeat var a\n+ x\n#endrepeat\n", "error 17 at line 1"},
      {"#repeat size=a\n#endrepeat\n", "error 17 at line 1"},
  };
  for (const Case& c : cases) {
    EngineFixture fixture;
    fixture.Request("a", {"1 OR 1=1"});
    EXPECT_EQ(fixture.Load(c.text), c.outcome) << c.text;
  }
}

// A round's value is placed when its line is read in its statement, where the place it
// stands in is known: the lines before it in the statement count.
TEST(ConnectorPreprocessor, ARoundsValueFollowsTheRuleWhereItStandsInItsStatement) {
  struct Case {
    const char* text;
    const char* outcome;
  };
  const Case cases[] = {
      {"sqlstatement\n#repeat var=a\n+ id = %a%\n#endrepeat\n", "error 62 at line 3"},
      {"sqlstatement\n+ WHERE n = 'x\n#repeat var=a\n+ %a%\n#endrepeat\n+ '\n", "ok"},
      {"sqlstatement\n+ WHERE /* it's\n#repeat var=a\n+ */ id = %a%\n#endrepeat\n",
       "error 62 at line 4"},
      {"sqlstatement\n+ WHERE n = 'x'\n#repeat var=a\n+ %a%\n#endrepeat\n",
       "error 62 at line 4"},
      {"#repeat var=a\n%a%\n#endrepeat\n", "error 62 at line 2"},
  };
  for (const Case& c : cases) {
    EngineFixture fixture;
    fixture.Request("a", {"1 OR 1=1", "#repeat var=a"});
    std::string outcome = fixture.Run(c.text);
    // Without a server a statement that was read fails when it runs.
    if (outcome.rfind("error 62", 0) != 0) outcome = fixture.errors().code() == 62 ? outcome : "ok";
    EXPECT_EQ(outcome, c.outcome) << c.text;
  }
}

TEST(ConnectorPreprocessor, ARequestValueInsertedInACopyIsNotSubstitutedAgain) {
  EngineFixture fixture;
  fixture.Request("a", {"%secret%"});
  fixture.Connector("secret", "hidden");
  ASSERT_EQ(fixture.Load("#repeat var=a\nsetvar x := '%a%'\n#endrepeat\n"), "ok");
  ASSERT_EQ(fixture.run().lines().size(), 1u);
  ConnectorLine& line = *fixture.run().lines()[0];
  ASSERT_TRUE(line.SubstituteCitations(&fixture.variables(), &fixture.errors()));
  EXPECT_EQ(line.text(), "setvar x := '%secret%'");
}

TEST(ConnectorPreprocessor, TheExpandedLinesAreCapped) {
  // 400 x 400 rounds of one line are 160000 lines, beyond the cap.
  std::vector<std::string> storage;
  std::vector<const char*> values;
  for (int i = 0; i < 400; ++i) storage.push_back(std::to_string(i));
  for (const std::string& value : storage) values.push_back(value.c_str());
  EngineFixture fixture;
  fixture.Request("a", values);
  fixture.Request("b", values);
  EXPECT_EQ(fixture.Load("#repeat var=a\n#repeat var=b\n+ %a%\n#endrepeat\n#endrepeat\n"),
            "error 17 at line 2");
  EXPECT_LE(fixture.run().lines().size(), kExpandedConnectorLinesMax);
}

}  // namespace
}  // namespace dv::test
