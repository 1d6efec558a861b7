// Evaluated expression tables: arithmetic with NONE and 64-bit wrapping, request texts
// against integer constants, comparisons and text tests, the logic tables, dates, times and
// timestamps, the built-in functions with their argument errors, and references.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "cgi/expression/day_numbers.h"
#include "cgi/expression/expression_evaluator.h"
#include "dvkernel.h"
#include "template_test_support.h"

namespace dv::test {
namespace {

struct Case {
  const char* expression;
  const char* value;
};

void ExpectTable(const Case* cases, size_t count, VariableSet* variables = nullptr) {
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(Evaluate(cases[i].expression, variables), cases[i].value) << cases[i].expression;
  }
}

TEST(Expressions, ArithmeticAndNone) {
  const Case cases[] = {
      {"5", "TinyInt:5"},
      {"300", "Short:300"},
      {"70000", "Integer:70000"},
      {"10 - 3 - 2", "TinyInt:9"},
      {"12 / 6 / 2", "Real:4"},
      {"7 / 2", "Real:3.5"},
      {"7 div 2", "TinyInt:3"},
      {"-7 div 2", "TinyInt:-3"},
      {"-7 % 2", "TinyInt:-1"},
      {"7 mod -2", "TinyInt:1"},
      {"7 % 0", "error 89"},
      {"7 / 0", "error 89"},
      {"7 / nonebigint", "error 89"},
      {"7 div noneinteger", "error 89"},
      {"noneinteger + 5", "TinyInt:5"},
      {"5 + noneinteger", "TinyInt:5"},
      {"5 - noneinteger", "TinyInt:5"},
      {"noneinteger - 5", "TinyInt:-5"},
      {"noneinteger * 5", "TinyInt:NONE"},
      {"noneinteger + nonebigint", "TinyInt:NONE"},
      {"noneinteger % 5", "TinyInt:0"},
      {"noneinteger div 5", "TinyInt:NONE"},
      {"noneinteger / 5", "Real:NONE"},
      {"1.5", "Money:1.50"},
      {"1,25", "Money:1.25"},
      {"5 + 2.5", "Money:7.50"},
      {"1.5 * 2", "Money:3.00"},
      {"nonereal", "Real:NONE"},
      {"-nonereal", "Real:NONE"},
      {"-nonemoney", "Money:NONE"},
      {"1,5 + nonereal", "Real:1.5"},
      {"nonereal - 1,5", "Money:-1.50"},  // the NONE takes the kind of the Money
      {"nonereal * 2", "Real:NONE"},
      {"2.5 / 0.0", "error 89"},
      // Sums and products wrap at 64 bits; the division by -1 negates without a trap.
      {"9223372036854775807 + 2", "BigInt:-9223372036854775807"},
      {"4611686018427387904 * 4", "TinyInt:0"},
      {"-9223372036854775807 div -1", "BigInt:9223372036854775807"},
      {"-9223372036854775807 % -1", "TinyInt:0"},
      {"(-9223372036854775807 - 1) div -1", "TinyInt:NONE"},
      {"(-9223372036854775807 - 1) % -1", "TinyInt:0"},
      {"'a' - 'b'", "error 73"},
      {"true + 1", "TinyInt:2"},
      {"1 + 'a'", "error 73"},
  };
  ExpectTable(cases, std::size(cases));
}

TEST(Expressions, RequestTextsAgainstIntegerConstants) {
  TestVariables variables;
  variables.Text("page", "3").Text("name", "x").Integer("count", 3);
  const Case cases[] = {
      {"page = 3", "Boolean:TRUE"},    {"page > 2", "Boolean:TRUE"}, {"3 = page", "Boolean:TRUE"},
      {"page = 'x'", "Boolean:FALSE"}, {"page + 1", "TinyInt:4"},    {"page * 2", "TinyInt:6"},
      {"page div 2", "TinyInt:1"},     {"page + 'x'", "String:3x"},  {"page ~ '3'", "Boolean:TRUE"},
      {"name = 0", "Boolean:TRUE"},  // a text that is no number reads as 0
      {"'3' = 3", "error 73"},       // a constant text is no request text
      {"count = '3'", "error 73"},     {"count + 1", "TinyInt:4"},
  };
  ExpectTable(cases, std::size(cases), &variables.set());
}

TEST(Expressions, ComparisonsAndTextTests) {
  const Case cases[] = {
      {"'ab' ~ 'AB'", "Boolean:TRUE"},
      {"'ab' = 'AB'", "Boolean:FALSE"},
      {"'abc' .= 'ab'", "Boolean:TRUE"},
      {"'abc' .= 'AB'", "Boolean:FALSE"},
      {"'abc' .=. 'bc'", "Boolean:TRUE"},
      {"'abc' contains 'x'", "Boolean:FALSE"},
      {"'abc' .=. nonestring", "Boolean:TRUE"},
      {"nonestring .=. 'a'", "Boolean:FALSE"},
      {"nonestring .= 'a'", "Boolean:FALSE"},
      {"nonestring ~ ''", "Boolean:TRUE"},
      {"'a' ~ nonestring", "Boolean:FALSE"},
      {"1 .= 2", "error 73"},
      {"5 < 7", "Boolean:TRUE"},
      {"5 <= 5", "Boolean:TRUE"},
      {"5 <> 5", "Boolean:FALSE"},
      {"300 > 7", "Boolean:TRUE"},
      {"noneinteger < 1", "Boolean:TRUE"},
      {"noneinteger = nonebigint", "Boolean:TRUE"},
      {"'b' gt 'a'", "Boolean:TRUE"},
      {"1.5 = 1,5", "Boolean:TRUE"},
      {"'a' < 5", "error 73"},
      {"1.1.2000 < 2.1.2000", "Boolean:TRUE"},
      {"nonestring + nonestring", "String:NONE"},
      {"'a' + nonestring", "String:a"},
      {"nonestring + 'b'", "String:b"},
  };
  ExpectTable(cases, std::size(cases));
}

TEST(Expressions, LogicTables) {
  const Case cases[] = {
      {"true and true", "Boolean:TRUE"},
      {"true and false", "Boolean:FALSE"},
      {"true and noneboolean", "Boolean:NONE"},
      {"false and unknown_name", "Boolean:FALSE"},
      {"noneboolean and true", "Boolean:TRUE"},
      {"noneboolean and false", "Boolean:FALSE"},
      {"noneboolean and noneboolean", "Boolean:NONE"},
      {"true or unknown_name", "Boolean:TRUE"},
      {"false or true", "Boolean:TRUE"},
      {"false or noneboolean", "Boolean:NONE"},
      {"noneboolean or true", "Boolean:NONE"},
      {"noneboolean or false", "Boolean:NONE"},
      {"noneboolean or unknown_name", "error 77"},
      {"not noneboolean", "Boolean:FALSE"},
      {"not true", "Boolean:FALSE"},
      {"! false", "Boolean:TRUE"},
      {"not 5", "error 72"},
      {"1 and true", "error 73"},
      {"true && false || true", "Boolean:TRUE"},
  };
  ExpectTable(cases, std::size(cases));
}

TEST(Expressions, DatesTimesAndTimestamps) {
  int64_t days = DateToDayNumber(DateMake(1, 1, 2100)) - DateToDayNumber(DateMake(1, 1, 1971));
  std::string long_span = "BigInt:" + std::to_string(days * 86400);
  const Case cases[] = {
      {"31.12.1999 + 1", "Date:1.1.2000"},
      {"1 + 31.12.1999", "Date:1.1.2000"},
      {"1.1.2000 - 1", "Date:31.12.1999"},
      {"1.3.2000 - 29.2.2000", "Integer:1"},
      {"1.3.1900 - 28.2.1900", "Integer:1"},
      {"1.3.2400 - 28.2.2400", "Integer:2"},
      {"1.1.3001 - 1.1.3000", "Integer:365"},
      {"(1.1.5000 + 365) - 1.1.5000", "Integer:365"},
      {"1.1.5000 + 365 - 1.1.5000", "error 73"},  // 365 - date: chains nest to the right
      {"31.12.9999 - 1.1.0000", "Integer:3652424"},
      {"31.12.9999 + 1", "Date:NONE"},
      {"1.1.0000 - 1", "Date:NONE"},
      {"1 - 31.12.1999", "error 73"},
      {"nonedate + 1", "Date:NONE"},
      {"1.1.2000 + noneinteger", "Date:1.1.2000"},
      {"nonedate - 1.1.2000", "Integer:0"},
      {"8:00 + 60000", "Time:8:01:00.000"},
      {"8:00 - 7:00", "Integer:3600000"},
      {"nonetime + 5", "Time:NONE"},
      {"8:00 - nonetime", "Integer:0"},
      {"1.1.2000 0:00 + 1", "Timestamp:1.1.2000 0:00:01"},
      {"1.1.2000 0:00 - 1", "Timestamp:31.12.1999 23:59:59"},
      {"1.1.2000 0:00 + 86401", "Timestamp:2.1.2000 0:00:01"},
      {"1.1.2000 0:00 - 86401", "Timestamp:30.12.1999 23:59:59"},
      {"2.1.2000 8:00 - 1.1.2000 8:00", "Integer:86400"},
      {"1.1.2100 0:00 - 1.1.1971 0:00", long_span.c_str()},
      {"nonetimestamp + 1", "Timestamp:NONE"},
      {"1.1.2000 0:00 - nonetimestamp", "Integer:0"},
      {"(1.1.0000 0:00 - 1) = 1.1.0000 0:00", "Boolean:TRUE"},
      {"(1.1.0000 0:00 - 1) = 1.1.0000 0:01", "Boolean:FALSE"},
      {"1.1.2000 - 1.1.2000 0:00", "error 73"},
  };
  ExpectTable(cases, std::size(cases));
}

TEST(Expressions, BuiltinFunctions) {
  const Case cases[] = {
      {"GetVersion('MAJOR')", "Integer:7"},
      {"getversion('minor')", "Integer:0"},
      {"GetVersion('patch')", "Integer:10"},
      {"GetVersion('build')", "Integer:-1"},
      {"GetVersion('majors')", "Integer:-1"},
      {"StrLenght(nonestring)", "Integer:0"},
      {"StrLenght('abc')", "Integer:3"},
      {"-StrLenght('abc')", "Integer:-3"},
      {"StrLenght('a', 'b')", "error 105"},
      {"StrLenght()", "error 105"},
      {"StrLenght(5)", "error 106"},
      {"Str2URLStr('a', 'b')", "error 106"},
      {"Str2URLStr('a b&c')", "String:a%20b%26c"},
      {"Str2URLStr('a_b-c', 1)", "String:a_b%2Dc"},
      {"Str2URLStr(nonestring)", "String:NONE"},
      {"Str2HTMLConstStr('a<b')", "String:a&lt;b"},
      {"Str2HTMLConstStr('\"&<>')", "String:&quot;&amp;&lt;&gt;"},
      {"Str2HTMLConstStr('x'' onmouseover=''a')", "String:x&#39; onmouseover=&#39;a"},
      {"Str2HTMLConstStr(nonestring)", "String:NONE"},
      {"Str2DVConstStr('it''s')", "String:'it''s'"},
      {"Str2DVConstStr('a'#13#10'b')", "String:'a'#13#10'b'"},
      {"Str2DVConstStr(nonestring)", "String:''"},
      {"ToString(5)", "String:5"},
      {"ToString(1.5, -102)", "String:1,50"},
      {"ToString(31.12.1999)", "String:31.12.1999"},
      {"ToString('x', 'y')", "error 106"},
      {"GetEnv('REMOTE_ADDR')", "String:NONE"},
      {"GetEnv(nonestring)", "String:NONE"},
      {"-Str2HTMLConstStr('a')", "error 72"},
      {"Unknown(1)", "error 77"},
      {"ToString(missing)", "error 77"},
  };
  ExpectTable(cases, std::size(cases));
}

TEST(Expressions, References) {
  TestVariables variables;
  variables.Texts("three", {"a", "b", "c"}).Text("word", "x").Integer("n", 4);
  variables.set().FindOrAdd(nullptr, "empty", 0, false);
  const Case cases[] = {
      {"three", "String:a"},
      {"three[2]", "String:c"},
      {"three[3]", "error 75"},
      {"three[-1]", "error 75"},
      {"three['a']", "error 74"},
      {"three#", "Integer:3"},
      {"three[1]#", "Integer:1"},
      {"-n", "Integer:-4"},
      {"-word", "error 72"},
      {"exists three[2]", "Boolean:TRUE"},
      {"exists three[3]", "Boolean:FALSE"},
      {"exists nothing", "Boolean:FALSE"},
      {"exists three['a']", "error 74"},
      {"exists r.a", "Boolean:FALSE"},
      {"nothing", "error 77"},
      {"r.a", "error 77"},
      {"`Three`[1]", "String:b"},
      {"empty", "none"},
      {"empty#", "Integer:0"},
  };
  ExpectTable(cases, std::size(cases), &variables.set());
}

TEST(Expressions, ResultsCarryTheRequestFlag) {
  TestVariables variables;
  variables.Text("page", "3");
  std::unique_ptr<Variable> sum(EvaluateExpressionText("'x' + page", &variables.set(), nullptr));
  ASSERT_NE(sum, nullptr);
  EXPECT_TRUE(sum->from_request());
  std::unique_ptr<Variable> constant(
      EvaluateExpressionText("'x' + 'y'", &variables.set(), nullptr));
  ASSERT_NE(constant, nullptr);
  EXPECT_FALSE(constant->from_request());
}

}  // namespace
}  // namespace dv::test
