// The program language without a server: programs and run texts as a table of expected
// variable values and runtime errors, and the kernel encodings of the globals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "program_errors.h"
#include "program_value.h"
#include "project.h"

namespace dv::prezen {
namespace {

struct Case {
  const char* source;    // the program
  const char* run;       // the run text
  int result;            // 1 or the runtime error
  const char* variable;  // checked when the result is 1
  const char* expected;  // its text form
};

constexpr const char* kDecls =
    "var i : Integer; var b : BigInt; var r : Real; var m : Money; var s : String[5];\n"
    "var t : Text; var ok : Boolean; var d : Date; var n : Integer := 3 * 4;\n";

const Case kCases[] = {
    // Assignment, arithmetic, precedence, text joins.
    {kDecls, "i := 1 + 2 * 3", 1, "i", "7"},
    {kDecls, "i := (1 + 2) * 3 - -1", 1, "i", "10"},
    {kDecls, "i := 17 div 5 * 10 + 17 mod 5", 1, "i", "32"},
    {kDecls, "r := 7 / 2", 1, "r", "3.5"},
    {kDecls, "b := 4000000000 * 2", 1, "b", "8000000000"},
    {kDecls, "m := 10; m := m * 3 + ToMoney('0.55')", 1, "m", "30.55"},
    {kDecls, "m := 12.345", 1, "m", "12.35"},
    {kDecls, "t := 'a' .. 1 .. ' ' .. 2.5 .. ' ' .. true", 1, "t", "a1 2.5 TRUE"},
    {kDecls, "t := 'O''Brien'", 1, "t", "O'Brien"},
    {kDecls, "s := 'abcde'", 1, "s", "abcde"},
    {kDecls, "i := Length('žluť')", 1, "i", "4"},
    {kDecls, "", 1, "n", "12"},
    {kDecls, "d := ToDate('27.12.1995')", 1, "d", "27.12.1995"},
    {kDecls, "i := ToInteger(' 42 ') + ToInteger(2.9)", 1, "i", "44"},
    {kDecls, "t := ToString(ToTimestamp('27.12.1995 12:45:56'))", 1, "t", "27.12.1995 12:45:56"},
    {kDecls, "ok := Today() > ToDate('1.1.2000')", 1, "ok", "TRUE"},
    // Comparison and logic.
    {kDecls, "ok := 1 < 2 and 'abc' < 'abd' and not (2 = 3)", 1, "ok", "TRUE"},
    {kDecls, "ok := ToMoney(1) = 1 and 1.5 > ToMoney(1)", 1, "ok", "TRUE"},
    {kDecls, "ok := d = none and not IsNone(i)", 1, "ok", "TRUE"},
    // The right side of and/or runs only when needed: no division by zero here.
    {kDecls, "ok := false and 1 / 0 > 1", 1, "ok", "FALSE"},
    {kDecls, "ok := true or 1 div 0 = 1", 1, "ok", "TRUE"},
    // Control flow: if/elseif/else, while, procedures, return.
    {kDecls, "i := 5; if i > 3 then t := 'big' elseif i > 1 then t := 'mid' else t := 'low' end", 1,
     "t", "big"},
    {kDecls, "i := 2; if i > 3 then t := 'big' elseif i > 1 then t := 'mid' else t := 'low' end", 1,
     "t", "mid"},
    {kDecls, "i := 0; while i < 10 do i := i + 1; if i = 7 then t := 'seven' end end", 1, "i",
     "10"},
    {"var i : Integer;\nprocedure Inc\n  i := i + 1\nend\nprocedure Twice Inc; Inc end",
     "Twice; Twice", 1, "i", "4"},
    {"var i : Integer;\nprocedure P\n  i := 1; return; i := 2\nend", "P", 1, "i", "1"},
    {"VAR Qty : INTEGER; PROCEDURE RunProgram QTY := 9 END", "runprogram;", 1, "qty", "9"},
    {"-- comment\nvar i : Integer; -- trailing\n", "i := 1 -- end", 1, "i", "1"},
    // Runtime errors.
    {kDecls, "i := 1 div 0", kRunDivisionByZero, nullptr, nullptr},
    {kDecls, "r := 1 / 0", kRunDivisionByZero, nullptr, nullptr},
    {kDecls, "i := 2147483647 + 1", kRunOutOfRange, nullptr, nullptr},
    {kDecls, "b := 9223372036854775807 + 1", kRunOutOfRange, nullptr, nullptr},
    {kDecls, "i := 'x'", kRunTypeMismatch, nullptr, nullptr},
    {kDecls, "i := 1.5", kRunTypeMismatch, nullptr, nullptr},
    {kDecls, "t := 'a' + 1", kRunTypeMismatch, nullptr, nullptr},
    {kDecls, "s := 'abcdef'", kRunTextTooLong, nullptr, nullptr},
    {kDecls, "if 1 then i := 1 end", kRunTypeMismatch, nullptr, nullptr},
    {kDecls, "x := 1", kRunUnknownName, nullptr, nullptr},
    {kDecls, "NoSuchProcedure", kRunUnknownName, nullptr, nullptr},
    {kDecls, "i := ", kRunSyntax, nullptr, nullptr},
    {kDecls, "if true then i := 1", kRunSyntax, nullptr, nullptr},
    {kDecls, "while true do i := 1 end", kRunStepLimit, nullptr, nullptr},
    {"procedure Loop Loop end", "Loop", kRunCallDepth, nullptr, nullptr},
    {kDecls, "Error('out of stock')", kRunRaised, nullptr, nullptr},
    {kDecls, "i := d + 1", kRunNoneValue, nullptr, nullptr},
    {kDecls, "i := ToInteger('12a')", kRunBadValueText, nullptr, nullptr},
    {kDecls, "i := Length(1, 2)", kRunBadArguments, nullptr, nullptr},
};

TEST(LanguageTest, ProgramsGiveTheirValuesOrErrors) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.source) + " | " + c.run);
    Project project;
    std::string error;
    ASSERT_EQ(project.Compile("p", c.source, nullptr, &error), 1) << error;
    int result = project.RunText(c.run, nullptr, &error);
    EXPECT_EQ(result, c.result) << error;
    if (result != 1) {
      EXPECT_NE(error.find("line "), std::string::npos) << error;
    } else if (c.variable != nullptr) {
      int global = project.Find(c.variable);
      ASSERT_GE(global, 0);
      EXPECT_EQ(ValueToText(project.value(global)), c.expected);
    }
  }
}

