// InsertWizardState: the rules of the INSERT statement wizard, shared by its five pages and
// kept apart from their windows: the table (chosen or designed anew), the attributes to set
// and their values (the quote rule and the form-variable references), and the read-back
// (record name, Date and Time attributes, new attributes checked by CheckNewAttributeName).
// insert_statement.h turns a finished state into the statement and the new attributes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dv {

class Connector;

// An attribute of the wizard's table: its name (lower-cased), the text that goes into VALUES
// and its type name.
struct InsertAttribute {
  std::string name;
  std::string value;
  std::string type_name;
};

// The type name the attribute lists show for a kernel ValueKind code: the kernel's names,
// "TinyInt" and "BigInt", and "unknown" for a code without a name.
const char* InsertTypeName(int kind);

// The quote character of a value of `type_name` (compared exactly): '"' for String,
// CSString, CSIString and Text, '\'' for Char, 0 for the rest.
char InsertQuoteOf(const std::string& type_name);

// The length of the form-variable reference ("%", a letter or "_", letters, digits or "_",
// "%") at the start of `text`; 0 when it begins with none.
size_t FormReferenceLength(const std::string& text, size_t start = 0);

// True when `value` cites a form variable outside every quoted literal ('...' or "...",
// a doubled quote inside): dvcgi would substitute the request's text into the statement.
bool HasBareReference(const std::string& value);

// What the page of values puts into the value field for form variable `name`, for a row of
// `type_name` (empty: no row selected): the reference "%name%" inside the row's quotes; for
// a row without quotes the host parameter ":name" when the name can be one (an identifier
// of at most kInsertParameterMax bytes), else the reference in single quotes, a literal the
// kernel converts to the column's kind. Without a row the bare reference, which Set refuses
// until a row gives it its form.
std::string FormVariableValue(const std::string& name, const std::string& type_name);

// The value field's text after the selection moved to a row of `type_name`: a text that
// begins with a form-variable reference is enclosed in the row's quotes; for a row without
// quotes a text that is one reference becomes the host parameter. Anything else stays.
std::string RequoteForRow(const std::string& text, const std::string& type_name);

// How Next on the table page ended.
enum class TablePageResult {
  kAccepted,  // the state has its table; the wizard moves on
  kWarning,   // a warning was shown; the page stays
  kNotMade,   // the table designer made no table of that name; the page stays silently
};

// Opens the table designer for a new table `name`; the table names afterwards.
using TableDesigner = std::function<std::vector<std::string>(const std::string& name)>;

// The read-back page's fields at Finish.
struct ReadBackInput {
  bool read_back = false;
  std::string record_name;
  int date_selection = -1;  // index into DateAttributes(), -1 when only typed
  std::string date_text;
  int time_selection = -1;  // index into TimeAttributes()
  std::string time_text;
};

// The field a refused Finish empties.
enum class ReadBackField { kNone, kRecordName, kDate, kTime };

class InsertWizardState {
 public:
  explicit InsertWizardState(Connector& connector) : connector_(connector) {}
  InsertWizardState(const InsertWizardState&) = delete;
  InsertWizardState& operator=(const InsertWizardState&) = delete;

  Connector& connector() const { return connector_; }

  // ---- Page 132: the table ----
  // The entry of `tables` equal to `name` without regard to case (never a prefix); -1.
  static int TableIndex(const std::vector<std::string>& tables, const std::string& name);
  // Next. Without `create_new` the selected table (-1 none) becomes the state's. With it,
  // `typed` names a new table: refused when empty, when an entry is selected or when the
  // name is taken; otherwise `designer` runs and, when the table now exists, it becomes the
  // state's (its name as the kernel lists it).
  TablePageResult AcceptTable(void* owner, const std::vector<std::string>& tables,
                              int selected, bool create_new, const std::string& typed,
                              const TableDesigner& designer);

  // ---- Page 133: the attributes ----
  // Reads the table's attributes through the kernel into attributes(); false after the error
  // "Databázová tabulka `%s` neexistuje!" when the table is missing.
  bool LoadAttributes(void* owner);
  // Next with the rows `rows` of attributes() selected (list order); false after the warning.
  bool SelectAttributes(void* owner, const std::vector<int>& rows);

  // ---- Page 134: the values ----
  // "Na&stavit" is enabled for a selected row and a value that is not only blanks.
  bool CanSetValue(int row, const std::string& text) const;
  // Sets the value of selected attribute `row` to `text` (its first kInsertValueMax bytes).
  // A value that cites a form variable bare is refused with a warning.
  bool SetValue(void* owner, int row, const std::string& text);
  // Next: every selected attribute has a value, else the warning.
  bool CheckValues(void* owner) const;

  // ---- Page 137: the read-back ----
  // The table's attributes of type Date and of type Time (type names without regard to case).
  std::vector<std::string> DateAttributes() const;
  std::vector<std::string> TimeAttributes() const;
  // Finish. Without read-back the earlier attempt's names and flags are dropped. With it,
  // the steps check the record name, the Date and the Time attribute (a typed name equal to
  // an attribute of that type is that attribute; any other typed name is new and must pass
  // CheckNewAttributeName) and their difference. False after a warning, with the field to
  // empty in *clear; true sets the finished flag.
  bool Finish(void* owner, const ReadBackInput& input, ReadBackField* clear);
  // 1 when `name` may be a new attribute of the table, else 0 after the warning: empty, too
  // long, holding a backquote (it would end the name in ALTER TABLE), or already an
  // attribute (without regard to case).
  int CheckNewAttributeName(void* owner, const std::string& name) const;

  const std::string& table() const { return table_; }
  void set_table(std::string table) { table_ = std::move(table); }
  std::vector<InsertAttribute>& attributes() { return attributes_; }
  const std::vector<InsertAttribute>& attributes() const { return attributes_; }
  std::vector<InsertAttribute>& selected() { return selected_; }
  const std::vector<InsertAttribute>& selected() const { return selected_; }

  bool finished = false;
  std::optional<std::string> date_attribute;
  std::optional<std::string> time_attribute;
  std::optional<std::string> record_name;
  bool new_date = false;
  bool new_time = false;

 private:
  // One of the Finish steps for the Date or the Time attribute.
  bool TakeAttribute(void* owner, const std::vector<std::string>& existing, int selection,
                     const std::string& text, const char* empty_warning,
                     std::optional<std::string>* name, bool* is_new);
  void Warn(void* owner, const char* text) const;

  Connector& connector_;
  std::string table_;
  std::vector<InsertAttribute> attributes_;
  std::vector<InsertAttribute> selected_;
};

}  // namespace dv
