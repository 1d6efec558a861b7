// The listing template and its link: goldens of the connector, the rows and the links
// with paging and query fields, escaping, and query sources.
#include <gtest/gtest.h>

#include <string>

#include "wizards/data_display/listing_messages.h"
#include "wizards/data_display/listing_writer.h"

namespace dv {
namespace {

// Fills a ListingAnswers with a table source, an object name and a client URL, then compares the
// text ListingWriter makes from it with expected text. A test adds columns through Column, may
// change the other answers, and reads the results through Template and Link. Both build a new
// ListingWriter from the answers as they stand, so a test can change a setting and write again.
// One test compares the whole template; the others look for the parts that depend on the setting
// under test.
class ListingWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    answers.source_name = "lidé";
    answers.object_name = "output1";
    answers.client_url = "http://web/dvcgi.exe/srv/app";
  }
  // The query_field argument replaces whatever the constructor chose for the type. The reference
  // is to the element just appended, so use it before the next Column call, which may move the
  // elements.
  FWO_selcol& Column(const char* name, int type, int query_field = kQueryFieldOff) {
    answers.columns.emplace_back(WizardColumn(name, type, 0, 0), true);
    answers.columns.back().query_field = query_field;
    return answers.columns.back();
  }
  // A refusal is recorded as a failure with its message, yet the test goes on with whatever text
  // was written.
  std::string Template() {
    std::string out;
    DialogAnswer answer = ListingWriter(answers).WriteTemplate(out);
    EXPECT_TRUE(answer.ok) << answer.message;
    return out;
  }
  std::string Link() {
    std::string out;
    ListingWriter(answers).WriteLink(out);
    return out;
  }