TEST(LanguageTest, ProgramsThatDoNotCompile) {
  const char* kSources[] = {
      "var i : Integer; var I : Real;",   // declared twice (names ignore case)
      "var i : Whole;",                   // unknown kind
      "var s : String[0];",               // width out of range
      "procedure P i := 1 end",           // unknown variable
      "procedure P end procedure p end",  // defined twice
      "i := 1",                           // statements outside a procedure
      "var t : Text := 'open",            // no closing quote
      "var i : Integer := 1 div 0;",      // the initializer fails
  };
  for (const char* source : kSources) {
    Project project;
    std::string error;
    EXPECT_NE(project.Compile("p", source, nullptr, &error), 1) << source;
    EXPECT_FALSE(error.empty()) << source;
  }
}

TEST(LanguageTest, DeepNestingIsAnErrorNotACrash) {
  std::string deep = "var i : Integer; procedure P i := ";
  for (int k = 0; k < 5000; ++k) deep += "(";
  deep += "1";
  for (int k = 0; k < 5000; ++k) deep += ")";
  deep += " end";
  Project project;
  std::string error;
  EXPECT_EQ(project.Compile("p", deep, nullptr, &error), kRunSyntax);
}

TEST(LanguageTest, NestingAcrossProcedureCallsIsBounded) {
  // 100 nested ifs in a procedure that calls itself: far fewer calls than the call limit,
  // but more nesting than the interpreter takes.
  std::string source = "var i : Integer; procedure Deep i := i + 1 ";
  for (int k = 0; k < 100; ++k) source += "if true then ";
  source += "if i < 60 then Deep end";
  for (int k = 0; k < 100; ++k) source += " end";
  source += " end";
  Project project;
  std::string error;
  ASSERT_EQ(project.Compile("p", source, nullptr, &error), 1) << error;
  EXPECT_EQ(project.RunText("Deep", nullptr, &error), kRunCallDepth);
  EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
  // The same program with shallow nesting runs to its end.
  EXPECT_EQ(
      project.Compile("p", "var i : Integer; procedure Deep i := i + 1 if i < 60 then Deep end end",
                      nullptr, &error),
      1);
  EXPECT_EQ(project.RunText("Deep", nullptr, &error), 1) << error;
  EXPECT_EQ(ValueToText(project.value(0)), "60");
}

