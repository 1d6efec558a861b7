// The generated data entry form: its script block, its rows, its escaping, the insert
// values and template, and the submit handler run under node on a small fake form.
#include <gtest/gtest.h>

#include <string>


#include "wizards/data_entry/form_writer.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/insert_template.h"
#include "wizards/data_entry/wizard_messages.h"
#include "wizards/form_script/form_script_library.h"
#include "wizards/form_script/testing/node_script.h"

namespace dv {
namespace {

// Checks the HTML and script that FormWriter produces from a list of fields and a look, and the
// insert template that later receives the submitted values. Tests fill the list through Add,
// adjust the returned field, and compare the text from Write as a whole or in telling pieces. The
// form and the template depend on each other: the submit handler writes "NULL" into empty optional
// fields, and the insert values turn that word back into a NULL. The last test runs the generated
// handler itself.
class FormWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateInputMaskTable();
    // The table name appears in the heading, the object name in the ACTION address, and the client
    // address in front of it.
    look.table_name = "zbozi";
    look.object_name = "input";
    look.client_url = "http://web/dvcgi.exe/srv/app";
  }
  void TearDown() override { ReleaseInputMaskTable(); }

  FWI_selcol& Add(const char* name, int type, int max_length = 0) {
    fields.push_back(NewFormField(WizardColumn(name, type, max_length, max_length), fields));
    // Finish with the returned field before the next Add, as the tests do; then nothing depends on
    // the elements staying in place while the list grows.
    return fields.back();
  }
  // With dynamic set, the text is the copy that goes inside a template page, where "<%" would open
  // a statement.
  std::string Write(bool dynamic = false) {
    std::string out;
    DialogAnswer answer = FormWriter(fields, look).WriteForm(out, dynamic);
    // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void.
    EXPECT_TRUE(answer.ok) << answer.message;
    return out;
  }

