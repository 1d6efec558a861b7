// The e-mail wizard's generation.
#include "wizards/email/email_generation.h"

#include <string>

#include "common/value_kind.h"
#include "dvkernel.h"
#include "wizards/form_script/form_script_library.h"

namespace dv {
namespace {

// The SQL option that the wizards clear before they change a table's definition.
constexpr uint32_t kSqlOptionDdl = 128;

std::string Quoted(std::string_view name) {
  return "`" + std::string(name) + "`";
}

// The success URL comes from the user and lands in an attribute and in the page's text:
// escaped, neither markup nor a template citation can come through it.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool IsStringKind(uint8_t kind) {
  auto value_kind = static_cast<ValueKind>(kind);
  return value_kind == ValueKind::kString || value_kind == ValueKind::kCSString ||
         value_kind == ValueKind::kCSIString;
}

std::string WideningRefused(std::string_view table, std::string_view column, int length) {
  std::string n = std::to_string(length);
  return "Nepodařilo se zvětšit maximální délku řetězců, které lze ukládat do sloupce " +
         std::string(column) + " v tabulce " + std::string(table) +
         ".\nPravděpodobně nemáte dostatek práv k provedení této akce.\nDoporučujeme buď "
         "normálně dokončit generování formuláře a poté zvětšit maximální délku na " +
         n +
         " znaků oprávněným uživatelem,\nnebo stornovat vytváření formuláře, spustit Průvodce "
         "znovu a zvolit vytvoření nové tabulky pro uložení e-mailů.\n\nChcete pokračovat ve "
         "vytváření formuláře (a zvětšit max. délku ručně)?";
}

// Checks that `column` exists and, when it is a text column shorter than `wanted`,
// widens it. `widened` is set when a widening was tried.
bool CheckColumn(void* connection, DvNumber number, const EmailAnswers& answers,
                 const std::string& column, int wanted, EmailPrompts* prompts, bool* widened) {
  uint8_t kind = 0;
  uint16_t length = 0;
  if (AttributeInfoGet(connection, number, column.c_str(), nullptr, &kind, nullptr, &length) == 0) {
    prompts->Error("V tabulce " + answers.table + " neexistuje sloupec " + column + "!");
    return false;
  }
  int widen_to = EmailWidenedLength(kind, length, wanted);
  if (widen_to == 0) return true;
  *widened = true;
  uint32_t result = 0;
  if (SqlOptionSet(connection, kSqlOptionDdl, 0) == 0 &&
      SqlExecute(connection, EmailAlterColumnText(answers.table, column, widen_to).c_str(),
                 &result) == 0)
    return true;
  return prompts->AskYesNo(WideningRefused(answers.table, column, widen_to));
}

bool PrepareExistingTable(void* connection, const EmailAnswers& answers, EmailPrompts* prompts) {
  DvNumber number = DV_NO_NUMBER;
  if (ObjectFind(connection, answers.table.c_str(), kDvCategoryTable, &number) != 0) {
    prompts->Error("Nelze zjistit informace o tabulce " + answers.table + "!");
    return false;
  }
  bool widened = false;
  bool ok = CheckColumn(connection, number, answers, answers.email_column, kEmailColumnLength,
                        prompts, &widened);
  if (ok && !answers.ip_column.empty())
    ok = CheckColumn(connection, number, answers, answers.ip_column, kIpColumnLength, prompts,
                     &widened);
  if (ok && !answers.date_column.empty())
    ok = CheckColumn(connection, number, answers, answers.date_column, 0, prompts, &widened);
  // The kernel's cached definition may describe the columns as they were.
  if (widened) (void)DefinitionCacheFlush(connection, number, 0);
  return ok;
}

}  // namespace

std::string EmailCreateTableText(std::string_view table) {
  return "CREATE TABLE " + Quoted(table) + " (" + Quoted(kNewEmailColumn) + " CHAR(" +
         std::to_string(kEmailColumnLength) + ")," + Quoted(kNewIpColumn) + " CHAR(" +
         std::to_string(kIpColumnLength) + ")," + std::string(kNewDateColumn) + " TIMESTAMP )";
}

std::string EmailAlterColumnText(std::string_view table, std::string_view column, int length) {
  return "ALTER TABLE " + Quoted(table) + " ALTER " + Quoted(column) + " CHAR(" +
         std::to_string(length) + ")";
}

int EmailWidenedLength(uint8_t kind, uint16_t declared, int wanted) {
  if (!IsStringKind(kind) || declared >= wanted) return 0;
  return wanted;
}

