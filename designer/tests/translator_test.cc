// Tests of the expression translator: types and consumed lengths over a table of texts, the
// lookups of names through components, bindings and cursor lists, and the limits.
#include <gtest/gtest.h>

#include <string>

#include "common/value_kind.h"
#include "designer/connector.h"
#include "designer/expression_translator.h"
#include "designer/expression_types.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"
#include "designer_test_support.h"

namespace dv {
namespace {

// Bindings of the table: i, j, k integers, r real, s and t strings, d a date, tm a time,
// ts a timestamp, b and c booleans.
class TranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const struct {
      const char* name;
      int type;
    } kBound[] = {{"i", kTypeInteger}, {"j", kTypeInteger}, {"k", kTypeInteger},
                  {"r", kTypeReal},    {"s", kTypeString},  {"t", kTypeString},
                  {"d", kTypeDate},    {"tm", kTypeTime},   {"ts", kTypeTimestamp},
                  {"b", kTypeBool},    {"c", kTypeBool}};
    for (const auto& bound : kBound) {
      bindings_.Add(new JsNameBinding(bound.name, bound.name, nullptr, bound.type));
    }
  }

  int Type(const char* text, int* consumed = nullptr) {
    return translator_.GetExpressionType(nullptr, &components_, nullptr, &bindings_, nullptr, text,
                                         consumed);
  }

  ExpressionTranslator translator_;
  ComponentArray components_;
  JsBindingArray bindings_;
};

TEST_F(TranslatorTest, TypesOfTexts) {
  const struct {
    const char* text;
    int type;
  } cases[] = {
      // literals
      {"1,5", kTypeReal},
      {"1.5", kTypeReal},
      {"1.2.2000", kTypeDate},
      {"1. 2. 2000 10:30", kTypeTimestamp},
      {"1.2.2000 10:30:15", kTypeTimestamp},
      {"10:30", kTypeTime},
      {"10:30:15", kTypeTime},
      {"'a'", kTypeString},
      {"\"ab c\"", kTypeString},
      {"true", kTypeBool},
      {"FALSE", kTypeBool},
      {"-5", kTypeInteger},
      {"+2,5", kTypeReal},
      {"'č'", kTypeString},
      // lexical errors, range checks and bounds
      {"1.5.", kTypeError},
      {"1. x", kTypeError},
      {"'ab'", kTypeError},
      {"'", kTypeError},
      {"'a", kTypeError},
      {"99999999999", kTypeError},
      {"32.13.2000", kTypeError},
      {"25:00", kTypeError},
      {"1,", kTypeError},
      {"a & b", kTypeError},
      {"-'a'", kTypeError},
      {"`unclosed", kTypeError},
      {"$", kTypeError},
      // the expression must end where the text ends
      {"1.2.2000 10", kTypeError},
      {"1 2", kTypeError},
      {"(i) * j + k", kTypeError},
      {"(b) and (c) or b", kTypeError},
      {"b or (c) and b", kTypeError},
      {"(i) < j and b", kTypeError},
      {"i + (j) * k", kTypeError},
      {"", kTypeError},
      // operators and the type table
      {"i - j - k", kTypeInteger},
      {"i / j / k", kTypeInteger},
      {"i + r", kTypeReal},
      {"i div j", kTypeInteger},
      {"i mod j", kTypeInteger},
      {"i % j", kTypeInteger},
      {"r div i", kTypeError},
      {"d + 1", kTypeDate},
      {"1 + d", kTypeDate},
      {"d - 1", kTypeDate},
      {"d - d", kTypeInteger},
      {"1 - d", kTypeError},
      {"tm - tm", kTypeInteger},
      {"ts - 60", kTypeTimestamp},
      {"ts - ts", kTypeInteger},
      {"s + t", kTypeString},
      {"s - t", kTypeError},
      {"s .=. t", kTypeBool},
      {"s contains t", kTypeBool},
      {"s .= t", kTypeBool},
      {"s ~ t", kTypeBool},
      {"i < r", kTypeBool},
      {"d >= 1.1.2000", kTypeBool},
      {"d = tm", kTypeError},
      {"true = true", kTypeError},
      {"b and c", kTypeBool},
      {"b && c || b", kTypeBool},
      {"!b", kTypeBool},
      {"not i < j", kTypeBool},
      {"not (b)", kTypeError},
      {"not not b", kTypeError},
      {"i < j < k", kTypeError},
      {"i == j", kTypeBool},
      {"i != j", kTypeBool},
      {"i <> j", kTypeBool},
      {"i eq j", kTypeBool},
      {"(i + j) * k", kTypeInteger},
      {"(i + j) < k", kTypeBool},
      {"(b)", kTypeBool},
      {"-i", kTypeInteger},
      {"-d", kTypeDate},
      // names
      {"x", kTypeError},
      {"x#", kTypeInteger},
      {"i[1]", kTypeInteger},
      {"i[s]", kTypeError},
      {"a.b.c", kTypeError},
      {"x.y", kTypeUnknownName},
      {"x.y and b", kTypeUnknownName},
      {"i j", kTypeError},
      {"i(", kTypeError},
      {"`i`", kTypeInteger},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Type(c.text), c.type) << c.text;
  }
}