  ListingAnswers answers;
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Without paging the statement is plain sel_1, the link has no parameters and the cells on both
// sides of the record count hold only &nbsp;. COLSPAN is 1 because there is one column. The
// comparison is exact, so line ends and indentation count too.
TEST_F(ListingWriterTest, AllRecordsGolden) {
  Column("jméno", 7);
  answers.white_background = true;
  EXPECT_EQ(Link(), "<A HREF=\"http://web/dvcgi.exe/srv/app/`output1`.htd\">vstoupit</A>");
  EXPECT_EQ(Template(),
            "<HTML>\r\n<HEAD>\r\n  <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
            "charset=utf-8\">\r\n  <TITLE>Titulek</TITLE>\r\n</HEAD>\r\n\r\n"
            "<%dvc%>\r\nSQLStatement: sel_1\r\n+ SELECT `jméno`\r\n+ FROM `lidé`\r\n<%/dvc%>\r\n\r\n"
            "<BODY>\r\n\r\n<TABLE CELLSPACING=\"0\" CELLPADDING=\"3\" BORDER=\"2\">\r\n"
            "<TR><TD COLSPAN=\"1\" BGCOLOR=\"#FFFFFF\"><STRONG>Záznamy z tabulky lidé</STRONG>"
            "</TD></TR>\r\n"
            "<TR>\r\n  <TD COLSPAN=\"1\" BGCOLOR=\"#FFFFFF\"><TABLE CELLSPACING=\"0\" "
            "CELLPADDING=\"2\" BORDER=\"0\" WIDTH=\"100%\">\r\n    <TR>\r\n"
            "      <TD ALIGN=\"LEFT\" WIDTH=\"50\">\r\n        &nbsp;\r\n      </TD>\r\n"
            "      <TD ALIGN=\"CENTER\" BGCOLOR=\"#FFFFFF\">\r\n"
            "        <%if sel_1.TotalCount>0%>záznam(y) <%sel_1.Offset+1%> až "
            "<%sel_1.Offset+sel_1#%>, z <%sel_1.TotalCount%><%else%>žádné záznamy<%endif%>\r\n"
            "      </TD>\r\n      <TD ALIGN=\"RIGHT\" WIDTH=\"50\">\r\n        &nbsp;\r\n"
            "      </TD>\r\n    </TR>\r\n  </TABLE></TD>\r\n</TR>\r\n"
            "<TR>\r\n  <TD BGCOLOR=\"#FFFFFF\">jméno</TD>\r\n</TR>\r\n"
            "<%begindetail sel_1%>\r\n<TR>\r\n  <TD><%Str2HTMLConstStr(`jméno`)%>&nbsp;</TD>\r\n"
            "</TR>\r\n<%enddetail%>\r\n</TABLE>\r\n\r\n</BODY>\r\n</HTML>\r\n");
}

TEST_F(ListingWriterTest, PagesWithoutQueryFields) {
  Column("a", 4);
  // A positive paging is a page size: the window becomes the template parameters start and count,
  // and the link supplies 0 and 10 for them.
  answers.paging = 10;
  std::string out = Template();
  EXPECT_TRUE(Has(out, "SQLStatement: sel_1[%start%+%count%]\r\n"));
  EXPECT_EQ(Link(),
            "<!-- parametry sablony:\r\n"
            "            start ... cislo prvniho zaznamu, ktery ma byt zobrazen (cislovano od 0)\r\n"
            "            count ... kolik zaznamu ma byt zobrazeno\r\n    -->\r\n"
            "<A HREF=\"http://web/dvcgi.exe/srv/app/`output1`.htd?start=0&count=10\">vstoupit</A>");
  // Both navigation rows carry the arrows; no query field row.
  EXPECT_EQ(out.find("<%if sel_1.Offset<=0%>&nbsp;") != std::string::npos, true);
  size_t first = out.find("\">&lt;&lt;</A>");
  ASSERT_NE(first, std::string::npos);
  // The search resumes one character past the first match, so it succeeds only if a second arrow
  // follows.
  EXPECT_NE(out.find("\">&lt;&lt;</A>", first + 1), std::string::npos);
  EXPECT_TRUE(Has(out, "<%if sel_1.TotalCount>0%>\r\n<TR>\r\n"));
  EXPECT_FALSE(Has(out, "<FORM"));
  // The next page starts at the current offset plus the page size: with an offset of 10 and a
  // count of 10 the link asks for start=20.
  EXPECT_TRUE(Has(out, "        <%else%><A HREF=\"<%dv_url%>/`output1`.htd?start=<%sel_1.Offset+"
                       "(count+0)%>&count=<%count%>\">&gt;</A>&nbsp;\r\n"));
  // A negative paging shows only the first records: -20 gives the fixed window 0+20, so the link
  // needs no parameters and there is nothing to page through.
  answers.paging = -20;
  out = Template();
  EXPECT_TRUE(Has(out, "SQLStatement: sel_1[0+20]\r\n"));
  EXPECT_EQ(Link(), "<A HREF=\"http://web/dvcgi.exe/srv/app/`output1`.htd\">vstoupit</A>");
  // No name in this test needs escaping, so a &lt; could only come from an arrow.
  EXPECT_FALSE(Has(out, "&lt;"));
}

TEST_F(ListingWriterTest, QueryFieldsWithPaging) {
  Column("a", 7, kQueryFieldOn);
  Column("b", 4, kQueryFieldOn);
  // This column has no query field: it is selected and shown, but adds no variable to the link and
  // no condition to WHERE.
  Column("c", 11);
  answers.paging = 10;
  std::string out = Template();
  EXPECT_TRUE(Has(Link(), "?start=0&count=10&a_q=&b_q=\">vstoupit</A>"));
  EXPECT_TRUE(Has(Link(), "            a_q ... promenna obsahujici udaj z dotazoveho pole svazaneho "
                          "se sloupcem a\r\n"));
  // The link that shows everything again appears only while at least one query field is filled in.
  // It empties the query variables and goes back to record 0, but keeps the page size.
  EXPECT_TRUE(Has(out, "<%if a_q!=\"\"||b_q!=\"\"%>&nbsp;&nbsp;<A HREF=\"<%dv_url%>/`output1`.htd?"
                       "start=0&count=<%count%>&a_q=&b_q=\">zobrazit vše</A><%endif%>\r\n"));
  EXPECT_TRUE(Has(out, "&count=<%count%>&a_q=<%Str2URLStr(a_q)%>&b_q=<%Str2URLStr(b_q)%>\">&lt;&lt;"));
  // Each query field adds a condition that also holds when its value is NULL, so such a field does
  // not narrow the result. The text column compares the value directly with .=. while the integer
  // column first converts it with str2int.
  EXPECT_TRUE(Has(out, "+ SELECT `a`,`b`,`c`\r\n+ FROM `lidé`\r\n"
                       "+ WHERE ((\"%?a_q%\" IS NULL)OR(`a`.=.\"%?a_q%\"))\r\n"
                       "+   AND((str2int(\"%?b_q%\") IS NULL)OR(`b`=str2int(\"%?b_q%\")))\r\n"));
  // The hidden start is 0, so a new query begins at its first record and not at the offset of the
  // old result. The column without a query field leaves room for the OK button in the third cell.
  EXPECT_TRUE(Has(out, "<TR><FORM METHOD=\"POST\" ACTION=\"<%dv_url%>/`output1`.htd\">"
                       "<INPUT TYPE=\"HIDDEN\" NAME=\"start\" VALUE=\"0\"><INPUT TYPE=\"HIDDEN\" "
                       "NAME=\"count\" VALUE=\"<%count%>\">\r\n"
                       "  <TD><INPUT TYPE=\"TEXT\" NAME=\"a_q\" VALUE=\"<%Str2HTMLConstStr(a_q)%>\" "
                       "SIZE=\"15\"></TD>\r\n"
                       "  <TD><INPUT TYPE=\"TEXT\" NAME=\"b_q\" VALUE=\"<%Str2HTMLConstStr(b_q)%>\" "
                       "SIZE=\"15\"></TD>\r\n"
                       "  <TD ALIGN=\"RIGHT\"><INPUT TYPE=\"SUBMIT\" VALUE=\"OK\"></TD>\r\n"
                       "</FORM></TR>\r\n"));
  EXPECT_TRUE(Has(out, "<TD><%`c`;1%>&nbsp;</TD>"));
}

// With no start and count, the query variable comes first after the question mark. Type 13 is read
// with str2timestamp and shown in format 5 without the test setting a format.
TEST_F(ListingWriterTest, OneQueryFieldWithoutPaging) {
  Column("c", 13, kQueryFieldOn);
  std::string out = Template();
  EXPECT_TRUE(Has(Link(), "/`output1`.htd?c_q=\">vstoupit</A>"));
  EXPECT_TRUE(Has(out, "<A HREF=\"<%dv_url%>/`output1`.htd?c_q=\">zobrazit vše</A>"));
  EXPECT_TRUE(Has(out, "+ WHERE ((str2timestamp(\"%?c_q%\") IS NULL)OR(`c`=str2timestamp(\"%?c_q%\")))"));
  EXPECT_TRUE(Has(out, "<%`c`;5%>"));
}

// The result has one entry per column, empty where there is no query field, so it can be indexed
// like the columns. Characters that an identifier cannot hold become underscores, and a leading
// digit gets one in front. Unit_Price_q differs from unit_price_q only in case, which counts as a
// clash, so it gets _2.
TEST_F(ListingWriterTest, ConditionVariablesAreUniqueIdentifiers) {
  Column("unit price", 4, kQueryFieldOn);
  Column("Unit-Price", 4, kQueryFieldOn);
  Column("x", 4);
  Column("2x", 4, kQueryFieldOn);
  EXPECT_EQ(ConditionVariables(answers),
            (std::vector<std::string>{"unit_price_q", "Unit_Price_q_2", "", "_2x_q"}));
  // A query source empties the names even though three columns still have their query field on.
  answers.query_source = true;
  EXPECT_EQ(ConditionVariables(answers), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(ListingWriterTest, CitationsOfFormatsAndModes) {
  struct Row {
    int type, format;
    const char* citation;
  };
  // For types 4, 5, 6, 11 and 13 the format number follows the semicolon, and the 0 of type 4 adds
  // nothing. Types 2, 7 and 20 go through Str2HTMLConstStr, where format 1 adds nl2br and format 3
  // adds nl2br+ascii.
  const Row rows[] = {
      {5, -2, "<%`v`;-2%>"},          {5, -102, "<%`v`;-102%>"},
      {6, 103, "<%`v`;103%>"},        {6, -3, "<%`v`;-3%>"},
      {11, 1, "<%`v`;1%>"},           {13, 5, "<%`v`;5%>"},
      {4, 0, "<%`v`%>"},              {2, 0, "<%Str2HTMLConstStr(`v`)%>"},
      {20, 3, "<%Str2HTMLConstStr(`v`);nl2br+ascii%>"},
      {7, 1, "<%Str2HTMLConstStr(`v`);nl2br%>"},
  };
  for (const Row& row : rows) {
    FWO_selcol c(WizardColumn("v", row.type, 0, 0), true);
    // Set after construction, because the constructor picks a default format of its own.
    c.format = row.format;
    std::string out;
    c.WriteCitation(out);
    EXPECT_EQ(out, row.citation) << row.type;
  }
}

TEST_F(ListingWriterTest, QuerySourcesFromTheirFirstSelect) {
  answers.query_source = true;
  answers.source_name = "dotaz1";
  Column("a", 7, kQueryFieldOn);  // a query source has no query fields
  struct Row {
    const char* text;
    const char* select;  // null: refused
  };
  // The statement starts at the first whole word SELECT in either case: the leading comment is
  // dropped and SELECTED_a does not match. CR LF, a lone CR and a lone LF each end a line, an
  // empty line in the middle stays as a bare plus sign, and a final line end adds no further line.
  const Row rows[] = {
      {"/* x */ select a\r\nFROM t\nWHERE b=1\rORDER BY a\r\n",
       "+ select a\r\n+ FROM t\r\n+ WHERE b=1\r\n+ ORDER BY a\r\n"},
      {"SELECTED_a SELECT * FROM t", "+ SELECT * FROM t\r\n"},
      {"Select\n\n*", "+ Select\r\n+ \r\n+ *\r\n"},
      {"UPDATE t SET a=1", nullptr},
      {"", nullptr},
  };
  for (const Row& row : rows) {
    answers.query_text = row.text;
    std::string out;
    DialogAnswer answer = ListingWriter(answers).WriteTemplate(out);
    if (row.select == nullptr) {
      EXPECT_FALSE(answer.ok) << row.text;
      EXPECT_EQ(answer.message, "Dotaz dotaz1 není SQL příkazem SELECT!");
      continue;
    }
    ASSERT_TRUE(answer.ok) << row.text;
    // The closing tag directly after the select text proves that no WHERE was added for the column
    // with a query field.
    EXPECT_TRUE(Has(out, std::string("SQLStatement: sel_1\r\n") + row.select + "<%/dvc%>"))
        << row.text << "\n" << out;
    EXPECT_TRUE(Has(out, "Záznamy z dotazu dotaz1"));
    EXPECT_FALSE(Has(out, "<FORM"));
  }
}

TEST_F(ListingWriterTest, NamesFromTheDatabaseShowAsText) {
  answers.source_name = "a<b>";
  // The object name lands inside the quoted HREF, where a raw quote would end the attribute early,
  // so the link must carry &amp; and &quot; instead.
  answers.object_name = "o&\"p";
  Column("x<script>", 4);
  std::string out = Template();
  EXPECT_TRUE(Has(out, "Záznamy z tabulky a&lt;b&gt;"));
  EXPECT_TRUE(Has(out, ">x&lt;script&gt;</TD>"));
  EXPECT_FALSE(Has(out, "<TD BGCOLOR=\"#C0C0C0\">x<script>"));
  EXPECT_TRUE(Has(Link(), "/`o&amp;&quot;p`.htd"));
}

}  // namespace
}  // namespace dv