  FormFieldList fields;
  FormLook look;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Moves on by one byte after a hit, so overlapping occurrences count too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(FormWriterTest, PlainStringFieldsGetNoScriptBlock) {
  // Would close the VALUE attribute and the tag if it were written unescaped.
  Add("name", 7, 30).default_value = "a\"><b>";
  // Would end the TEXTAREA early; inside the control it has to stay plain text.
  Add("note", 20).default_value = "</TEXTAREA><script>";
  // Labels are HTML by design: the markup reaches the page unchanged, unlike a default value.
  fields[1].label = "<I>Poznámka</I>";
  // Neither field is required, masked or has a condition, so both the script block and the
  // onSubmit attribute must be absent.
  EXPECT_EQ(Write(),
            "<FORM METHOD=\"POST\" NAME=\"Form1\" ACTION=\"http://web/dvcgi.exe/srv/app/`input`.htd\">\r\n"
            "Vložte záznam do tabulky zbozi<BR>\r\n"
            "name:&nbsp;<INPUT NAME=\"name\" MAXLENGTH=\"30\" SIZE=\"30\" TYPE=\"TEXT\" "
            "VALUE=\"a&quot;&gt;&lt;b&gt;\"><BR>\r\n"
            "<I>Poznámka</I>:&nbsp;<TEXTAREA NAME=\"note\" ROWS=\"5\" COLS=\"50\" WRAP=\"VIRTUAL\">\r\n"
            "&lt;/TEXTAREA&gt;&lt;script&gt;\r\n</TEXTAREA>\r\n<BR>\r\n"
            "<INPUT TYPE=\"SUBMIT\" VALUE=\"Vložit\"><BR>\r\n</FORM>\r\n");
}

TEST_F(FormWriterTest, TableLayoutGolden) {
  FWI_selcol& price = Add("price", 4);
  price.required = 1;
  price.condition = "this > 0";
  // The message is used by all three checks of the field, and its double quotes must arrive
  // escaped inside the script literal.
  price.error_message = "Cena musí být \"kladná\"";
  // Not required and without a condition, so this field adds a row to the form but nothing to the
  // handler.
  FWI_selcol& code = Add("code", 2, 1);
  code.element_kind = kElementCombo;
  code.possible_values.push_back(std::make_unique<controlvalue>("Ano", "A", 1));
  code.possible_values.push_back(std::make_unique<controlvalue>("Ne", "N"));
  look.layout = kLayoutTable;
  look.title = "<B>Nové zboží</B>";
  std::string out = Write();
  // Taken from the library itself, so a change to a library function does not break this
  // comparison; only the choice of blocks and their order are fixed here.
  std::string library = FormScriptBlockText(FormScriptBlock::kHasValue) +
                        FormScriptBlockText(FormScriptBlock::kInteger) +
                        FormScriptBlockText(FormScriptBlock::kNumber);
  // The handler parses the value once into _tmp_price, then checks presence, integer form and
  // condition, each leaving with false. At the end it writes the parsed number back. Since price
  // is required, no line turns an empty value into "NULL", which would hide the gap from the
  // presence check, and the condition needs no test for "NULL".
  EXPECT_EQ(out,
            "<SCRIPT LANGUAGE=\"JAVASCRIPT1.2\"><!--\r\n" + library +
                "function _fw_OnSubmitForm1(thisform)\r\n  {\r\n"
                "\r\n"
                "  _tmp_price=parseFloat(thisform.price.value);\r\n"
                "\r\n"
                "  if( !_fw_hasvalue(thisform.price,\"TEXT\") )\r\n"
                "  {\r\n    alert('Cena musí být \\\"kladná\\\"');\r\n"
                "    thisform.price.focus();\r\n    thisform.price.select();\r\n"
                "    return false;\r\n  }\r\n"
                "  if( !_fw_isinteger(thisform.price.value) )\r\n"
                "  {\r\n    alert('Cena musí být \\\"kladná\\\"');\r\n"
                "    thisform.price.focus();\r\n    thisform.price.select();\r\n"
                "    return false;\r\n  }\r\n"
                "  if(!(_tmp_price>0))\r\n"
                "  {\r\n    alert('Cena musí být \\\"kladná\\\"');\r\n"
                "    thisform.price.focus();\r\n    thisform.price.select();\r\n"
                "    return false;\r\n  }\r\n"
                "  if(thisform.price.value!=\"NULL\") thisform.price.value=String(_tmp_price);\r\n"
                "  }\r\n\r\n//-->\r\n</SCRIPT>\r\n\r\n"
                "<FORM METHOD=\"POST\" NAME=\"Form1\" ACTION=\"http://web/dvcgi.exe/srv/app/`input`.htd\" "
                "onSubmit=\"return _fw_OnSubmitForm1(this)\">\r\n"
                "<TABLE BORDER=\"2\" CELLSPACING=\"3\" CELLPADDING=\"0\">\r\n<TR><TD ALIGN=\"CENTER\" "
                "BGCOLOR=\"#000080\">\r\n<FONT COLOR=\"#FFFFFF\"><STRONG><B>Nové zboží</B>"
                "</STRONG></FONT>\r\n</TD></TR>\r\n<TR><TD BGCOLOR=\"#C0C0C0\"><TABLE BORDER=\"0\" "
                "CELLSPACING=\"3\" CELLPADDING=\"0\">\r\n"
                "<TR><TD VALIGN=\"TOP\">\r\n  price:&nbsp;\r\n</TD>\r\n<TD>\r\n"
                "<INPUT NAME=\"price\" TYPE=\"TEXT\"></TD>\r\n</TR>\r\n"
                "<TR>\r\n<TD VALIGN=\"TOP\">\r\n  code:&nbsp;\r\n</TD>\r\n<TD>\r\n"
                "<SELECT NAME=\"code\" SIZE=\"1\">\r\n<OPTION VALUE=\"A\" SELECTED>Ano\r\n"
                "<OPTION VALUE=\"N\">Ne\r\n</SELECT>\r\n</TD>\r\n</TR>\r\n"
                "<TR><TD COLSPAN=\"2\" ALIGN=\"CENTER\">\r\n  <INPUT TYPE=\"SUBMIT\" VALUE=\"Vložit\">"
                "\r\n</TD></TR>\r\n</TABLE>\r\n</TD></TR></TABLE>\r\n</FORM>\r\n");
}

TEST_F(FormWriterTest, ScriptNeedsFromTypesAndConditions) {
  struct Row {
    int type;
    const char* condition;
    bool required;
    // In the order in which the blocks are written, since the texts are joined and compared as one
    // string.
    std::vector<FormScriptBlock> blocks;
  };
  using B = FormScriptBlock;
  // Each type pulls in the blocks its own check builds on: a Date needs the number, integer and
  // range functions as well as the date ones, while Money needs only the number block. Required
  // adds kHasValue, and a String condition needs no block.
  const Row rows[] = {
      {11, "", false, {B::kDateLibrary, B::kDateField, B::kInteger, B::kNumber, B::kRange}},
      {12, "", true,
       {B::kHasValue, B::kDateLibrary, B::kInteger, B::kNumber, B::kRange, B::kTimeField}},
      {13, "", false,
       {B::kDateLibrary, B::kInteger, B::kNumber, B::kRange, B::kTimestampField}},
      {3, "", false, {B::kInteger, B::kNumber}},
      {5, "", false, {B::kNumber}},
      {7, "this <> \"\"", false, {}},
      // The clock in a condition brings the date objects without a date field.
      {4, "this > 0 AND today > 1.1.2000", false, {B::kDateLibrary, B::kInteger, B::kNumber}},
  };
  for (const Row& row : rows) {
    // Starts over with a single field, so that blocks wanted by the previous row cannot hide a
    // missing one.
    fields.clear();
    FWI_selcol& f = Add("f", row.type);
    f.condition = row.condition;
    f.required = row.required;
    std::string out = Write();
    std::string expected;
    for (B block : row.blocks) expected += FormScriptBlockText(block);
    // The library starts after the opening "<!--" and its line break, four characters from the
    // match, and runs up to the handler.
    size_t start = out.find("--\r\n") + 4;
    size_t end = out.find("function _fw_OnSubmitForm1");
    // Without a handler the length below would be meaningless, so the test stops here.
    ASSERT_NE(end, std::string::npos) << row.type;
    EXPECT_EQ(out.substr(start, end - start), expected) << row.type << " " << row.condition;
  }
}

TEST_F(FormWriterTest, HandlerPiecesPerKindAndType) {
  FWI_selcol& day = Add("day", 11);
  // A date cannot be compared with plain operators: the clock goes into a numbered temporary, and
  // _fwDate_compare gives the sign that is set against 0.
  day.condition = "this > today";
  FWI_selcol& combo = Add("combo", 7);
  combo.element_kind = kElementCombo;
  combo.required = 1;
  combo.possible_values.push_back(std::make_unique<controlvalue>("a", "a"));
  FWI_selcol& radio = Add("radio", 7);
  radio.element_kind = kElementRadio;
  radio.required = 1;
  // A single radio button is reached in the browser as one element and not as a collection, so the
  // presence check needs its own kind for it.
  radio.possible_values.push_back(std::make_unique<controlvalue>("a", "a"));
  FWI_selcol& box = Add("box", 1);
  box.required = 1;  // a check box is never required
  FWI_selcol& mail = Add("mail", 7);
  mail.mask_index = 0;
  std::string out = Write();
  // An empty optional field becomes "NULL" before its other checks, and the condition below is
  // skipped for that word.
  EXPECT_NE(out.find("  if(thisform.day.value.length==0) thisform.day.value=\"NULL\";\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("  _tmp_day=new _fw_date2fwDate(thisform.day.value);\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("  if( _tmp_day.error )\r\n"), std::string::npos);
  EXPECT_NE(out.find("  _tmp1=new _fwDate_nowdate();\r\n  if(thisform.day.value!=\"NULL\" && "
                     "!(_fwDate_compare(_tmp_day,_tmp1)>0))\r\n"),
            std::string::npos)
      << out;
  // No error message was set, so a standard one naming the field is used. A combo gets the focus
  // but no select call, which is for text controls.
  EXPECT_NE(out.find("  if( !_fw_hasvalue(thisform.combo,\"SELECT\") )\r\n  {\r\n    alert('Udaj "
                     "combo neni zadan, nebo je zadan chybne!');\r\n    thisform.combo.focus();\r\n"
                     "    return false;"),
            std::string::npos);
  // A radio group gets neither focus nor select, just the alert and the refusal.
  EXPECT_NE(out.find("  if( !_fw_hasvalue(thisform.radio,\"SINGLE_VALUE_RADIO\") )\r\n  {\r\n"
                     "    alert('Udaj radio neni zadan, nebo je zadan chybne!');\r\n"
                     "    return false;"),
            std::string::npos);
  // Looks for the field as a function argument, the way the presence check would pass it.
  EXPECT_EQ(out.find("thisform.box,"), std::string::npos);
  // An optional field is matched against its mask only when something was typed.
  EXPECT_NE(out.find("  if( thisform.mail.value.length>0 && !_fw_isMaskEmail(thisform.mail.value) )"),
            std::string::npos);
  EXPECT_EQ(Count(out, "function _fw_isMaskEmail"), 1u);
  EXPECT_EQ(Count(Write(), "function _fw_isMaskEmail"), 1u);  // written again for each form
}

TEST_F(FormWriterTest, RowsOfEachControl) {
  struct Row {
    int type, kind, max_length, password, checked;
    const char* control;
  };
  // Length attributes follow the type and not just the number: an Integer with 8 gets none, and a
  // text area ignores both the length and the password flag. A check box sends "dummy", because
  // the insert only asks whether anything arrived.
  const Row rows[] = {
      {2, 0, 1, 0, 0, "<INPUT NAME=\"f\" MAXLENGTH=\"1\" SIZE=\"1\" TYPE=\"TEXT\">"},
      {7, 0, 8, 1, 0, "<INPUT NAME=\"f\" MAXLENGTH=\"8\" SIZE=\"8\" TYPE=\"PASSWORD\">"},
      {20, 0, 8, 1, 0, "<TEXTAREA NAME=\"f\" ROWS=\"5\" COLS=\"50\" WRAP=\"VIRTUAL\">\r\n</TEXTAREA>\r\n"},
      {4, 0, 8, 0, 0, "<INPUT NAME=\"f\" TYPE=\"TEXT\">"},
      {1, 4, 0, 0, 1, "<INPUT NAME=\"f\" TYPE=\"CHECKBOX\" VALUE=\"dummy\" CHECKED>"},
      {2, 4, 1, 0, 0, "<INPUT NAME=\"f\" MAXLENGTH=\"1\" SIZE=\"1\" TYPE=\"CHECKBOX\" VALUE=\"dummy\">"},
  };
  for (const Row& row : rows) {
    fields.clear();
    FWI_selcol& f = Add("f", row.type, row.max_length);
    f.element_kind = row.kind;
    f.password = row.password;
    f.checked = row.checked;
    std::string out = Write();
    // The label is part of the search, so the control has to follow it directly.
    EXPECT_NE(out.find("f:&nbsp;" + std::string(row.control) ), std::string::npos)
        << row.type << "\n" << out;
  }
  fields.clear();
  FWI_selcol& radio = Add("r", 7);
  radio.element_kind = kElementRadio;
  radio.label = "Volba";
  // The text of a choice is HTML and kept as it is; its value sits in an attribute, so the quote
  // is escaped.
  radio.possible_values.push_back(std::make_unique<controlvalue>("<B>a</B>", "x\"y"));
  radio.possible_values.push_back(std::make_unique<controlvalue>("b", "b", 1));
  EXPECT_NE(Write().find("Volba:<BR><INPUT TYPE=\"RADIO\" NAME=\"r\" VALUE=\"x&quot;y\">&nbsp;<B>a</B>"
                         "<BR>\r\n<INPUT TYPE=\"RADIO\" NAME=\"r\" VALUE=\"b\" CHECKED>&nbsp;b<BR>\r\n"
                         "<BR>\r\n"),
            std::string::npos);
}

TEST_F(FormWriterTest, TheDynamicCopyOpensNoTemplateStatement) {
  FWI_selcol& f = Add("name", 7);
  // In page text the guard is to escape "<", which leaves "%x%>" harmless to the template.
  f.label = "Jméno <%x%>";
  f.required = 1;
  // In a script literal the percent sign becomes \x25, which JavaScript reads back as "%", so the
  // user still sees the message unchanged.
  f.error_message = "Chybí <%jméno%>";
  f.condition = "this <> \"<%\"";
  look.object_name = "vstup";
  std::string out = Write(true);
  EXPECT_NE(out.find("ACTION=\"<%dv_url%>/`vstup`.htd\""), std::string::npos);
  // The one statement left is the server address in ACTION; the label, the message and the literal
  // in the condition must not add another.
  EXPECT_EQ(Count(out, "<%"), 1u) << out;
  EXPECT_NE(out.find("Jméno &lt;%x%>"), std::string::npos);
  EXPECT_NE(out.find("alert('Chybí <\\x25jméno%>');"), std::string::npos);
  // The presence check and the condition each show the message, hence two alerts. The plain copy
  // guards nothing, and its ACTION uses the client address.
  EXPECT_EQ(Count(Write(false), "<%"), 4u);  // the label, two alerts and the literal
}

TEST_F(FormWriterTest, UntranslatableConditionsFailTheForm) {
  struct Row {
    const char* condition;
    const char* message;
  };
  // The first condition does not parse; the second does, but yields a number.
  for (Row row : {Row{"this >", kMsgSyntaxError}, Row{"this + 1", kMsgNotBoolean}}) {
    fields.clear();
    Add("price", 4).condition = row.condition;
    std::string out;
    // Calls the writer directly, since the Write helper expects success.
    DialogAnswer answer = FormWriter(fields, look).WriteForm(out, false);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.message, row.message);
    EXPECT_EQ(answer.icon, MessageIcon::kError);
  }
}

TEST_F(FormWriterTest, InsertValues) {
  struct Row {
    int type, kind;
    // Values of a check box, used by the rows of kind 4; the other kinds leave them empty.
    const char* on;
    const char* off;
    const char* value;
  };
  // Check box values get the quotes of their type, once, whether or not they were typed with them.
  // Text columns take the parameter in quotes. The others turn an empty value or "NULL" into NULL,
  // and otherwise convert; COALESCE falls back to the raw text when the conversion yields NULL.
  // For dates "/" is first replaced by ".", so 1/2/2020 is converted as 1.2.2020.
  const Row rows[] = {
      {2, 4, "Y", "N", "(CASE WHEN CHAR_LENGTH(\"%?f%\")>0 THEN 'Y' ELSE 'N' END)"},
      {2, 4, "'Y'", "'N'", "(CASE WHEN CHAR_LENGTH(\"%?f%\")>0 THEN 'Y' ELSE 'N' END)"},
      {7, 4, "ano", "\"ne\"", "(CASE WHEN CHAR_LENGTH(\"%?f%\")>0 THEN \"ano\" ELSE \"ne\" END)"},
      {1, 4, "TRUE", "FALSE", "(CASE WHEN CHAR_LENGTH(\"%?f%\")>0 THEN TRUE ELSE FALSE END)"},
      {4, 4, "1", "0", "(CASE WHEN CHAR_LENGTH(\"%?f%\")>0 THEN 1 ELSE 0 END)"},
      {2, 0, "", "", "'%?f%'"},
      {7, 1, "", "", "\"%?f%\""},
      {20, 0, "", "", "\"%?f%\""},
      {3, 0, "", "", "(CASE WHEN \"%?f%\"=\"\" OR \"%?f%\"=\"NULL\" THEN NULL ELSE COALESCE(str2int(\"%?f%\"),\"%?f%\") END)"},
      {4, 2, "", "", "(CASE WHEN \"%?f%\"=\"\" OR \"%?f%\"=\"NULL\" THEN NULL ELSE COALESCE(str2int(\"%?f%\"),\"%?f%\") END)"},
      {5, 0, "", "", "(CASE WHEN \"%?f%\"=\"\" OR \"%?f%\"=\"NULL\" THEN NULL ELSE COALESCE(str2real(\"%?f%\"),\"%?f%\") END)"},
      {6, 0, "", "", "(CASE WHEN \"%?f%\"=\"\" OR \"%?f%\"=\"NULL\" THEN NULL ELSE COALESCE(str2real(\"%?f%\"),\"%?f%\") END)"},
      {11, 0, "", "", "(CASE WHEN \"%?f%\"=\"\" OR \"%?f%\"=\"NULL\" THEN NULL ELSE COALESCE(str2date(REPLACE(\"%?f%\",\"/\",\".\")),REPLACE(\"%?f%\",\"/\",\".\")) END)"},
      {12, 3, "", "", "(CASE WHEN \"%?f%\"=\"\" OR \"%?f%\"=\"NULL\" THEN NULL ELSE COALESCE(str2time(\"%?f%\"),\"%?f%\") END)"},
      {13, 0, "", "", "(CASE WHEN \"%?f%\"=\"\" OR \"%?f%\"=\"NULL\" THEN NULL ELSE COALESCE(str2timestamp(REPLACE(\"%?f%\",\"/\",\".\")),REPLACE(\"%?f%\",\"/\",\".\")) END)"},
  };
  for (const Row& row : rows) {
    // Built directly and not through NewFormField, so each value under test comes from the row.
    FWI_selcol f(WizardColumn("f", row.type, 0, 0));
    f.element_kind = row.kind;
    f.checked_value = row.on;
    f.unchecked_value = row.off;
    std::string out;
    WriteInsertValue(f, out);
    EXPECT_EQ(out, row.value) << row.type;
  }
}

TEST_F(FormWriterTest, InsertTemplateGolden) {
  Add("name", 7);
  Add("price", 4);
  // All columns to show after the insert. The form has no field for id000, so the INSERT leaves it
  // out and its default has to fill it.
  std::vector<WizardColumn> columns = {WizardColumn("id000", 4, 0, 0), WizardColumn("name", 7, 0, 0),
                                       WizardColumn("price", 4, 0, 0)};
  InsertTemplateAnswers answers;
  answers.table_name = "zbozi";
  // The answers only point to the two lists, which must stay alive until the template is written.
  answers.fields = &fields;
  answers.columns = &columns;
  answers.show_inserted = true;
  answers.key_column = "id000";
  // CURRVAL is read after the INSERT and before Commit, and so finds the record by the number the
  // insert has just drawn.
  answers.sequence_name = "zbozi_seq";
  answers.another_record = true;
  // Placed in the page as given, which is why the form has to be the copy without open template
  // statements.
  answers.dynamic_form = "<FORM/>\r\n";
  std::string out;
  WriteInsertTemplate(answers, out);
  // The String column is cited through Str2HTMLConstStr and the two Integer columns bare, the same
  // rule the citation line follows.
  EXPECT_EQ(out,
            "<HTML>\r\n<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">"
            "<TITLE>Titulek stránky</TITLE></HEAD>\r\n\r\n<%dvc%>\r\nStart_transaction;\r\n"
            "SQLStatement: ins_1\r\n+ INSERT INTO `zbozi`(`name`,`price`)\r\n"
            "+ VALUES(\"%?name%\",(CASE WHEN \"%?price%\"=\"\" OR \"%?price%\"=\"NULL\" THEN NULL "
            "ELSE COALESCE(str2int(\"%?price%\"),\"%?price%\") END))\r\n"
            "SQLStatement: record\r\n+ SELECT * FROM `zbozi`\r\n+ WHERE `id000`=`zbozi_seq`.CURRVAL\r\n"
            "Commit;\r\n<%/dvc%>\r\n\r\n<BODY>\r\n<H1>Stránka po vložení záznamu</H1>\r\n"
            "<P><B>Vložený záznam:</B><BR>\r\n<%begindetail record%>\r\n"
            "id000: <%`id000`%><BR>\r\nname: <%Str2HTMLConstStr(`name`)%><BR>\r\n"
            "price: <%`price`%><BR>\r\n<%enddetail%>\r\n"
            "<P><B>Vložte další záznam:</B><BR>\r\n<FORM/>\r\n<p>\r\n\r\n</BODY>\r\n</HTML>\r\n");
}

#ifdef DV_NODE_PROGRAM
// The fake form: each field an object with a value, focus and select that note the call.
constexpr char kFakeForm[] = R"(
var _log = [];
function alert(m) { _log.push('alert:' + m); }
function _field(name, value) {
  return {value: value, focus: function() { _log.push('focus:' + name); },
          select: function() { _log.push('select:' + name); }};
}
function _run(values) {
  _log = [];
  var form = {};
  for (var k in values) form[k] = _field(k, values[k]);
  var answer = _fw_OnSubmitForm1(form);
  return String(answer) + ' ' + _log.join(' ') +
         (answer === undefined ? 'sent:' + form.price.value + '|' + form.vaha.value : '');
}
)";

