// Tests of the connector text scanner: line splitting, keyword recognition, citations, name
// readers, the keyword line parsers and the connector blocks of templates, as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cgi/connector_text/connector_blocks.h"
#include "cgi/connector_text/connector_citations.h"
#include "cgi/connector_text/connector_heads.h"
#include "cgi/connector_text/connector_keywords.h"
#include "cgi/connector_text/connector_lines.h"
#include "cgi/connector_text/connector_names.h"

namespace dv {
namespace {

// Runs the cursor to its end and copies each line, so the result does not depend on the life of
// `text`. `numbers`, when given, receives one entry per line in the same order.
std::vector<std::string> SplitAll(std::string_view text, std::vector<int>* numbers = nullptr) {
  std::vector<std::string> lines;
  ConnectorLineCursor cursor(text, 1);
  ConnectorTextLine line;
  while (cursor.Next(&line)) {
    lines.emplace_back(line.text);
    if (numbers != nullptr) numbers->push_back(line.number);
  }
  return lines;
}

TEST(ConnectorLinesTest, LineEndsCrLfAndCrLfGiveTheSameLines) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitAll("a\r\nb\r\nc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(SplitAll("a\nb\nc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(SplitAll("a\rb\rc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(SplitAll("a\n\rb"), (Lines{"a", "", "b"}));  // LF CR is two terminators
  EXPECT_EQ(SplitAll("a\r\n"), (Lines{"a", ""}));        // a final terminator: last empty line
  // An empty text still gives one line, because the cursor reports the end only after handing out
  // what stands before it.
  EXPECT_EQ(SplitAll(""), (Lines{""}));
  // The length is passed explicitly: built from the bare literal, the view would already stop at
  // the NUL and the cursor's own cut would go untested.
  EXPECT_EQ(SplitAll(std::string_view("a\0b\nc", 5)), (Lines{"a"}));  // a NUL ends the text
  std::vector<int> numbers;
  // Only the numbers matter here. The empty line between the two CR LF pairs takes number 2, so
  // "y" is 3.
  SplitAll("x\r\n\r\ny", &numbers);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

TEST(ConnectorLinesTest, CommentBlankAndTrim) {
  EXPECT_TRUE(IsCommentLine("; x"));
  EXPECT_TRUE(IsCommentLine("//x"));
  EXPECT_FALSE(IsCommentLine("/x"));
  EXPECT_FALSE(IsCommentLine(" ;x"));
  EXPECT_TRUE(IsBlankLine(""));
  EXPECT_TRUE(IsBlankLine(" \t\v\f"));
  EXPECT_FALSE(IsBlankLine(" x"));
  // The rows cover both ends, tabs turned into a blank, white space only, and inner blanks, which
  // must survive.
  const struct {
    const char* in;
    const char* out;
  } trims[] = {{"  sqlstatement x  ", " sqlstatement x"},
               {"\t\tx", " x"},
               {"x\t", "x"},
               {" \t ", ""},
               {"", ""},
               {"a b", "a b"}};
  for (const auto& c : trims) {
    std::string line = c.in;
    TrimLineWhitespace(&line);
    EXPECT_EQ(line, c.out) << "'" << c.in << "'";
  }
}

// The false rows are mostly longer words that begin with a keyword, which a plain prefix
// comparison would accept. The last one has a leading blank, as TrimLineWhitespace leaves on an
// indented line.
TEST(ConnectorKeywordsTest, WholeWordRecognition) {
  const struct {
    const char* line;
    const char* keyword;
    bool expected;
  } cases[] = {
      {"#if x", "#if", true},
      {"#ifexists a", "#if", false},
      {"end", "end", true},
      {"endprogram", "end", false},
      {"End;", "end", true},
      {"END", "end", true},
      {"Template: a", "template", true},
      {"Templates", "template", false},
      {"Error: 'x'", "Error", true},
      {"ErrorTemplate: x", "Error", false},
      {"", "end", false},
      {"Content-type: x", "Content-type", true},
      {" sqlstatement x", "sqlstatement", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartsWithKeyword(c.line, c.keyword), c.expected) << c.line << " / " << c.keyword;
  }
  size_t length = 0;
  // The row "getvariable" precedes "getvar" in the table but fails at the ":", so the alias
  // matches and the length is 6, not 11.
  const ConnectorKeywordSpelling* found = FindStatementKeyword("GetVar: a = b", &length);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->keyword, ConnectorKeyword::kGetVariable);
  EXPECT_EQ(length, 6u);
  // "begin" and "program" share this value; "begin" itself cannot match, since a "p" follows it in
  // the line.
  found = FindStatementKeyword("beginprogram", &length);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->keyword, ConnectorKeyword::kProgram);
  // The two tables are searched separately: a block word is not found as a statement. Both calls
  // also show that a null length is accepted.
  EXPECT_EQ(FindStatementKeyword("EndSQL", nullptr), nullptr);
  EXPECT_NE(FindBlockKeyword("EndSQL", nullptr), nullptr);
}

// Every spelling of a keyword, from either table, and no spelling of another keyword.
TEST(ConnectorKeywordsTest, AnySpellingOfOneKeyword) {
  struct Case {
    const char* line;
    ConnectorKeyword keyword;
    size_t length;  // 0: not recognised
  };
  // The rows with length 0 pair a line with a keyword that must not claim it, such as "#elseif"
  // with kElse. kNone has no spellings, so it matches nothing.
  const Case cases[] = {
      {"GetVariable: a", ConnectorKeyword::kGetVariable, 11},
      {"getvar: a", ConnectorKeyword::kGetVariable, 6},
      {"DECLAREVAR a", ConnectorKeyword::kDeclareVariable, 10},
      {"beginprogram", ConnectorKeyword::kProgram, 12},
      {"Program", ConnectorKeyword::kProgram, 7},
      {"begin", ConnectorKeyword::kProgram, 5},
      {"Content-Type: text/plain", ConnectorKeyword::kContentType, 12},
      {"contenttype text/plain", ConnectorKeyword::kContentType, 11},
      {"#ELSEIF (a)", ConnectorKeyword::kElseIf, 7},
      {"#else", ConnectorKeyword::kElse, 5},
      {"#elseif (a)", ConnectorKeyword::kElse, 0},
      {"#if (a)", ConnectorKeyword::kIf, 3},
      {"#ifexists", ConnectorKeyword::kIf, 0},
      {"#ifexists", ConnectorKeyword::kIfExists, 9},
      {"EndSQL", ConnectorKeyword::kEndSqlStatement, 6},
      {"endsqlstatement", ConnectorKeyword::kEndSqlStatement, 15},
      {"EndProgram", ConnectorKeyword::kEndProgram, 10},
      {"end;", ConnectorKeyword::kEndProgram, 3},
      {"endif", ConnectorKeyword::kEndProgram, 0},
      {"template x", ConnectorKeyword::kErrorTemplate, 0},
      {"ErrorTemplate x", ConnectorKeyword::kErrorTemplate, 13},
      {"", ConnectorKeyword::kIf, 0},
      {"#if", ConnectorKeyword::kNone, 0},
  };
  for (const Case& c : cases) {
    // No spelling is 99 characters long, so a match that failed to set the length would show up in
    // the comparison below.
    size_t length = 99;
    EXPECT_EQ(StartsWithAnySpelling(c.line, c.keyword, &length), c.length != 0) << c.line;
    if (c.length != 0) {
      EXPECT_EQ(length, c.length) << c.line;
    }
  }
}

TEST(ConnectorCitationsTest, FindCitationFollowsTheOpeningSignRule) {
  // `name` and `whole` are compared as text cut out by the span's offsets. The rows cover blanks
  // around the name, the "?" that marks a citation optional on either side of a blank, signs that
  // open nothing, and a name with a dot and a non-ASCII letter.
  const struct {
    const char* text;
    bool found;
    const char* name;
    bool optional;
    const char* whole;
  } cases[] = {
      {"a %x% b", true, "x", false, "%x%"}, {"%? y %", true, "y", true, "%? y %"},
      {"%a b%c%", true, "c", false, "%c%"},  // "%a b%" fails, its closing sign opens the next
      {"%%x%", true, "x", false, "%x%"},    {"100% sure", false, "", false, ""},
      {"%", false, "", false, ""},          {"%n.č%", true, "n.č", false, "%n.č%"},
      {"% ?x%", true, "x", true, "% ?x%"},  {"%?%", false, "", false, ""},
  };
  for (const auto& c : cases) {
    CitationSpan span;
    std::string_view text(c.text);
    // Stops the test on a mismatch, since the offsets of a span that was not found would mean
    // nothing in the checks that follow.
    ASSERT_EQ(FindCitation(text, 0, &span), c.found) << c.text;
    if (!c.found) continue;
    EXPECT_EQ(text.substr(span.name_start, span.name_length), c.name) << c.text;
    EXPECT_EQ(span.optional, c.optional) << c.text;
    EXPECT_EQ(text.substr(span.start, span.length), c.whole) << c.text;
  }
}

TEST(ConnectorCitationsTest, UnquotedSemicolon) {
  EXPECT_EQ(FindUnquotedSemicolon("a;b"), 1u);
  // The semicolon at offset 2 is inside quotes; the one at 5 is the first outside.
  EXPECT_EQ(FindUnquotedSemicolon("'a;b';c"), 5u);
  // A single quote within double quotes opens nothing, otherwise the semicolon at 5 would count as
  // quoted.
  EXPECT_EQ(FindUnquotedSemicolon("\"a;'\";c"), 5u);
  // A doubled quote does not end the quoted text: the semicolon at 6 is still inside and the one
  // at 8 is found.
  EXPECT_EQ(FindUnquotedSemicolon("'it''s;';x"), 8u);
  // A quote that is never closed covers the rest of the text.
  EXPECT_EQ(FindUnquotedSemicolon("'open;"), std::string_view::npos);
}

TEST(ConnectorNamesTest, Readers) {
  // The readers share one signature, so a function pointer lets one table drive them. `end` is the
  // offset expected in pos afterwards: for "main.HTD rest" it is 8, four letters and the four
  // characters of the suffix.
  const struct {
    bool (*reader)(std::string_view, size_t*, std::string_view*);
    const char* text;
    bool ok;
    const char* name;
    size_t end;
  } cases[] = {
      {ReadIdentifier, "abc9_x rest", true, "abc9_x", 6},
      {ReadIdentifier, "9lives", true, "9lives", 6},
      {ReadIdentifier, ".x", false, "", 0},
      {ReadName, "9lives", false, "", 0},
      {ReadName, "`a b.c`x", true, "a b.c", 7},
      {ReadName, "`open", false, "", 0},
      {ReadName, "``", false, "", 0},
      {ReadDottedName, "a.b.c[2]", true, "a.b.c", 5},
      {ReadObjectName, "main.HTD rest", true, "main", 8},
      {ReadObjectName, "`my page.htd`", true, "my page", 13},
      {ReadObjectName, "`my page`.htd", true, "my page", 13},
      {ReadObjectName, "page.html", true, "page", 4},
      {ReadObjectName, "`.dvs`", false, "", 0},
  };
  for (const auto& c : cases) {
    size_t pos = 0;
    std::string_view name;
    ASSERT_EQ(c.reader(c.text, &pos, &name), c.ok) << c.text;
    if (!c.ok) {
      // A failed read must leave the position alone. "`.dvs`" is the telling row, because there
      // ReadObjectName gives up only after ReadName has moved its own copy.
      EXPECT_EQ(pos, 0u);
      continue;
    }
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
}

TEST(ConnectorHeadsTest, SqlStatementHeads) {
  // A range "[5]" means one record from offset 5, while no range leaves the count at -1. Text
  // behind a closed "[...]" is ignored, but a second word directly after the name is malformed.
  // "sqlstatements" answers 9 rather than 62, as the line is not this statement at all.
  const struct {
    const char* line;
    int result;
    const char* name;
    int32_t offset;
    int32_t count;
    const char* first;
    const char* second;
  } cases[] = {
      {"sqlstatement Orders [5]", 0, "Orders", 5, 1, "", ""},
      {"sqlstatement Orders [5+10]", 0, "Orders", 5, 10, "", ""},
      {"SQLStatement: o[ 5 + 10 ] ignored", 0, "o", 5, 10, "", ""},
      {"sqlstatement Orders [x]", 62, "", 0, 0, "", ""},
      {"sqlstatement Orders [5", 62, "", 0, 0, "", ""},
      {"sqlstatement", 0, "", 0, -1, "", ""},
      {"SQLStatement:", 0, "", 0, -1, "", ""},
      {"SQLStatement: ins(`Datum`,`Cas`)", 0, "ins", 0, -1, "Datum", "Cas"},
      {"SQLStatement: ins(`Datum`, `Cas`)", 0, "ins", 0, -1, "Datum", "Cas"},
      {"SQLStatement: ins(a,", 62, "", 0, 0, "", ""},
      {"SQLStatement: x y", 62, "", 0, 0, "", ""},
      {"sqlstatements x", 9, "", 0, 0, "", ""},
  };
  for (const auto& c : cases) {
    SqlStatementHead head;
    ASSERT_EQ(ParseSqlStatementHeadLine(c.line, &head), c.result) << c.line;
    // The parser's results are valid only with the answer 0, so the other columns of a failing row
    // are not compared.
    if (c.result != 0) continue;
    EXPECT_EQ(head.name, c.name) << c.line;
    EXPECT_EQ(head.offset, c.offset) << c.line;
    EXPECT_EQ(head.count, c.count) << c.line;
    EXPECT_EQ(head.first_attribute, c.first) << c.line;
    EXPECT_EQ(head.second_attribute, c.second) << c.line;
  }
}

TEST(ConnectorHeadsTest, DeclareVariableHeads) {
  // A variable needs a type or an expression: "declarevar x" alone is malformed. Brackets are
  // accepted after string kinds only and must hold a length, so "integer[5]" and "text[]" fail.
  // White space may stand between ":" and "=", and type names come back in the case in which they
  // were typed.
  const struct {
    const char* line;
    int result;
    const char* type;
    uint32_t length;
    const char* expression;
  } cases[] = {
      {"declarevar x : string", 0, "string", 254, ""},
      {"declarevar x : String[40] := 'a'", 0, "String", 40, "'a'"},
      {"declarevar x : integer[5]", 62, "", 0, ""},
      {"declarevar x", 62, "", 0, ""},
      {"declarevar x = 5", 0, "", 0, "5"},
      {"DeclareVariable: x:=a + b", 0, "", 0, "a + b"},
      {"declarevar x : text[]", 62, "", 0, ""},
      {"declarevar x : integer : = 3", 0, "integer", 0, "3"},
      {"declarevar x =", 62, "", 0, ""},
  };
  for (const auto& c : cases) {
    DeclareVariableHead head;
    ASSERT_EQ(ParseDeclareVariableLine(c.line, &head), c.result) << c.line;
    if (c.result != 0) continue;
    // Each accepted row declares x, so the name needs no column of its own.
    EXPECT_EQ(head.variable, "x") << c.line;
    EXPECT_EQ(head.type_name, c.type) << c.line;
    EXPECT_EQ(head.length, c.length) << c.line;
    EXPECT_EQ(head.expression, c.expression) << c.line;
  }
}

TEST(ConnectorHeadsTest, OtherHeads) {
  std::vector<RequiredValueHead> entries;
  // One line holds the four forms of an entry: no count, a usable count, a count of 0 and a count
  // that is no number. The last two are accepted but fall back to 1 with count_valid false. The
  // blank in "d.e [ x ]" does not separate the brackets from their name.
  ASSERT_EQ(ParseRequiredValuesLine("RequiredValues: a b[2] c[0] d.e [ x ]", &entries), 0);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].count, 1u);
  EXPECT_FALSE(entries[0].bracketed);
  EXPECT_EQ(entries[1].count, 2u);
  EXPECT_TRUE(entries[1].count_valid);
  EXPECT_EQ(entries[2].count, 1u);
  EXPECT_FALSE(entries[2].count_valid);
  EXPECT_EQ(entries[3].name, "d.e");
  EXPECT_FALSE(entries[3].count_valid);
  // An unclosed bracket fails, and so does a comma, since only white space separates entries.
  EXPECT_EQ(ParseRequiredValuesLine("requiredvalues a[2", &entries), 62);
  EXPECT_EQ(ParseRequiredValuesLine("requiredvalues a,b", &entries), 62);

  GetVariableHead get;
  // The backquotes allow a blank in the program variable and are not part of the result.
  ASSERT_EQ(ParseGetVariableLine("GetVariable: alias:=`Prog Var`", &get), 0);
  EXPECT_EQ(get.variable, "alias");
  EXPECT_EQ(get.program_variable, "Prog Var");
  // A lone ":" is no assignment sign.
  EXPECT_EQ(ParseGetVariableLine("getvar a : b", &get), 62);
  // The variable is a plain name, not a dotted one, so the "." is out of place.
  EXPECT_EQ(ParseGetVariableLine("getvar a.b = c", &get), 62);
  EXPECT_EQ(ParseGetVariableLine("getvar", &get), 62);

  SetVariableHead set;
  ASSERT_EQ(ParseSetVariableLine("SetVariable: x:=y + 1", &set), 0);
  EXPECT_EQ(set.expression, "y + 1");
  // Blanks behind the sign do not count as an expression.
  EXPECT_EQ(ParseSetVariableLine("setvar x :=   ", &set), 62);

  int32_t limit = 0;
  EXPECT_EQ(ParseMaxRecordsLine("maxrecords: 20", &limit), 0);
  EXPECT_EQ(limit, 20);
  // Text without a number is accepted and gives 0. As limit held 20 before, this also shows that
  // the parser writes the result.
  EXPECT_EQ(ParseMaxRecordsLine("maxrecords: x", &limit), 0);
  EXPECT_EQ(limit, 0);
  EXPECT_EQ(ParseMaxRecordsLine("maxrecords: -3", &limit), 0);
  EXPECT_EQ(limit, -3);
  // An empty rest is an error, unlike a rest that is not a number.
  EXPECT_EQ(ParseMaxRecordsLine("maxrecords:", &limit), 62);

  std::string_view name;
  EXPECT_EQ(ParseObjectNameLine("Template: `a b`.htd", ConnectorKeyword::kTemplate, &name), 0);
  EXPECT_EQ(name, "a b");
  EXPECT_EQ(ParseObjectNameLine("Template:", ConnectorKeyword::kTemplate, &name), 62);
  // The same line that names a template is merely "not this statement" when asked for another
  // keyword, so a caller can tell it from a malformed line.
  EXPECT_EQ(ParseObjectNameLine("Template: x", ConnectorKeyword::kErrorTemplate, &name), 9);
  // A missing name has its own error here, where the template line above answers 62.
  EXPECT_EQ(ParseRunProgramLine("RunProgram:", &name), 81);
  EXPECT_EQ(ParseRunProgramLine("RunProgram: `p`", &name), 0);
  EXPECT_EQ(name, "p");
  EXPECT_EQ(ParseProgramHeadLine("Program:", &name), 0);
  // name still held "p" from the check before, so the parser must have cleared it for a line
  // without a project.
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(ParseProgramHeadLine("begin `proj` trailing", &name), 0);
  EXPECT_EQ(name, "proj");

  // -1 is none of the three modes, so a parser that answered 0 without storing a mode would be
  // noticed.
  int mode = -1;
  EXPECT_EQ(ParseIgnoreBlanksLine("IgnoreBlanks: all;", &mode), 0);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(ParseIgnoreBlanksLine("IgnoreBlanks: CRLFONLY", &mode), 0);
  EXPECT_EQ(mode, 1);
  // The mode must be a whole word; "all" as the beginning of a longer word does not count.
  EXPECT_EQ(ParseIgnoreBlanksLine("IgnoreBlanks: alltogether", &mode), 62);

  SendDiskFileHead disk;
  ASSERT_EQ(ParseSendDiskFileLine("SendDiskFile: path and delete", &disk), 0);
  EXPECT_TRUE(disk.delete_after);
  EXPECT_EQ(disk.expression, "path");
  // The same head is used again while delete_after is true, so the parser has to reset it. Without
  // "and" before it, "delete" is part of the expression.
  ASSERT_EQ(ParseSendDiskFileLine("SendDiskFile: pathdelete", &disk), 0);
  EXPECT_FALSE(disk.delete_after);
  EXPECT_EQ(disk.expression, "pathdelete");

  SetCookieHead cookie;
  // The semicolon within the quotes does not end the value, and the blanks around the separators
  // belong to no expression. "path" comes before "expires" to show that the parts keep the order
  // of the line.
  ASSERT_EQ(ParseSetCookieLine("Set-cookie: id = 'a;b' ; path = '/x'; expires=t", &cookie), 0);
  EXPECT_EQ(cookie.name, "id");
  EXPECT_EQ(cookie.value_expression, "'a;b'");
  ASSERT_EQ(cookie.parts.size(), 2u);
  EXPECT_EQ(cookie.parts[0].kind, SetCookieHead::PartKind::kPath);
  EXPECT_EQ(cookie.parts[0].expression, "'/x'");
  EXPECT_EQ(cookie.parts[1].expression, "t");
  // Only expires and path are known parts; another name makes the line malformed.
  EXPECT_EQ(ParseSetCookieLine("Set-cookie: id = 1; domain=x", &cookie), 62);

  std::string_view value;
  EXPECT_EQ(
      ParseKeywordValueLine("ContentType:  'text/plain'  ", ConnectorKeyword::kContentType, &value),
      0);
  // The outer blanks are gone but the quotes remain, because the parser does not evaluate the
  // value.
  EXPECT_EQ(value, "'text/plain'");
  std::string_view condition;
  EXPECT_TRUE(IfConditionText("#if x > 1", &condition));
  // The blank behind "#if" is kept, as the condition starts right after the keyword.
  EXPECT_EQ(condition, " x > 1");
  EXPECT_FALSE(IfConditionText("#ifexists x", &condition));
}

TEST(ConnectorBlocksTest, BlocksOutsideCommentsAndBrackets) {
  // Each row lists the contents expected in order, none when no block counts. Markers match in any
  // case and with blanks inside, and line breaks next to them belong to the content. Markers
  // inside an HTML comment, a quoted string of another "<% %>" bracket, or a script comment open
  // nothing, while a block in script code outside comments does.
  const struct {
    const char* text;
    std::vector<std::string> contents;
  } cases[] = {
      {"a<%dvc%>X<%/dvc%>b", {"X"}},
      {"<% DVC %>\r\nX\r\n<%  /dvc %>", {"\r\nX\r\n"}},
      {"<!-- <%dvc%>hidden<%/dvc%> --><%dvc%>Y<%/dvc%>", {"Y"}},
      {"<%dvc%>A<%/dvc%>mid<%dvc%>B<%/dvc%>", {"A", "B"}},
      {"<%dvc%>open to the end", {"open to the end"}},
      {"<%dvcx%><%dvc%>Z<%/dvc%>", {"Z"}},
      {"<% if x = '<%dvc%>' %>no", {}},
      {"<%`%><%dvc%>`%>", {}},  // a backquoted name holds the markers
      {"<%`a%>`%><%dvc%>C<%/dvc%>", {"C"}},
      {"<script>// <%dvc%>\r\n</script><%dvc%>S<%/dvc%>", {"S"}},
      {"<script>/* <%dvc%> */ x <%dvc%>T<%/dvc%></script>", {"T"}},
      {"no blocks", {}},
  };
  for (const auto& c : cases) {
    std::string_view text(c.text);
    std::vector<std::string> contents;
    for (const ConnectorBlockSpan& block : FindConnectorBlocks(text)) {
      // The spans hold offsets into `text`, with content_end just behind the last character, so
      // the length is the difference of the two.
      contents.emplace_back(
          text.substr(block.content_start, block.content_end - block.content_start));
    }
    EXPECT_EQ(contents, c.contents) << c.text;
  }
  // The table compares contents only. This checks that a block running to the end of the text is
  // reported, but marked as not closed.
  auto open = FindConnectorBlocks("<%dvc%>abc");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_FALSE(open[0].closed);
}

}  // namespace
}  // namespace dv
