// The insert template and the fields' insert values.
#include "wizards/data_entry/insert_template.h"

#include "common/value_kind.h"
#include "wizards/data_entry/column_types.h"

namespace dv {
namespace {

// The constant enclosed in `quote` unless it already begins (ends) with it.
std::string Enclosed(const std::string& constant, char quote) {
  // With a single quote, A becomes 'A', 'A' stays as it is, and an empty constant becomes ''.
  std::string text;
  if (constant.empty() || constant.front() != quote) text += quote;
  text += constant;
  // A constant that is just one quote mark counts as the opening one, so the size test still adds
  // the closing one.
  if (constant.empty() || constant.back() != quote || constant.size() == 1) text += quote;
  return text;
}

std::string CheckBoxConstant(const FWI_selcol& field, const std::string& constant) {
  // Text types need a quoted literal; for the others the constant stands bare, as TRUE or a number
  // does.
  if (field.type == static_cast<int>(ValueKind::kChar)) return Enclosed(constant, '\'');
  if (IsLongStringType(field.type)) return Enclosed(constant, '"');
  return constant;
}


}  // namespace

void WriteInsertValue(const FWI_selcol& field, std::string& out) {
  const std::string& e = field.element_name;
  bool boolean = field.type == static_cast<int>(ValueKind::kBoolean);
  // A Boolean column takes this path whatever its form element, so any non-empty value posted for
  // it selects the "checked" constant.
  if (field.element_kind == kElementCheckBox || boolean) {
    std::string on = field.checked_value, off = field.unchecked_value;
    // Without these defaults an unset Boolean constant would leave THEN or ELSE with nothing after
    // it.
    if (boolean && on.empty()) on = "TRUE";
    if (boolean && off.empty()) off = "FALSE";
    // A browser sends nothing for an unticked box, so the length of the cited value tells the
    // states apart. A Boolean field `ok` gives (CASE WHEN CHAR_LENGTH("%?ok%")>0 THEN TRUE ELSE
    // FALSE END).
    out += "(CASE WHEN CHAR_LENGTH(\"%?" + e + "%\")>0 THEN " + CheckBoxConstant(field, on) +
           " ELSE " + CheckBoxConstant(field, off) + " END)";
  } else if (field.type == static_cast<int>(ValueKind::kChar)) {
    out += "'%?" + e + "%'";
  } else if (*KernelConverterOf(field.type) != '\0') {
    // `cited` stays the text as posted, for the tests against "" and "NULL"; only `value`, which
    // is converted, may be rewritten below.
    std::string cited = "\"%?" + e + "%\"";
    std::string value = cited;
    // The form accepts d/m/y dates too; the kernel reads d.m.y.
    if (field.type == static_cast<int>(ValueKind::kDate) ||
        field.type == static_cast<int>(ValueKind::kTimestamp)) {
      // The replacement is left to SQL, since the posted text is not known while the template is
      // being written.
      value = "REPLACE(" + value + ",\"/\",\".\")";
    }
    // A text that does not convert stays a text, which the column's type refuses: the
    // insert fails rather than store NULL.
    out += "(CASE WHEN " + cited + "=\"\" OR " + cited + "=\"NULL\" THEN NULL ELSE COALESCE(" +
           KernelConverterOf(field.type) + "(" + value + ")," + value + ") END)";
  } else {
    out += "\"%?" + e + "%\"";
  }
}

void WriteInsertTemplate(const InsertTemplateAnswers& a, std::string& out) {
  out += "<HTML>\r\n<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
         "charset=utf-8\"><TITLE>Titulek stránky</TITLE></HEAD>\r\n\r\n<%dvc%>\r\n";
  // Pairs with the Commit written after the SELECT under the same flag; the insert and the reading
  // back form one transaction.
  if (a.show_inserted) out += "Start_transaction;\r\n";
  out += "SQLStatement: ins_1\r\n+ INSERT INTO `" + a.table_name + "`(";
  bool first = true;
  for (const FWI_selcol& f : *a.fields) {
    out += (first ? "`" : ",`") + f.name + "`";
    first = false;
  }
  out += ")\r\n+ VALUES(";
  first = true;
  // Walks the same list in the same order as the column names above, so each value lines up with
  // its column.
  for (const FWI_selcol& f : *a.fields) {
    if (!first) out += ",";
    WriteInsertValue(f, out);
    first = false;
  }
  out += ")\r\n";
  if (a.show_inserted) {
    // When the insert leaves the key column to its default, `sequence`.NEXTVAL, CURRVAL is the key
    // just given, and the WHERE finds that record.
    out += "SQLStatement: record\r\n+ SELECT * FROM `" + a.table_name + "`\r\n+ WHERE `" +
           a.key_column + "`=`" + a.sequence_name + "`.CURRVAL\r\nCommit;\r\n";
  }
  out += "<%/dvc%>\r\n\r\n<BODY>\r\n<H1>Stránka po vložení záznamu</H1>\r\n";
  if (a.show_inserted) {
    // "record" is the name given to the SELECT above; the two must stay the same.
    out += "<P><B>Vložený záznam:</B><BR>\r\n<%begindetail record%>\r\n";
    // Lists the table's columns rather than the form's fields, so values filled in by defaults
    // show too.
    for (const WizardColumn& c : *a.columns) {
      c.WriteCitationLine(out);
      out += "<BR>\r\n";
    }
    out += "<%enddetail%>\r\n";
  }
  if (a.another_record) {
    // The form goes in as it is, so the caller must have filled `dynamic_form` whenever it sets
    // `another_record`.
    out += "<P><B>Vložte další záznam:</B><BR>\r\n" + a.dynamic_form + "<p>\r\n\r\n";
  }
  out += "</BODY>\r\n</HTML>\r\n";
}

}  // namespace dv
