// Tests of the form script library: the layout of its blocks, and its functions run under
// node (time zone Europe/Prague) over a table of calls and expected results.
#include "wizards/form_script/form_script_library.h"
#include "wizards/form_script/testing/node_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>


namespace dv {
namespace {

TEST(FormScriptLibraryTest, BlocksAreCrLfLinesWithFunctionsAtTheLeftMargin) {
  for (int i = 0; i < kFormScriptBlockCount; ++i) {
    const std::string& text = FormScriptBlockText(static_cast<FormScriptBlock>(i));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.compare(0, 9, "function "), 0) << i;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << i;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      ASSERT_GT(at, 0u);
      EXPECT_EQ(text[at - 1], '\r') << i;
    }
  }
  EXPECT_EQ(FormScriptBlockText(FormScriptBlock::kEmailMask),
            "function _fw_isMaskEmail(object_value)\r\n  {\r\n    if( object_value.length==0 ) "
            "return false;\r\n    apos=object_value.indexOf('@');\r\n    if( apos==-1 ) return "
            "false;\r\n    dotpos=object_value.lastIndexOf('.');\r\n    if( dotpos==-1 || "
            "dotpos<apos ) return false;\r\n    if( dotpos==object_value.length-1 ) return "
            "false;\r\n    return true;\r\n  }\r\n");
}

struct Call {
  const char* expression;
  const char* expected;
};

