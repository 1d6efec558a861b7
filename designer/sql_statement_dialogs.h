// The rules of the SQL statement's dialogs: "Vlastnosti komponenty SQLStatement - SELECT"
// (the result name and the record range), "Vlastnosti komponenty SQLStatement" (the result
// name and, for an INSERT INTO a table, the Date and Time attributes read back), and the
// text that passes to and from the query designer. The component changes only through
// Apply, on OK, after the checks pass.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "designer/name_choice.h"
#include "designer/sql_statement_component.h"

namespace dv {

class Connector;

// The fields' limits: the result name, and each of the two range texts.
inline constexpr int kResultNameFieldMax = 64;
inline constexpr int kRangeFieldMax = 33;
// The query designer's text buffer, with its NUL.
inline constexpr int kQueryBufferSize = 32768;

inline constexpr char kDuplicateStatementName[] =
    "Takto pojmenovaný SQL příkaz už v konektoru existuje.";
inline constexpr char kMissingTableMessage[] = "Databázová tabulka `%s` neexistuje!";
inline constexpr char kAskDateAttribute[] = "Vyberte atribut typu Date (datum).";
inline constexpr char kAskTimeAttribute[] = "Vyberte atribut typu Time (čas).";

// The result of OK.
enum class StatementDialogCheck { kOk, kNameRejected, kAskDate, kAskTime };

class SelectPropertiesDialog {
 public:
  // The range choice: every record (1051), or some of them (1052).
  enum class Range { kAll, kSome };
  explicit SelectPropertiesDialog(const SQLStatementComponent& component);

  std::string name;
  std::string first;  // the first record
  std::string count;  // how many
  Range range = Range::kAll;
  bool this_record_only = true;  // "pouze tento záznam" (1054), else "prvních" (1055)

  // The range controls are enabled with Range::kSome; the count and its label unless
  // this_record_only.
  bool RangeEnabled() const { return range == Range::kSome; }
  bool CountEnabled() const { return RangeEnabled() && !this_record_only; }
  bool OkEnabled() const;
  // Checks the name against the connector's other statements (`component` keeps its own
  // name) and stores the name and the range. kNameRejected empties the name field and
  // leaves the component as it was.
  StatementDialogCheck Apply(const Connector& connector, SQLStatementComponent& component);
};

class SqlStatementPropertiesDialog {
 public:
  explicit SqlStatementPropertiesDialog(const SQLStatementComponent& component);

  // The table of an INSERT INTO (the read-back group is shown), else empty.
  const std::string& insert_table() const { return table_; }
  bool ReadBackShown() const { return !table_.empty(); }
  // Fills the two lists from the table's attributes (name and kind, 11 Date, 12 Time,
  // lower-cased) and selects the component's attributes (added when the table lacks them,
  // so that OK keeps them).
  void SetAttributes(const std::vector<std::pair<std::string, int>>& attributes);

  std::string name;
  NameChoice& dates() { return dates_; }
  NameChoice& times() { return times_; }

  // The checks of OK in their order, then the stores: an empty name means none.
  StatementDialogCheck Apply(const Connector& connector, SQLStatementComponent& component);

 private:
  std::string table_;
  OptionalText stored_date_;
  OptionalText stored_time_;
  NameChoice dates_;
  NameChoice times_;
};

// The query designer's buffer for `text`: absent when the text does not fit into
// kQueryBufferSize bytes with its NUL (it is never cut; the plain text dialog opens then).
std::optional<std::string> QueryDesignerInput(const OptionalText& text);
// The designer's accepted text: white space and SQL comments ("--" to the line's end,
// "/* ... */") before a leading SELECT (any case) are dropped; anything else stays whole.
std::string QueryDesignerResult(const std::string& text);

}  // namespace dv
