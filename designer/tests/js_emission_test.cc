// Tests of the JavaScript emission: the exact forms of the prelude lines and expression
// texts, and the table of conditions and values of fixtures/expression_cases.txt run under
// node with the form script library, held to the results that dvcgi's template evaluator
// gives the same table (expression_table_test.cc).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "designer/expression_translator.h"
#include "designer/expression_types.h"
#include "designer/js_text.h"
#include "designer/string_builder.h"
#include "designer_test_support.h"
#include "dvkernel.h"
#include "expression_table.h"
#include "wizards/form_script/form_script_library.h"

namespace dv {
namespace {

struct Emitted {
  bool ok = false;
  std::string prelude;
  std::string expression;
  int type = 0;
};

class JsEmissionTest : public ::testing::Test {
 protected:
  Emitted Emit(const char* text) {
    Emitted out;
    std::unique_ptr<TranslatorNode> tree;
    out.type = translator_.ParseToTree(nullptr, &components_, nullptr, &bindings_, nullptr, text,
                                       nullptr, &tree);
    if (!tree) return out;
    ResetJsTempNumbers();
    StringBuilder prelude;
    StringBuilder expression;
    out.ok =
        tree->EmitPrelude(translator_, prelude) && tree->EmitExpression(translator_, expression);
    out.prelude = prelude.text();
    out.expression = expression.text();
    return out;
  }
  void Bind(const char* name, const char* direct, const char* constructor, int type) {
    bindings_.Add(new JsNameBinding(name, direct, constructor, type));
  }