TEST_F(TranslatorTest, ConsumedLengthMarksTheErrorPosition) {
  const struct {
    const char* text;
    int consumed;
  } cases[] = {
      {"", 0}, {"   ", 3}, {"\"open", 5}, {"i + $", 4}, {"i j", 3}, {"1.5. x", 5},
  };
  for (const auto& c : cases) {
    int consumed = -1;
    EXPECT_EQ(Type(c.text, &consumed), kTypeError) << c.text;
    EXPECT_EQ(consumed, c.consumed) << c.text;
  }
  int consumed = -1;
  EXPECT_EQ(Type("i + j", &consumed), kTypeInteger);
  EXPECT_EQ(consumed, 5);
  consumed = -1;
  EXPECT_EQ(
      translator_.GetExpressionType(nullptr, nullptr, nullptr, nullptr, nullptr, "1", &consumed),
      kTypeError);
  EXPECT_EQ(consumed, -1);  // no component list: the length is not written
}

TEST_F(TranslatorTest, NestingIsBounded) {
  std::string deep(300, '(');
  deep += "1" + std::string(300, ')');
  EXPECT_EQ(Type(deep.c_str()), kTypeError);
  EXPECT_EQ(translator_.error(), kTranslatorTooDeep);
  std::string chain = "1";
  for (int i = 0; i < 300; ++i) chain += " + 1";
  EXPECT_EQ(Type(chain.c_str()), kTypeError);
  std::string fine(100, '(');
  fine += "1" + std::string(100, ')');
  EXPECT_EQ(Type(fine.c_str()), kTypeInteger);
}

TEST_F(TranslatorTest, NullBindingsAreSkipped) {
  JsBindingArray bindings;
  bindings.Add(nullptr);
  bindings.Add(new JsNameBinding("x", "x", nullptr, kTypeString));
  EXPECT_EQ(translator_.GetExpressionType(nullptr, &components_, nullptr, &bindings, nullptr, "x",
                                          nullptr),
            kTypeString);
}

TEST_F(TranslatorTest, CheckExpressionType) {
  EXPECT_TRUE(translator_.CheckExpressionType("5", kTypeReal));
  EXPECT_FALSE(translator_.CheckExpressionType("5.0", kTypeInteger));
  EXPECT_TRUE(translator_.CheckExpressionType("'x'", kTypeString));
  EXPECT_TRUE(translator_.CheckExpressionType("1.1.2000", kTypeDate));
  EXPECT_FALSE(translator_.CheckExpressionType("x", kTypeString));
  EXPECT_FALSE(translator_.CheckExpressionType(nullptr, kTypeString));
}

TEST(TranslatorNamesTest, NamesTypedThroughComponents) {
  dvtest::FakeCursors cursors;
  cursors.statements["SELECT name, born FROM people"].columns = {
      {"name", static_cast<int>(ValueKind::kString)}, {"born", static_cast<int>(ValueKind::kDate)}};
  dvtest::RecordingPresentation presentation;
  presentation.projects["proj"] = {"counter"};
  presentation.variable_kinds["counter"] = static_cast<int>(ValueKind::kInteger);

  Connector connector;
  auto* select = new SQLStatementComponent();
  select->result_name = "p";
  select->text = "SELECT name, born FROM people";
  connector.components().Add(select);
  connector.components().Add(new ProgramComponent(std::string("proj"), std::string("x;")));
  connector.components().Add(
      new GetVariableComponent(std::string("alias"), std::string("counter")));
  ExpressionTranslator translator;
  auto type = [&](const char* text, const char* cursor_list = nullptr) {
    return translator.GetExpressionType(nullptr, &connector.components(), &connector, nullptr,
                                        cursor_list, text, nullptr);
  };
  EXPECT_EQ(type("p.name"), kTypeString);
  EXPECT_EQ(type("P.BORN > 1.1.2000"), kTypeBool);
  EXPECT_EQ(type("p.missing"), kTypeError);
  EXPECT_EQ(type("p.CurrentRecord"), kTypeInteger);
  EXPECT_EQ(type("p.TotalCount[1]"), kTypeInteger);
  EXPECT_EQ(type("p.name['x']"), kTypeError);  // an index must be an integer
  EXPECT_EQ(type("q.name"), kTypeUnknownName);
  EXPECT_EQ(type("p#"), kTypeInteger);
  EXPECT_EQ(type("alias + 1"), kTypeInteger);
  std::string cursor_list = dvtest::DoubleNul({"p"});
  EXPECT_EQ(type("name", cursor_list.c_str()), kTypeString);
  EXPECT_EQ(type("Offset", cursor_list.c_str()), kTypeInteger);
  EXPECT_EQ(type("name"), kTypeError);
  EXPECT_EQ(cursors.open_cursors, 0);  // every cursor opened was closed
}

TEST(TranslatorNamesTest, GetVariableFindsTheNearestCompilingProgram) {
  dvtest::RecordingPresentation presentation;
  presentation.projects["proj"] = {"v"};
  presentation.variable_kinds["v"] = static_cast<int>(ValueKind::kTimestamp);
  Connector connector;
  connector.components().Add(new ProgramComponent(std::string("proj"), std::nullopt));
  auto* get = new GetVariableComponent(std::string("a"), std::string("v"));
  connector.components().Add(get);
  EXPECT_EQ(get->GetVariableType(nullptr, connector), kTypeTimestamp);
  GetVariableComponent outside(std::string("a"), std::string("v"));
  EXPECT_EQ(outside.GetVariableType(nullptr, connector), kTypeError);
  Connector no_program;
  auto* lonely = new GetVariableComponent(std::string("a"), std::string("v"));
  no_program.components().Add(lonely);
  EXPECT_EQ(lonely->GetVariableType(nullptr, no_program), kTypeError);
}

}  // namespace
}  // namespace dv
