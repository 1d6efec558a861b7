// Fixture templates rendered to page text: citations with display modes, labels,
// if/elseif/else with the condition kinds, detail sections over fixture answers, for loops,
// the whitespace modes and the failures with their codes and lines.
#include <gtest/gtest.h>

#include <string>

#include "cgi/expression/day_numbers.h"
#include "cgi/values/values_limits.h"
#include "common/calendar.h"
#include "dvkernel.h"
#include "template_test_support.h"

namespace dv::test {
namespace {

// A row whose template fails expects "error N at line L" in place of the page, so the reported
// line is checked along with the code.
struct Case {
  const char* text;
  const char* page;
};

TEST(Interpreter, Citations) {
  FixtureRun run;
  // The escapes in "czech" are UTF-8 bytes for three accented letters, which the ascii mode has to
  // turn into "Prilis".
  run.test_variables()
      .Integer("n", 4)
      .Text("lines", "a\nb")
      .Text("czech", "P\xC5\x99\xC3\xADli\xC5\xA1");
  run.test_variables().Text("tag", "<b>");
  const Case cases[] = {
      {"x<%5%>y", "x5y"},
      {"<%n%>", "4"},
      {"<%n; unknown_mode%>", "4"},  // an integer's display mode is never evaluated
      {"<%true%>", "TRUE"},
      {"<%noneinteger%>", ""},
      {"<%1.5%>", "1,500"},
      {"<%1.5; -102%>", "1,50"},
      {"<%1,25; -100%>", "1,-"},
      {"<%31.12.1999%>", "31.12.1999"},
      {"<%31.12.1999; 4%>", "31. 12. 1999"},
      {"<%lines%>", "a\nb"},
      {"<%lines; nl2br%>", "a<br>b"},
      {"<%czech; ascii%>", "Prilis"},
      {"<%tag%>", "<b>"},
      {"<%Str2HTMLConstStr(tag)%>", "&lt;b&gt;"},
      {"<%X'41'%>", "X'41'"},
      {"<%:label%>", ""},
      {"<%'x'; 'y'%>", "error 69 at line 1"},
      {"a\n\n<%missing%>", "error 77 at line 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(run.Render(c.text), c.page) << c.text;
}

TEST(Interpreter, IfConditions) {
  FixtureRun run;
  TestVariables& variables = run.test_variables();
  // INT32_MIN is how an Integer stores NONE, so the variable "none" must take neither the if nor
  // the elseif branch and end in else.
  variables.Integer("four", 4).Integer("zero", 0).Integer("none", INT32_MIN);
  Variable* two = run.variables().FindOrAdd(nullptr, "byte2", 0, false);
  // A Boolean byte of 2 is neither 0 nor 1. It has to count as TRUE, and "not" has to make it
  // FALSE, which a plain comparison with 1 or a flip of the lowest bit would get wrong.
  EXPECT_EQ(two->value().AppendBoolean(nullptr, 2), 1);
  Variable* short_value = run.variables().FindOrAdd(nullptr, "s256", 0, false);
  // The low byte of 256 is 0, so a condition that looked at a single byte would take the Short for
  // FALSE.
  EXPECT_EQ(short_value->value().AppendShort(nullptr, 256), 1);
  // Small integer constants are TinyInt, which is why "if 1" fails with 70 although an Integer
  // variable holding 4 is accepted. A NONE condition moves on to the next branch just as FALSE
  // does.
  const Case cases[] = {
      {"<%if true%>T<%else%>F<%endif%>", "T"},
      {"<%if false%>T<%else%>F<%endif%>", "F"},
      {"<%if false%>T<%endif%>", ""},
      {"<%if noneboolean%>T<%elseif noneboolean%>E<%else%>F<%endif%>", "F"},
      {"<%if false%>a<%elseif false%>b<%elseif true%>c<%else%>d<%endif%>", "c"},
      {"<%if false%>a<%elseif true%>b<%elseif true%>c<%endif%>", "b"},
      // Integer and Short conditions: nonzero TRUE, 0 FALSE, NONE takes no branch.
      {"<%if four%>T<%else%>F<%endif%>", "T"},
      {"<%if s256%>T<%else%>F<%endif%>", "T"},
      {"<%if zero%>T<%else%>F<%endif%>", "F"},
      {"<%if none%>T<%elseif none%>E<%else%>N<%endif%>", "N"},
      {"<%if byte2%>T<%else%>F<%endif%>", "T"},
      {"<%if not byte2%>T<%else%>F<%endif%>", "F"},
      // TinyInt, BigInt and String conditions are refused.
      {"<%if 1%>T<%endif%>", "error 70 at line 1"},
      {"<%if 1 + 1%>T<%endif%>", "error 70 at line 1"},
      {"\n<%if 'x'%>T<%endif%>", "error 70 at line 2"},
      {"<%if 5000000000%>T<%endif%>", "error 70 at line 1"},
      {"<%if false%>T<%elseif 'x'%>E<%endif%>", "error 70 at line 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(run.Render(c.text), c.page) << c.text;
}

// A chain of many thousand elseif branches is read, chosen from, dumped and freed without
// a level of the stack per branch.
TEST(Interpreter, ALongElseIfChain) {
  constexpr int kBranches = 50000;
  std::string text = "<%if false%>a";
  for (int i = 0; i < kBranches; ++i) text += "<%elseif false%>b";
  // The copy has to be taken before the else part is added to text below, because both templates
  // share the 50000 false branches and differ in their endings.
  std::string last = text + "<%elseif true%>c<%else%>d<%endif%>";
  text += "<%else%>d<%endif%>";
  FixtureRun run;
  EXPECT_EQ(run.Render(text.c_str()), "d");
  EXPECT_EQ(run.Render(last.c_str()), "c");
}

TEST(Interpreter, DetailSections) {
  FixtureRun run;
  // Both s and t have a column "a", while "b" is in s and "c" in t. With t nested in s, the inner
  // "a" hides the outer one and "b" is still found in s.
  run.results().Add(MakeAnswer("s", {"a", "b"}, {{"x", "1"}, {"y", "2"}, {"z", "3"}}));
  run.results().Add(MakeAnswer("t", {"a", "c"}, {{"inner", "k"}, {"second", "l"}}));
  run.results().Add(MakeAnswer("empty", {"a"}, {}));
  // A statement result that is no query answer: opening a section over it fails with 33, citing it
  // with 76 and citing a column of it with 78.
  run.results().Add(new SqlStatementResult("upd", "UPDATE"));
  // CurrentRecord counts from 1 but row indexes from 0, so s[2].a is "z", the third row. Cited by
  // itself, s gives its number of rows, 3. In the nested row, "inner1k1" is a of t, b of s, c of t
  // and the record number in t.
  const Case cases[] = {
      {"<%begindetail s%>[<%CurrentRecord%>:<%a%>]<%enddetail%>", "[1:x][2:y][3:z]"},
      {"<%begindetail S%><%s.CurrentRecord%>/<%TotalCount%>/<%Offset%>;<%enddetail%>",
       "3/3/0;3/3/0;3/3/0;"},
      {"<%begindetail s%><%s[2].a%><%enddetail%>", "zzz"},
      {"<%s.a%>|<%s[1].a%>|<%s.a[0]%>|<%s%>|<%-s%>|<%s.a#%>", "x|y|x|3|-3|1"},
      {"<%s[3].a%>", "error 75 at line 1"},
      {"<%s.a[1]%>", "error 75 at line 1"},
      {"<%s['x'].a%>", "error 74 at line 1"},
      {"<%begindetail empty%>row<%else%>no rows<%enddetail%>", "no rows"},
      {"<%begindetail empty%>row<%enddetail%>", ""},
      {"<%begindetail s%><%a%>(<%begindetail t%><%a%><%b%><%c%><%CurrentRecord%>"
       "<%enddetail%>)<%enddetail%>",
       "x(inner1k1second1l2)y(inner2k1second2l2)z(inner3k1second3l2)"},
      {"<%if exists a%>in<%else%>out<%endif%><%begindetail s%><%if exists b%>+<%endif%>"
       "<%enddetail%>",
       "out+++"},
      {"<%begindetail nothing%>x<%enddetail%>", "error 33 at line 1"},
      {"\n<%begindetail upd%>x<%enddetail%>", "error 33 at line 2"},
      {"<%upd%>", "error 76 at line 1"},
      {"<%upd.a%>", "error 78 at line 1"},
      {"<%s.nothing%>", "error 77 at line 1"},
      {"<%begindetail s%><%a%><%missing%><%enddetail%>", "error 77 at line 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run.Render(c.text), c.page) << c.text;
    // The last row fails inside an open section, so this also checks that an error closes the
    // sections it leaves. A depth left above 0 would carry over into the next template, since the
    // run is shared.
    EXPECT_EQ(run.detail_depth(), 0) << c.text;
    run.errors().Clear();
  }
}

TEST(Interpreter, ForLoops) {
  FixtureRun run;
  // After a loop the variable holds the first value past the end: 4 after 1 to 3, and -2 after 10
  // downto 1 step 3. A loop that does not run leaves the start value. Counting goes on beyond 32
  // bits, and at the 64-bit maximum the loop must end without stepping further, so the variable
  // stays there. The step is a positive size even for downto; 0 and -1 give 56.
  const Case cases[] = {
      {"<%for i := 1 to 3%><%i%>,<%endfor%>|<%i%>", "1,2,3,|4"},
      {"<%for i := 3 to 1%><%i%>,<%endfor%>|<%i%>", "|3"},
      {"<%for i := 10 downto 1 step 3%><%i%>,<%endfor%>|<%i%>", "10,7,4,1,|-2"},
      {"<%for i := 1 to 2%><%for j := i to 2%><%i%><%j%> <%endfor%><%endfor%>", "11 12 22 "},
      {"<%for i := 2147483646 to 2147483648%><%i%>,<%endfor%>|<%i%>",
       "2147483646,2147483647,2147483648,|2147483649"},
      {"<%for i := 9223372036854775806 to 9223372036854775807%><%i%>,<%endfor%>|<%i%>",
       "9223372036854775806,9223372036854775807,|9223372036854775807"},
      {"<%for i := 1 to 2.5%><%endfor%>", "error 56 at line 1"},
      {"<%for i := 'a' to 2%><%endfor%>", "error 56 at line 1"},
      {"\n<%for i := 1 to 5 step 0%><%endfor%>", "error 56 at line 2"},
      {"<%for i := 5 downto 1 step -1%><%endfor%>", "error 56 at line 1"},
      {"<%for i := 1 to 3%><%if i = 2%><%missing%><%endif%><%endfor%>", "error 77 at line 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run.Render(c.text), c.page) << c.text;
    // The missing name is hit while i is 2, so the loop is left midway and its level still has to
    // be taken off.
    EXPECT_EQ(run.for_depth(), 0) << c.text;
    run.errors().Clear();
  }
}

TEST(Interpreter, WhitespaceModes) {
  const Case all[] = {
      {"a b\n c", "abc"},
      {"<%for i := 1 to 2%> x\t<%i%>\r\n<%endfor%>", "x1x2"},
  };
  for (const Case& c : all) {
    FixtureRun run;
    // Mode 2 drops blanks, tabs and line breaks from the template text, including those between a
    // loop's brackets.
    run.SetWhitespaceMode(2);
    EXPECT_EQ(run.Render(c.text), c.page) << c.text;
  }
  FixtureRun run;
  // Mode 1 drops line breaks, a lone CR among them, and keeps blanks: the one after the CR LF
  // survives, but nothing separates "c" from "d".
  run.SetWhitespaceMode(1);
  EXPECT_EQ(run.Render("a b\r\n c\rd"), "a b cd");
}

TEST(Interpreter, IncludeWithoutCatalogueFails) {
  FixtureRun run;
  EXPECT_EQ(run.Render("a\n<%include other%>"), "error 100 at line 2");
}

TEST(DayNumbers, CalendarAndTimestamps) {
  EXPECT_EQ(calendar::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(calendar::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(calendar::DaysInMonth(0, 2), 29);
  EXPECT_EQ(calendar::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DateToDayNumber(DateMake(1, 1, 0)), 0);
  // Year 0 is divisible by 400 and so a leap year, which puts the first day of year 1 at 366
  // instead of 365.
  EXPECT_EQ(DateToDayNumber(DateMake(1, 1, 1)), 366);
  EXPECT_EQ(DayNumberToDate(-1), DV_NULL_DATE);
  // The range is closed at both ends: the day after 31.12.9999 gives the null date, as does day
  // -1.
  EXPECT_EQ(DayNumberToDate(DateToDayNumber(DateMake(31, 12, 9999)) + 1), DV_NULL_DATE);
  // Every day of a few whole years goes to its number and back.
  for (int year : {0, 1, 4, 100, 1900, 2000, 2024, 3000, 3055, 9999}) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= calendar::DaysInMonth(year, month); ++day) {
        DvDate date = DateMake(day, month, year);
        // A fatal check stops at the first date that does not return, instead of reporting
        // thousands of them.
        ASSERT_EQ(DayNumberToDate(DateToDayNumber(date)), date)
            << day << "." << month << "." << year;
      }
    }
  }
  // Numbers beyond the year 3000 stay exact (no clamp).
  EXPECT_EQ(DateAddDays(DateMake(4, 7, 3055), 1), DateMake(5, 7, 3055));
  EXPECT_EQ(DateAddDays(DateMake(31, 12, 4000), 1), DateMake(1, 1, 4001));
  // Seconds: the borrow below day 0 stops at day 0, midnight.
  DvTimestamp midnight = TimestampMake(DateMake(1, 1, 0), 0);
  // This has to hold first: adding seconds to the null value returns the null value, so the two
  // comparisons below would pass without testing anything.
  ASSERT_NE(midnight, DV_NULL_DATE);
  EXPECT_EQ(TimestampAddSeconds(midnight, -1), midnight);
  // The smallest 64-bit number has no positive counterpart, so the subtraction cannot rely on
  // negating it.
  EXPECT_EQ(TimestampAddSeconds(midnight, INT64_MIN), midnight);
  EXPECT_EQ(TimestampAddSeconds(DV_NULL_DATE, 5), DV_NULL_DATE);
  bool none = false;
  DvTimestamp a = TimestampMake(DateMake(1, 1, 2100), 0);
  DvTimestamp b = TimestampMake(DateMake(1, 1, 1971), 0);
  // The difference is 4070908800 seconds, which a 32-bit result could not hold.
  EXPECT_GT(TimestampDifference(a, b, &none), int64_t{INT32_MAX});
  EXPECT_FALSE(none);
  // The returned 0 alone could mean two equal timestamps; the flag tells that an operand was
  // missing.
  EXPECT_EQ(TimestampDifference(a, DV_NULL_DATE, &none), 0);
  EXPECT_TRUE(none);
}

}  // namespace
}  // namespace dv::test
