// ListingWriter: the listing template and its link.
#include "wizards/data_display/listing_writer.h"

#include <cstdio>

#include "common/letters.h"
#include "wizards/data_display/listing_messages.h"
#include "wizards/data_display/paging.h"
#include "wizards/data_entry/element_names.h"
#include "wizards/data_entry/html_text.h"

namespace dv {
namespace {

bool IsWordByte(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
         u == '_' || u >= 0x80;
}

std::string Escaped(std::string_view text) {
  std::string out;
  AppendHtmlEscaped(out, text);
  return out;
}

}  // namespace

std::vector<std::string> ConditionVariables(const ListingAnswers& answers) {
  std::vector<std::string> variables(answers.columns.size());
  if (answers.query_source) return variables;
  std::vector<std::string> taken;
  for (size_t i = 0; i < answers.columns.size(); ++i) {
    if (answers.columns[i].query_field != kQueryFieldOn) continue;
    std::string base = MakeElementIdentifier(answers.columns[i].name);
    base = base.substr(0, CutUtf8(base, kElementNameMaxBytes - 2)) + "_q";
    variables[i] = MakeUniqueElementName(base, taken);
    taken.push_back(variables[i]);
  }
  return variables;
}

bool QueryLinesFromSelect(const std::string& text, std::vector<std::string>* lines) {
  size_t at = std::string::npos;
  for (size_t i = 0; i + 6 <= text.size(); ++i) {
    if (PrefixLengthNoCase(std::string_view(text).substr(i, 6), "SELECT") == 6 &&
        (i == 0 || !IsWordByte(text[i - 1])) && (i + 6 == text.size() || !IsWordByte(text[i + 6]))) {
      at = i;
      break;
    }
  }
  if (at == std::string::npos) return false;
  lines->clear();
  std::string line;
  for (size_t i = at; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines->push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines->push_back(line);
  return true;
}

ListingWriter::ListingWriter(const ListingAnswers& answers)
    : a_(answers), variables_(ConditionVariables(answers)) {}

bool ListingWriter::HasConditions() const {
  for (const std::string& v : variables_) {
    if (!v.empty()) return true;
  }
  return false;
}

std::string ListingWriter::TemplateUrl() const {
  return "<%dv_url%>/`" + Escaped(a_.object_name) + "`";
}

void ListingWriter::WriteConditionParams(std::string& out, bool with_values,
                                         bool ampersand_first) const {
  bool first = true;
  for (const std::string& v : variables_) {
    if (v.empty()) continue;
    if (with_values || !first || ampersand_first) out += "&";
    out += v + "=";
    if (with_values) out += "<%Str2URLStr(" + v + ")%>";
    first = false;
  }
}

void ListingWriter::WriteLink(std::string& out) const {
  bool conditions = HasConditions();
  if (Pages() || conditions) {
    out += "<!-- parametry sablony:\r\n";
    if (Pages()) {
      out += "            start ... cislo prvniho zaznamu, ktery ma byt zobrazen (cislovano od 0)\r\n"
             "            count ... kolik zaznamu ma byt zobrazeno\r\n";
    }
    for (size_t i = 0; i < variables_.size(); ++i) {
      if (variables_[i].empty()) continue;
      out += "            " + variables_[i] +
             " ... promenna obsahujici udaj z dotazoveho pole svazaneho se sloupcem " +
             Escaped(a_.columns[i].name) + "\r\n";
    }
    out += "    -->\r\n";
  }
  out += "<A HREF=\"" + Escaped(a_.client_url) + "/`" + Escaped(a_.object_name) + "`.htd";
  if (Pages() || conditions) out += "?";
  if (Pages()) out += "start=0&count=" + std::to_string(a_.paging);
  if (conditions) WriteConditionParams(out, false, Pages());
  out += "\">vstoupit</A>";
}

DialogAnswer ListingWriter::WriteSelect(std::string& out) const {
  if (a_.query_source) {
    std::vector<std::string> lines;
    if (!QueryLinesFromSelect(a_.query_text, &lines)) {
      char message[sizeof(kMsgQueryNotSelect) + 64];
      std::snprintf(message, sizeof(message), kMsgQueryNotSelect, a_.source_name.c_str());
      return DialogAnswer::Error(message, 0);
    }
    for (const std::string& line : lines) out += "+ " + line + "\r\n";
    return DialogAnswer::Ok();
  }
  out += "+ SELECT ";
  for (size_t i = 0; i < a_.columns.size(); ++i) {
    out += (i == 0 ? "`" : ",`") + a_.columns[i].name + "`";
  }
  out += "\r\n+ FROM `" + a_.source_name + "`\r\n";
  bool first = true;
  for (size_t i = 0; i < a_.columns.size(); ++i) {
    if (variables_[i].empty()) continue;
    out += first ? "+ WHERE " : "+   AND";
    a_.columns[i].WriteWhereCondition(out, variables_[i]);
    out += "\r\n";
    first = false;
  }
  return DialogAnswer::Ok();
}

void ListingWriter::WriteTableHeader(std::string& out) const {
  out += "<TR><TD COLSPAN=\"" + std::to_string(a_.columns.size());
  out += a_.white_background ? "\" BGCOLOR=\"#FFFFFF\">"
                             : "\" BGCOLOR=\"#000080\"><FONT COLOR=\"#FFFFFF\">";
  out += std::string("<STRONG>Záznamy z ") + (a_.query_source ? "dotazu" : "tabulky") + " " +
         Escaped(a_.source_name) + "</STRONG>";
  if (!a_.white_background) out += "</FONT>";
  out += "</TD></TR>\r\n";
}

void ListingWriter::WriteNavigationRow(std::string& out) const {
  const std::string s = kListingStatement;
  const std::string u = TemplateUrl();
  std::string p;
  WriteConditionParams(p, true, true);
  out += "<TR>\r\n  <TD COLSPAN=\"" + std::to_string(a_.columns.size()) + "\" BGCOLOR=\"#" +
         (a_.white_background ? "FFFFFF" : "C0C0C0") +
         "\"><TABLE CELLSPACING=\"0\" CELLPADDING=\"2\" BORDER=\"0\" WIDTH=\"100%\">\r\n"
         "    <TR>\r\n      <TD ALIGN=\"LEFT\" WIDTH=\"50\">\r\n";
  if (!Pages()) {
    out += "        &nbsp;\r\n";
  } else {
    out += "        <%if " + s + ".Offset<=0%>&nbsp;\r\n";
    out += "        <%else%><A HREF=\"" + u + ".htd?start=0&count=<%count%>" + p +
           "\">&lt;&lt;</A>&nbsp;\r\n";
    out += "        <A HREF=\"" + u + ".htd?start=<%if " + s + ".Offset-(count+0)>=0%><%" + s +
           ".Offset-(count+0)%><%else%>0<%endif%>&count=<%count%>" + p +
           "\">&lt;</A><%endif%>\r\n";
  }
  out += "      </TD>\r\n      <TD ALIGN=\"CENTER\" BGCOLOR=\"#FFFFFF\">\r\n";
  out += "        <%if " + s + ".TotalCount>0%>záznam(y) <%" + s + ".Offset+1%> až <%" + s +
         ".Offset+" + s + "#%>, z <%" + s + ".TotalCount%><%else%>žádné záznamy<%endif%>\r\n";
  if (HasConditions()) {
    out += "<%if ";
    bool first = true;
    for (const std::string& v : variables_) {
      if (v.empty()) continue;
      out += (first ? "" : "||") + v + "!=\"\"";
      first = false;
    }
    out += "%>&nbsp;&nbsp;<A HREF=\"" + u + ".htd?";
    if (Pages()) out += "start=0&count=<%count%>";
    WriteConditionParams(out, false, Pages());
    out += "\">zobrazit vše</A><%endif%>\r\n";
  }
  out += "      </TD>\r\n      <TD ALIGN=\"RIGHT\" WIDTH=\"50\">\r\n";
  if (!Pages()) {
    out += "        &nbsp;\r\n";
  } else {
    out += "        <%if " + s + ".Offset+(count+0)>=" + s + ".TotalCount%>&nbsp;\r\n";
    out += "        <%else%><A HREF=\"" + u + ".htd?start=<%" + s +
           ".Offset+(count+0)%>&count=<%count%>" + p + "\">&gt;</A>&nbsp;\r\n";
    out += "        <A HREF=\"" + u + ".htd?start=<%" + s +
           ".TotalCount-(count+0)%>&count=<%count%>" + p + "\">&gt;&gt;</A><%endif%>\r\n";
  }
  out += "      </TD>\r\n    </TR>\r\n  </TABLE></TD>\r\n</TR>\r\n";
}

void ListingWriter::WriteConditionForm(std::string& out) const {
  if (!HasConditions()) return;
  out += "<TR><FORM METHOD=\"POST\" ACTION=\"" + TemplateUrl() + ".htd\">";
  if (Pages()) {
    out += "<INPUT TYPE=\"HIDDEN\" NAME=\"start\" VALUE=\"0\"><INPUT TYPE=\"HIDDEN\" "
           "NAME=\"count\" VALUE=\"<%count%>\">\r\n";
  }
  for (size_t i = 0; i < a_.columns.size(); ++i) {
    bool last = i + 1 == a_.columns.size();
    out += last ? "  <TD ALIGN=\"RIGHT\">" : "  <TD>";
    const std::string& v = variables_[i];
    if (!v.empty()) {
      out += "<INPUT TYPE=\"TEXT\" NAME=\"" + v + "\" VALUE=\"<%Str2HTMLConstStr(" + v +
             ")%>\" SIZE=\"15\">";
    }
    if (last) out += "<INPUT TYPE=\"SUBMIT\" VALUE=\"OK\">";
    out += "</TD>\r\n";
  }
  out += "</FORM></TR>\r\n";
}

void ListingWriter::WriteColumnHeaders(std::string& out) const {
  out += "<TR>\r\n";
  for (const FWO_selcol& c : a_.columns) {
    out += std::string("  <TD BGCOLOR=\"#") + (a_.white_background ? "FFFFFF" : "C0C0C0") +
           "\">" + Escaped(c.name) + "</TD>\r\n";
  }
  out += "</TR>\r\n";
}

void ListingWriter::WriteDetailRow(std::string& out) const {
  out += std::string("<%begindetail ") + kListingStatement + "%>\r\n<TR>\r\n";
  for (const FWO_selcol& c : a_.columns) {
    out += "  <TD>";
    c.WriteCitation(out);
    out += "&nbsp;</TD>\r\n";
  }
  out += "</TR>\r\n<%enddetail%>\r\n";
}

DialogAnswer ListingWriter::WriteTemplate(std::string& out) const {
  out += "<HTML>\r\n<HEAD>\r\n  <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
         "charset=utf-8\">\r\n  <TITLE>Titulek</TITLE>\r\n</HEAD>\r\n\r\n";
  out += std::string("<%dvc%>\r\nSQLStatement: ") + kListingStatement;
  if (a_.paging > 0) {
    out += "[%start%+%count%]";
  } else if (a_.paging < 0) {
    out += "[0+" + std::to_string(RecordsOfPaging(a_.paging)) + "]";
  }
  out += "\r\n";
  DialogAnswer selected = WriteSelect(out);
  if (!selected.ok) return selected;
  out += "<%/dvc%>\r\n\r\n<BODY>\r\n\r\n<TABLE CELLSPACING=\"0\" CELLPADDING=\"3\" BORDER=\"2\">\r\n";
  WriteTableHeader(out);
  WriteNavigationRow(out);
  WriteConditionForm(out);
  WriteColumnHeaders(out);
  WriteDetailRow(out);
  if (Pages()) {
    out += std::string("<%if ") + kListingStatement + ".TotalCount>0%>\r\n";
    WriteNavigationRow(out);
    out += "<%endif%>\r\n";
  }
  out += "</TABLE>\r\n\r\n</BODY>\r\n</HTML>\r\n";
  return DialogAnswer::Ok();
}

}  // namespace dv