std::string EmailHtmlCode(std::string_view client_url, std::string_view object_name) {
  std::string html = "<SCRIPT LANGUAGE=\"JavaScript\">\r\n";
  html += FormScriptBlockText(FormScriptBlock::kEmailMask);
  html +=
      "function _fw_onSubmitForm1(thisform)\r\n"
      "{\r\n"
      "  if( !_fw_isMaskEmail(thisform.email.value) )\r\n"
      "  {\r\n"
      "    alert(\"Tento údaj není e-mailovou adresou!\");\r\n"
      "    thisform.email.focus();\r\n"
      "    thisform.email.select();\r\n"
      "    return false;\r\n"
      "  }\r\n"
      "  return true;\r\n"
      "}\r\n"
      "</SCRIPT>\r\n"
      "<FORM METHOD=\"POST\" ACTION=\"";
  html += client_url;
  html += "/`";
  html += object_name;
  html +=
      "`.htd\" onSubmit=\"return _fw_onSubmitForm1(this)\">\r\n"
      "E-mail:&nbsp;<INPUT TYPE=\"TEXT\" NAME=\"email\" SIZE=\"20\" MAXLENGTH=\"254\">"
      "<INPUT TYPE=\"SUBMIT\" VALUE=\"Registruj\">\r\n</FORM>\r\n";
  return html;
}

std::string EmailTemplateText(const EmailAnswers& answers) {
  std::string url = EscapeHtml(answers.success_url);
  std::string text =
      "<HTML>\r\n<HEAD>\r\n"
      "  <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n"
      "  <META HTTP-EQUIV=\"Refresh\" CONTENT=\"0; URL=";
  text += url;
  text += "\">\r\n</HEAD>\r\n\r\n<%dvc%>\r\nSQLStatement:\r\n+ INSERT INTO " +
          Quoted(answers.table) + "(" + Quoted(answers.email_column);
  if (!answers.ip_column.empty()) text += "," + Quoted(answers.ip_column);
  if (!answers.date_column.empty()) text += "," + Quoted(answers.date_column);
  text += ")\r\n+ VALUES(\"%email%\"";
  if (!answers.ip_column.empty()) text += ",\"%REMOTE_ADDR%\"";
  if (!answers.date_column.empty()) text += ",CURRENT_TIMESTAMP";
  text += ")\r\n<%/dvc%>\r\n\r\n<BODY><A HREF=\"" + url + "\">" + url +
          "</A>\r\n</BODY>\r\n</HTML>\r\n";
  return text;
}

bool GrantEmailTableRights(void* connection, DvNumber role, DvNumber table) {
  uint8_t rights[DV_RIGHTS_RECORD] = {};
  if (PrivilegeAccess(connection, role, kDvCategoryRole, 0, table, DV_ACCESS_READ, rights) != 0)
    return false;
  for (int i = 1; i < DV_RIGHTS_RECORD; ++i) rights[i] |= 0x55;
  if (PrivilegeAccess(connection, role, kDvCategoryRole, 0, table, DV_ACCESS_WRITE, rights) != 0)
    return false;
  uint8_t records[DV_RIGHTS_RECORD] = {};
  if (PrivilegeAccess(connection, role, kDvCategoryRole, table, DV_RIGHTS_ALL_RECORDS,
                      DV_ACCESS_READ, records) != 0)
    return false;
  records[0] |= DV_RIGHT_INSERT;
  return PrivilegeAccess(connection, role, kDvCategoryRole, table, DV_RIGHTS_ALL_RECORDS,
                         DV_ACCESS_WRITE, records) == 0;
}

bool GenerateEmail(void* connection, EmailAnswers* answers, std::string_view object_name,
                   std::string_view client_url, EmailPrompts* prompts, EmailGenerated* out) {
  *out = EmailGenerated();
  if (answers->new_table) {
    uint32_t number = 0;
    if (SqlExecute(connection, EmailCreateTableText(answers->table).c_str(), &number) != 0) {
      prompts->Error("Nelze vytvořit tabulku " + answers->table + "!");
      return false;
    }
    answers->email_column = std::string(kNewEmailColumn);
    answers->ip_column = std::string(kNewIpColumn);
    answers->date_column = std::string(kNewDateColumn);
    out->created_table = static_cast<DvNumber>(number);
  } else if (!PrepareExistingTable(connection, *answers, prompts)) {
    return false;
  }

  DvNumber table = DV_NO_NUMBER;
  DvNumber role = DV_NO_NUMBER;
  if (ObjectFind(connection, answers->table.c_str(), kDvCategoryTable, &table) != 0 ||
      ObjectFind(connection, kWebUserRole, kDvCategoryRole, &role) != 0 ||
      !GrantEmailTableRights(connection, role, table)) {
    prompts->Error("Nelze nastavit práva k tabulce " + answers->table + "!");
    return false;
  }

  out->html_code = EmailHtmlCode(client_url, object_name);
  out->template_text = EmailTemplateText(*answers);
  return true;
}

}  // namespace dv