TEST(LanguageTest, ABlockEndsWithEndOnTheSameOrALaterLine) {
  // A connector joins a Program block's lines with blanks: the program sees one line.
  Project project;
  std::string error;
  ASSERT_EQ(project.Compile("p", "var x : Integer; var msg : Text;", nullptr, &error), 1);
  EXPECT_EQ(project.RunText(" x := 1;  if x > 0 then msg := 'no stock' end", nullptr, &error), 1)
      << error;
  EXPECT_EQ(ValueToText(project.value(project.Find("msg"))), "no stock");
}

struct Encoding {
  const char* declaration;
  const char* run;
  int code;
  size_t size;
  std::vector<uint8_t> bytes;
};

TEST(LanguageTest, GlobalsEncodeAsTheKernelKinds) {
  const Encoding kEncodings[] = {
      {"var v : Boolean;", "v := true", 1, 1, {1}},
      {"var v : Integer;", "v := -2", 4, 4, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"var v : BigInt;", "v := 258", 46, 8, {2, 1, 0, 0, 0, 0, 0, 0}},
      // 1234.56 is 123456 hundredths: low word 0xE240, high part 1.
      {"var v : Money;", "v := ToMoney('1234.56')", 5, 6, {0x40, 0xE2, 1, 0, 0, 0}},
      {"var v : Money;", "v := ToMoney(-0.01)", 5, 6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"var v : String[4];", "v := 'ab'", 7, 5, {'a', 'b', 0, 0, 0}},
      {"var v : Text;", "v := 'abc'", 20, 4, {'a', 'b', 'c', 0}},
      {"var v : Date;", "", 11, 4, {0, 0, 0, 0x80}},  // NONE
      {"var v : Time;", "v := ToTime('00:00:01')", 12, 4, {0xE8, 3, 0, 0}},
  };
  for (const Encoding& e : kEncodings) {
    SCOPED_TRACE(e.declaration);
    Project project;
    std::string error;
    ASSERT_EQ(project.Compile("p", e.declaration, nullptr, &error), 1) << error;
    ASSERT_EQ(project.RunText(e.run, nullptr, &error), 1) << error;
    int global = project.Find("V");
    ASSERT_EQ(global, 0);
    EXPECT_EQ(InfoOf(project.tree().globals[0].kind).kernel_code, e.code);
    const std::vector<uint8_t>& bytes = project.Encoded(global);
    EXPECT_EQ(bytes.size(), e.size);
    EXPECT_EQ(bytes, e.bytes);
    // The bytes read back give the value again.
    Value back = DecodeFromKernel(bytes.data(), static_cast<uint32_t>(bytes.size()),
                                  project.tree().globals[0].kind);
    EXPECT_EQ(ValueToText(back), ValueToText(project.value(global)));
  }
}

}  // namespace
}  // namespace dv::prezen