// Each expression is JavaScript over the library; _d shows a date object.
constexpr Call kCalls[] = {
    {"_fw_isMaskEmail('jan@firma.cz')", "true"},
    {"_fw_isMaskEmail('jan.novak@cz')", "false"},
    {"_fw_isMaskEmail('jan@firma.')", "false"},
    {"_fw_isMaskEmail('firma.cz')", "false"},
    {"_fw_isMaskEmail('')", "false"},
    {"_fw_isinteger('12')", "true"},
    {"_fw_isinteger('-12')", "true"},
    {"_fw_isinteger('1.5')", "false"},
    {"_fw_isinteger('.5')", "false"},
    {"_fw_isinteger('-')", "false"},
    {"_fw_isinteger('NULL')", "true"},
    {"_fw_isinteger('')", "false"},
    {"_fw_isnumber('+1.5')", "true"},
    {"_fw_isnumber('.5')", "true"},
    {"_fw_isnumber('1.5.2')", "false"},
    {"_fw_isnumber(' 5')", "false"},
    {"_fw_isnumber('5 ')", "true"},
    {"_fw_isnumber('5 3')", "false"},
    {"_fw_isnumber('1.5 3')", "false"},
    {"_fw_isnumber('1a')", "false"},
    {"_fw_isnumber('-')", "false"},
    {"_fw_isnumber('+')", "false"},
    {"_fw_isnumber('.')", "false"},
    {"_fw_isnumber('- 5')", "false"},
    {"_fw_isnumber('NULL')", "true"},
    {"_fw_checkrange('7', 1, null)", "true"},
    {"_fw_checkrange('0', 1, 31)", "false"},
    {"_fw_checkrange('x', 0, 10)", "false"},
    {"_fw_checkrange('', 0, 10)", "false"},
    {"_fw_isday('2000', '2', '29')", "true"},
    {"_fw_isday('1900', '2', '29')", "false"},
    {"_fw_isday('2004', '2', '29')", "true"},
    {"_fw_isday('2001', '4', '31')", "false"},
    {"_d(new _fw_date2fwDate('29.2.2000'))", "29.2.2000 0:00:00.000"},
    {"_d(new _fw_date2fwDate('29/2/2000'))", "29.2.2000 0:00:00.000"},
    {"_d(new _fw_date2fwDate('31.1.2000'))", "31.1.2000 0:00:00.000"},
    {"_d(new _fw_date2fwDate('29.2.1900'))", "error"},
    {"_d(new _fw_date2fwDate('31.4.2001'))", "error"},
    {"_d(new _fw_date2fwDate('1.13.2000'))", "error"},
    {"_d(new _fw_date2fwDate('1.NULL.2000'))", "error"},
    {"_d(new _fw_date2fwDate('1.2.'))", "error"},
    {"_d(new _fw_date2fwDate('1.2'))", "error"},
    {"_d(new _fw_date2fwDate('NULL'))", "none"},
    {"_d(new _fw_date2fwDate(''))", "error"},
    {"_d(new _fw_time2fwDate('23:59'))", "31.12.1899 23:59:00.000"},
    {"_d(new _fw_time2fwDate('24:00'))", "error"},
    {"_d(new _fw_time2fwDate('10:30:15.250'))", "31.12.1899 10:30:15.250"},
    {"_d(new _fw_time2fwDate('10:30.5'))", "error"},
    {"_d(new _fw_time2fwDate('NULL:30'))", "error"},
    {"_d(new _fw_time2fwDate('NULL'))", "none"},
    {"_d(new _fw_timestamp2fwDate('1.2.2000 10:30'))", "1.2.2000 10:30:00.000"},
    {"_d(new _fw_timestamp2fwDate('1.2.2000 10:30:15'))", "1.2.2000 10:30:15.000"},
    {"_d(new _fw_timestamp2fwDate('29.2.2000 23:59:59'))", "29.2.2000 23:59:59.000"},
    {"_d(new _fw_timestamp2fwDate('1.2.2000'))", "error"},
    {"_d(new _fw_timestamp2fwDate('1.2.2000 10'))", "error"},
    {"_d(new _fwDate_create(2000, 2, 29, 12, 0, 0, 0))", "29.2.2000 12:00:00.000"},
    {"_d(new _fwDate_create(50, 1, 1, 0, 0, 0, 0))", "1.1.50 0:00:00.000"},
    {"_d(new _fwDate_addDay(new _fwDate_create(2020, 3, 28, 0, 0, 0, 0), 2))",
     "30.3.2020 0:00:00.000"},
    {"_d(new _fwDate_addSec1000(new _fwDate_create(2020, 3, 29, 1, 30, 0, 0), 3600000))",
     "29.3.2020 3:30:00.000"},
    {"new _fwDate_subtractDate(new _fwDate_create(2020, 3, 30, 0, 0, 0, 0), "
     "new _fwDate_create(2020, 3, 29, 0, 0, 0, 0)).date.valueOf()",
     "86400000"},
    {"new _fwDate_subtractDate(new _fw_date2fwDate('NULL'), "
     "new _fwDate_create(2020, 3, 29, 0, 0, 0, 0)).date.valueOf()",
     "0"},
    {"_fwDate_compare(new _fw_date2fwDate('NULL'), new _fw_date2fwDate('NULL'))", "0"},
    {"_fwDate_compare(new _fw_date2fwDate('NULL'), new _fw_date2fwDate('1.1.2000'))", "-1"},
    {"_fwDate_compare(new _fw_date2fwDate('1.1.2000'), new _fw_date2fwDate('NULL'))", "1"},
    {"_fwDate_compare(new _fw_date2fwDate('x'), new _fw_date2fwDate('1.1.2000'))", "0"},
    {"_fwDate_compare(new _fw_time2fwDate('10:30'), new _fwDate_create(1899, 12, 31, 10, 30, 0, "
     "0))",
     "0"},
    {"_fwDate_compare(new _fwDate_nowtime(), new _fwDate_create(1899, 12, 31, 23, 59, 59, 999)) <= "
     "0",
     "true"},
    {"new _fwDate_nowdate().date.getHours()", "0"},
    {"new _fwDate_nowtimestamp().date.getMilliseconds()", "0"},
    {"_fw_hasvalue({value: 'x'}, 'TEXT')", "true"},
    {"_fw_hasvalue({value: ''}, 'PASSWORD')", "false"},
    {"_fw_hasvalue({length: 2, options: [{selected: false}, {selected: true}]}, 'SELECT')", "true"},
    {"_fw_hasvalue({length: 1, 0: {checked: false}}, 'RADIO')", "false"},
    {"_fw_hasvalue({checked: true}, 'SINGLE_VALUE_CHECKBOX')", "true"},
    {"_fw_hasvalue({}, 'OTHER')", "undefined"},
};

constexpr char kShow[] = R"(
function _d(o) {
  if (o.error) return "error";
  if (o.none) return "none";
  var x = o.date, m = x.getMinutes(), s = x.getSeconds(), ms = x.getMilliseconds();
  return x.getDate() + "." + (x.getMonth() + 1) + "." + x.getFullYear() + " " + x.getHours() +
         ":" + (m < 10 ? "0" : "") + m + ":" + (s < 10 ? "0" : "") + s + "." +
         (ms < 100 ? "0" : "") + (ms < 10 ? "0" : "") + ms;
}
)";

TEST(FormScriptLibraryTest, FunctionsUnderNode) {
  std::string program = FormScriptLibraryText() + kShow + "var _out = [];\n";
  for (const Call& call : kCalls) {
    program += "_out.push(String(" + std::string(call.expression) + "));\n";
  }
  program += "console.log(_out.join('\\n'));\n";
  std::string output;
  ASSERT_TRUE(testing_support::RunNodeScript(DV_NODE_PROGRAM, program, "form_script", &output))
      << output;
  std::vector<std::string> results;
  std::stringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) results.push_back(line);
  ASSERT_EQ(results.size(), std::size(kCalls)) << output;
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i], kCalls[i].expected) << kCalls[i].expression;
  }
}

}  // namespace
}  // namespace dv
