// The e-mail wizard's pages: column lists from the kernel and the checks of Next and Finish.
#include "wizards/email/email_pages.h"

#include <cstdio>

#include "common/letters.h"
#include "common/value_kind.h"
#include "dvkernel.h"

namespace dv {
namespace {

// The enumeration callback has no context argument: the lists being filled live here for
// the length of one AttributesEnumerate (the wizards run on one thread).
thread_local EmailColumnLists* filling = nullptr;

int DV_STDCALL AddColumn(const char* name, uint8_t kind, uint8_t, uint16_t) {
  std::string shown = ToLower(name);
  shown.resize(CutUtf8(shown, kEmailNameMax));
  auto value_kind = static_cast<ValueKind>(kind);
  if (value_kind == ValueKind::kString || value_kind == ValueKind::kCSString ||
      value_kind == ValueKind::kCSIString) {
    filling->email.push_back(shown);
    filling->ip.push_back(shown);
  } else if (value_kind == ValueKind::kTimestamp) {
    filling->date.push_back(shown);
  }
  return 1;
}

std::string TableMissing(std::string_view table) {
  return "Databázová tabulka `" + std::string(table) + "` neexistuje!";
}

// A combo's choice: "" and the no-column entry both choose none.
std::string ColumnOrNone(const std::string& selected) {
  return selected == kNoColumnEntry ? std::string() : selected;
}

}  // namespace

bool FillEmailColumnCombos(void* connection, std::string_view table, EmailColumnLists* lists,
                           std::string* message) {
  *lists = EmailColumnLists();
  DvNumber number = DV_NO_NUMBER;
  std::string name(table);
  if (ObjectFind(connection, name.c_str(), kDvCategoryTable, &number) != 0) {
    *message = TableMissing(table);
    return false;
  }
  lists->ip.emplace_back(kNoColumnEntry);
  lists->date.emplace_back(kNoColumnEntry);
  filling = lists;
  int ok = AttributesEnumerate(connection, number, AddColumn);
  filling = nullptr;
  if (ok == 0) {
    *message = TableMissing(table);
    return false;
  }
  return true;
}

bool EmailTablePage::Activate(void* connection, const EmailAnswers& answers, std::string* message) {
  tables_.clear();
  DvObjectEntry* list = nullptr;
  if (ObjectListGet(connection, kDvCategoryTable, 0, &list) != 0) {
    *message = "Nelze zjistit seznam tabulek aplikace.";
    return false;
  }
  for (const DvObjectEntry* entry = list; entry->number != DV_NO_NUMBER; ++entry)
    tables_.emplace_back(entry->name);
  (void)KernelFree(list);

  create_new_ = answers.new_table;
  if (create_new_) {
    new_table_name = answers.table;
    return true;
  }
  if (answers.table.empty()) return true;
  if (!SelectTable(connection, answers.table, message)) return false;
  selected_email = answers.email_column;
  selected_ip = answers.ip_column.empty() ? std::string(kNoColumnEntry) : answers.ip_column;
  selected_date = answers.date_column.empty() ? std::string(kNoColumnEntry) : answers.date_column;
  return true;
}

bool EmailTablePage::SelectTable(void* connection, std::string_view table, std::string* message) {
  selected_table_ = std::string(table);
  selected_email.clear();
  selected_ip = std::string(kNoColumnEntry);
  selected_date = std::string(kNoColumnEntry);
  return FillEmailColumnCombos(connection, table, &columns_, message);
}

PageCheck EmailTablePage::Next(EmailAnswers* answers) const {
  if (create_new_) {
    std::string name = new_table_name.substr(0, CutUtf8(new_table_name, kEmailNameMax));
    for (const std::string& table : tables_) {
      if (EqualNoCase(table, name))
        return {false, "Tabulka tohoto jména už existuje. Zadejte jiné jméno.",
                EmailControl::kNewTableName};
    }
    if (name.empty()) return {false, "Zadejte jméno nové tabulky.", EmailControl::kNewTableName};
    answers->table = name;
    answers->new_table = true;
    answers->email_column.clear();
    answers->ip_column.clear();
    answers->date_column.clear();
    return {};
  }
  answers->new_table = false;
  if (selected_table_.empty())
    return {false, "Vyberte tabulku, do které budou ukládány e-maily.", EmailControl::kTable};
  if (selected_email.empty())
    return {false, "Vyberte sloupec v tabulce, do kterého budou ukládány e-maily.",
            EmailControl::kEmailColumn};
  std::string ip = ColumnOrNone(selected_ip);
  if (!ip.empty() && EqualNoCase(ip, selected_email))
    return {false,
            "Vyberte sloupec pro uschování IP adres, který je různý od sloupce pro uschování "
            "e-mailů.",
            EmailControl::kIpColumn};
  answers->table = selected_table_;
  answers->email_column = selected_email;
  answers->ip_column = ip;
  answers->date_column = ColumnOrNone(selected_date);
  return {};
}

std::string SuccessUrlFieldText(const EmailAnswers& answers) {
  return answers.success_url.empty() ? std::string(kDefaultSuccessUrl) : answers.success_url;
}

PageCheck TakeSuccessUrl(std::string_view field, EmailAnswers* answers) {
  if (field.empty())
    return {false,
            "Zadejte URL stránky, která má být zobrazena, pokud bude registrace e-mailu "
            "úspěšná.",
            EmailControl::kUrl};
  answers->success_url = std::string(field);
  return {};
}

}  // namespace dv