// Compiled only when DV_NODE_PROGRAM names the node program to run.
TEST_F(FormWriterTest, HandlerRunsUnderNode) {
  FWI_selcol& name = Add("name", 7);
  // The only required field; left empty, it stops the handler before any other field is looked at.
  name.required = 1;
  name.error_message = "Zadejte jméno";
  FWI_selcol& day = Add("day", 11);
  day.error_message = "Datum";
  FWI_selcol& price = Add("price", 4);
  price.condition = "this > 0 AND this < 1000";
  price.error_message = "Cena";
  FWI_selcol& mail = Add("mail", 7);
  mail.mask_index = 0;
  mail.error_message = "E-mail <%";
  Add("vaha", 6);
  // The dynamic copy's script, whose literals are guarded, runs alike.
  std::string form = Write(true);
  // Cuts the script out from behind "<!--" up to the closing "//-->", leaving plain JavaScript
  // that node can run.
  size_t start = form.find("--\r\n") + 4;
  std::string script = form.substr(start, form.find("//-->") - start);
  struct Case {
    // A JavaScript object with the typed text of every field; the handler reads them all, so none
    // may be left out.
    const char* values;
    // The handler's answer and then the calls it made, in order. When it lets the form go it
    // returns nothing, shown as "undefined", and the price and vaha it would send follow.
    const char* expected;
  };
  // 31.2.2020 is refused as no real date, while slashes are accepted. Numbers come back
  // normalized: ".5" as 0.5, "+7" as 7, "-1.25 " without its blank. "1.5" fails the integer check
  // and "0" the condition, with the same message. Empty optional numbers are sent as NULL.
  const Case cases[] = {
      {"{name: '', day: '', price: '', mail: '', vaha: ''}", "false alert:Zadejte jméno focus:name select:name"},
      {"{name: 'Jan', day: '31.2.2020', price: '', mail: '', vaha: ''}", "false alert:Datum focus:day select:day"},
      {"{name: 'Jan', day: '1/2/2020', price: '5', mail: '', vaha: '.5'}", "undefined sent:5|0.5"},
      {"{name: 'Jan', day: '', price: '0', mail: '', vaha: ''}", "false alert:Cena focus:price select:price"},
      {"{name: 'Jan', day: '', price: '1.5', mail: '', vaha: ''}", "false alert:Cena focus:price select:price"},
      {"{name: 'Jan', day: '', price: '+7', mail: '', vaha: '-1.25 '}", "undefined sent:7|-1.25"},
      {"{name: 'Jan', day: '', price: '', mail: 'x@y', vaha: ''}", "false alert:E-mail <% focus:mail select:mail"},
      {"{name: 'Jan', day: '', price: '', mail: 'x@y.cz', vaha: ''}", "undefined sent:NULL|NULL"},
  };
  std::string program = script + kFakeForm;
  // All cases run in one node process and print a line each, so the output is compared as a whole
  // and in the order of the table.
  for (const Case& c : cases) program += "console.log(_run(" + std::string(c.values) + "));\n";
  std::string output;
  // On a failed run the collected output is shown, since it is the best clue to a script error.
  ASSERT_TRUE(testing_support::RunNodeScript(DV_NODE_PROGRAM, program, "form_handler", &output))
      << output;
  std::string expected;
  for (const Case& c : cases) expected += std::string(c.expected) + "\n";
  EXPECT_EQ(output, expected);
}
#endif

}  // namespace
}  // namespace dv
