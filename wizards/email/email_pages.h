// The rules of the e-mail wizard's two pages: the table and its columns, and the page shown
// after a successful registration. The windows show these models and hand them the user's
// choices; every check that keeps a page open answers with its warning and the control
// that takes the focus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wizards/email/email_answers.h"

namespace dv {

// The entry of the IP and date combos that chooses no column.
inline constexpr std::string_view kNoColumnEntry = "<žádný>";
// What the success URL field shows while no URL is chosen.
inline constexpr std::string_view kDefaultSuccessUrl = "http://";

// The three column combos of the table page.
struct EmailColumnLists {
  std::vector<std::string> email;  // the text columns
  std::vector<std::string> ip;     // kNoColumnEntry, then the text columns
  std::vector<std::string> date;   // kNoColumnEntry, then the timestamp columns
};

// The columns of `table` for the three combos, names lower-cased and cut to kEmailNameMax.
// False with the message for the user when the table does not exist or cannot be read.
bool FillEmailColumnCombos(void* connection, std::string_view table, EmailColumnLists* lists,
                           std::string* message);

// The controls a warning gives the focus to.
enum class EmailControl { kNone, kNewTableName, kTable, kEmailColumn, kIpColumn, kUrl };

// The answer of a page to Next or Finish: accepted, or kept open with a warning.
struct PageCheck {
  bool accepted = true;
  std::string warning;
  EmailControl focus = EmailControl::kNone;
};

// The table and columns page.
class EmailTablePage {
 public:
  // Fills the table combo with the application's tables and shows `answers`: the new
  // table's name, or the chosen table with its columns selected. False with `message` when
  // the table list or the chosen table's columns cannot be read.
  bool Activate(void* connection, const EmailAnswers& answers, std::string* message);
  // The user picked `table`: its columns fill the combos, no IP or date column is chosen.
  bool SelectTable(void* connection, std::string_view table, std::string* message);
  // The "create a new table" check box; it decides which controls are enabled.
  void SetCreateNew(bool checked) { create_new_ = checked; }
  bool NameFieldEnabled() const { return create_new_; }
  bool ExistingTableControlsEnabled() const { return !create_new_; }

  // Next: checks the choices and, when they hold, writes them into `answers`.
  PageCheck Next(EmailAnswers* answers) const;

  std::string new_table_name;  // the name field (at most kEmailNameMax bytes)
  std::string selected_email;  // "" when nothing is selected
  std::string selected_ip;     // "", kNoColumnEntry or a column
  std::string selected_date;   // "", kNoColumnEntry or a column

  bool create_new() const { return create_new_; }
  const std::vector<std::string>& tables() const { return tables_; }
  const std::string& selected_table() const { return selected_table_; }
  const EmailColumnLists& columns() const { return columns_; }

 private:
  bool create_new_ = false;
  std::vector<std::string> tables_;
  std::string selected_table_;
  EmailColumnLists columns_;
};

// The success URL page: what its field shows, and Finish with the field's text.
std::string SuccessUrlFieldText(const EmailAnswers& answers);
PageCheck TakeSuccessUrl(std::string_view field, EmailAnswers* answers);

}  // namespace dv