  ExpressionTranslator translator_;
  ComponentArray components_;
  JsBindingArray bindings_;
};

TEST_F(JsEmissionTest, ExactForms) {
  Bind("a", "a", nullptr, kTypeInteger);
  Bind("b", "b", nullptr, kTypeInteger);
  Bind("c", "c", nullptr, kTypeInteger);
  Bind("x", "x", nullptr, kTypeReal);
  Bind("day", "f.day", nullptr, kTypeDate);
  Bind("today", nullptr, "new _fwDate_nowdate()", kTypeDate);
  Bind("now", nullptr, "new _fwDate_nowtimestamp()", kTypeTimestamp);
  Bind("name", "f.name.value", nullptr, kTypeString);
  const struct {
    const char* text;
    const char* prelude;
    const char* expression;
  } cases[] = {
      {"a - b - c", "", "(a-(b-c))"},
      {"a / b / c", "", "(a/(b/c))"},
      {"7 div 2", "", "Math.trunc(7/2)"},
      {"a mod b", "", "(a%b)"},
      {"-a + 1", "", "((-a)+1)"},
      {"5 - -3", "", "(5-(-3))"},
      {"x > 1,5", "", "(x>1.5)"},
      {"x < 0.1", "", "(x<0.1)"},
      {"name = \"it's\"", "", "(f.name.value=='it\\'s')"},
      {"name + \"</b>\\\"", "", "(f.name.value+'<\\/b>\\\\')"},
      {"name .=. 'x'", "", "(f.name.value.indexOf('x')>=0)"},
      {"name .= 'x' and a <> 1", "", "((f.name.value.indexOf('x')==0)&&(a!=1))"},
      {"day > 1.1.2000", "  _tmp1=new _fwDate_create(2000,1,1,0,0,0,0);\r\n",
       "(_fwDate_compare(f.day,  _tmp1)>0)"},
      {"not day > 1.1.2000", "  _tmp1=new _fwDate_create(2000,1,1,0,0,0,0);\r\n",
       "!(_fwDate_compare(f.day,  _tmp1)>0)"},
      {"today - 1.1.2000 > 30",
       "  _tmp1=new _fwDate_nowdate();\r\n"
       "  _tmp2=new _fwDate_create(2000,1,1,0,0,0,0);\r\n"
       "  _tmp3=new _fwDate_subtractDate(_tmp1,  _tmp2);\r\n",
       "((_tmp3.date.valueOf()/86400000)>30)"},
      {"day - 2 = today",
       "  _tmp1=new _fwDate_addDay(f.day,-(2));\r\n  _tmp2=new _fwDate_nowdate();\r\n",
       "(_fwDate_compare(_tmp1,_tmp2)==0)"},
      {"1 + day < today",
       "  _tmp1=new _fwDate_addDay(f.day,(1));\r\n  _tmp2=new _fwDate_nowdate();\r\n",
       "(_fwDate_compare(_tmp1,_tmp2)<0)"},
      {"now - 60 < now",
       "  _tmp1=new _fwDate_nowtimestamp();\r\n"
       "  _tmp2=new _fwDate_addSec1000(_tmp1,-(60)*1000);\r\n"
       "  _tmp3=new _fwDate_nowtimestamp();\r\n",
       "(_fwDate_compare(_tmp2,_tmp3)<0)"},
      {"10:30 < 11:00",
       "  _tmp1=new _fwDate_create(1899,12,31,10,30,0,0);\r\n"
       "  _tmp2=new _fwDate_create(1899,12,31,11,0,0,0);\r\n",
       "(_fwDate_compare(  _tmp1,  _tmp2)<0)"},
  };
  for (const auto& c : cases) {
    Emitted emitted = Emit(c.text);
    ASSERT_TRUE(emitted.ok) << c.text;
    EXPECT_EQ(emitted.prelude, c.prelude) << c.text;
    EXPECT_EQ(emitted.expression, c.expression) << c.text;
  }
}

TEST_F(JsEmissionTest, NamesWithoutJavaScriptFail) {
  dvtest::RecordingPresentation presentation;
  Bind("empty", nullptr, nullptr, kTypeInteger);
  Bind("day", "f.day", nullptr, kTypeDate);
  EXPECT_FALSE(Emit("empty > 1").ok);  // a binding without text is no value
  EXPECT_TRUE(presentation.messages.empty());
  EXPECT_FALSE(Emit("-day > 1.1.2000").ok);  // only numbers are negated
  EXPECT_FALSE(Emit("'a' ~ 'A'").ok);        // no JavaScript form
  EXPECT_EQ(Emit("x#").ok, false);           // known to the translator, bound to nothing
  ASSERT_EQ(presentation.messages.size(), 1u);
  EXPECT_EQ(presentation.messages[0], "Error: HTDHodnota::pid==NULL");
}

TEST(JsTextTest, Literals) {
  EXPECT_EQ(JsStringLiteral("a'b\"c\\d\r\n</x>"), "'a\\'b\\\"c\\\\d\\r\\n<\\/x>'");
  EXPECT_EQ(JsStringLiteral("\x01\u2028"), "'\\x01\\u2028'");
  EXPECT_EQ(JsInteger(-5), "(-5)");
  std::string text;
  ASSERT_TRUE(JsReal(0.1, &text));
  EXPECT_EQ(text, "0.1");
  ASSERT_TRUE(JsReal(1e-7, &text));
  EXPECT_EQ(text, "1e-07");
  ASSERT_TRUE(JsReal(-0.0, &text));
  EXPECT_EQ(text, "(-0)");
  ResetJsTempNumbers();
  EXPECT_EQ(NextJsTempNumber(), 1);
  EXPECT_EQ(NextJsTempNumber(), 2);
}

// ---- The table under node ------------------------------------------------------------------

// The binding of a table variable: its value as JavaScript.
JsNameBinding* BindingOf(const dvtest::TableVariable& variable, ExpressionTranslator& translator) {
  static const struct {
    const char* name;
    int type;
    const char* none;  // the form field reader that gives the type's NONE
  } kTypes[] = {{"integer", kTypeInteger, nullptr},
                {"real", kTypeReal, nullptr},
                {"string", kTypeString, nullptr},
                {"boolean", kTypeBool, nullptr},
                {"date", kTypeDate, "new _fw_date2fwDate(\"NULL\")"},
                {"time", kTypeTime, "new _fw_time2fwDate(\"NULL\")"},
                {"timestamp", kTypeTimestamp, "new _fw_timestamp2fwDate(\"NULL\")"}};
  int type = 0;
  const char* none = nullptr;
  for (const auto& entry : kTypes) {
    if (variable.type == entry.name) {
      type = entry.type;
      none = entry.none;
    }
  }
  if (dvtest::IsNoneValue(variable)) {
    // A field left "NULL" in the form: the NONE of the browser's date objects.
    if (none == nullptr) return nullptr;
    return new JsNameBinding(variable.name.c_str(), nullptr, none, type);
  }
  // The value is a constant of the language: its JavaScript comes from the translator.
  ComponentArray no_components;
  std::unique_ptr<TranslatorNode> tree;
  translator.ParseToTree(nullptr, &no_components, nullptr, nullptr, nullptr, variable.value.c_str(),
                         nullptr, &tree);
  if (!tree) return nullptr;
  StringBuilder prelude;
  StringBuilder expression;
  if (!tree->EmitPrelude(translator, prelude) || !tree->EmitExpression(translator, expression)) {
    return nullptr;
  }
  std::string text = prelude.length() > 0 ? std::string(prelude.text()) : "";
  if (!text.empty()) {
    size_t equals = text.find('=');
    std::string constructor = text.substr(equals + 1, text.rfind(';') - equals - 1);
    return new JsNameBinding(variable.name.c_str(), nullptr, constructor.c_str(), type);
  }
  return new JsNameBinding(variable.name.c_str(), expression.text(), nullptr, type);
}

constexpr char kFormatter[] = R"(
function _pad(n, width) { var t = String(n); while (t.length < width) t = "0" + t; return t; }
function _fmt(v, type) {
  if (type == 1) return v ? "true" : "false";
  if (type == 2 || type == 3) return String(v);
  if (type == 4) return JSON.stringify(v);
  if (v.error) return "ERROR";
  if (v.none) return "NONE";
  var x = v.date;
  var day = x.getDate() + "." + (x.getMonth() + 1) + "." + x.getFullYear();
  var time = x.getHours() + ":" + _pad(x.getMinutes(), 2) + ":" + _pad(x.getSeconds(), 2);
  if (type == 5) return "D " + day;
  if (type == 6) return "T " + time + "." + _pad(x.getMilliseconds(), 3);
  return "TS " + day + " " + time;
}
)";

// The emitted JavaScript of every case runs under node with the form script library and
// must give the table's result, which dvcgi's template evaluator gives too
// (expression_table_test.cc), unless the table records the browser's own answer and why.
TEST(JsEmissionTableTest, NodeAgreesWithTheEvaluatorsResults) {
  dvtest::ExpressionTable table;
  std::string error;
  ASSERT_TRUE(dvtest::ReadExpressionTable(&table, &error)) << error;
  ASSERT_FALSE(table.cases.empty());

  ExpressionTranslator translator;
  JsBindingArray bindings;
  for (const dvtest::TableVariable& variable : table.variables) {
    JsNameBinding* binding = BindingOf(variable, translator);
    ASSERT_NE(binding, nullptr) << variable.name;
    bindings.Add(binding);
  }
  std::string program = FormScriptLibraryText() + kFormatter + "var _out = [];\n";
  ComponentArray components;
  for (const dvtest::TableCase& c : table.cases) {
    std::unique_ptr<TranslatorNode> tree;
    int type = translator.ParseToTree(nullptr, &components, nullptr, &bindings, nullptr,
                                      c.expression.c_str(), nullptr, &tree);
    ASSERT_TRUE(tree) << c.expression << " has type " << type;
    ResetJsTempNumbers();
    StringBuilder prelude;
    StringBuilder expression;
    ASSERT_TRUE(tree->EmitPrelude(translator, prelude)) << c.expression;
    ASSERT_TRUE(tree->EmitExpression(translator, expression)) << c.expression;
    program += "_out.push((function() { try {\n" + std::string(prelude.text()) + "  return _fmt(" +
               expression.text() + ", " + std::to_string(type) +
               "); } catch (e) { return 'EXCEPTION ' + e; } })());\n";
  }
  program += "console.log(_out.join('\\n'));\n";
  const char* scratch = std::getenv("DV_TEST_TMPDIR");
  std::string path = std::string(scratch != nullptr ? scratch : "/tmp") + "/expression_cases." +
                     std::to_string(getpid()) + ".js";
  {
    std::ofstream script(path, std::ios::binary);
    script << program;
  }
  std::string command = std::string("TZ=Europe/Prague '") + DV_NODE_PROGRAM + "' '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char chunk[4096];
  size_t got = 0;
  while ((got = fread(chunk, 1, sizeof(chunk), pipe)) > 0) output.append(chunk, got);
  ASSERT_EQ(pclose(pipe), 0) << output;
  std::remove(path.c_str());
  std::vector<std::string> results;
  std::stringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) results.push_back(line);
  ASSERT_EQ(results.size(), table.cases.size()) << output;
  for (size_t i = 0; i < table.cases.size(); ++i) {
    const dvtest::TableCase& c = table.cases[i];
    EXPECT_EQ(results[i], c.JsExpected())
        << "line " << c.line << ": " << c.expression
        << (c.reason.empty() ? "" : " (differs: " + c.reason + ")");
  }
}

}  // namespace
}  // namespace dv
