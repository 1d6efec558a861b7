// The data import: reads the description object and the file, converts every field to its
// column's kind and inserts the records with bound parameters inside one transaction.
#include "data_import.h"

#include <charconv>
#include <cstring>

#include "common/letters.h"
#include "csv_reader.h"
#include "dvkernel.h"
#include "dvprezen.h"
#include "platform/directories.h"
#include "prezen_limits.h"
#include "program_value.h"

namespace dv::prezen {
namespace {

// Kernel error numbers the import reports in its own name (README.md of dvkernel).
constexpr int kErrInvalidArgument = 2;
constexpr int kErrBadText = 50;
constexpr int kErrTransactionState = 65;

// How the fields of a column are read: the kind of the parameter that carries them.
struct ColumnPlan {
  std::string name;
  DeclaredKind kind = DeclaredKind::kText;
};

struct KindMap {
  int column_kind;
  DeclaredKind kind;
};
constexpr KindMap kColumnKinds[] = {
    {1, DeclaredKind::kBoolean}, {2, DeclaredKind::kText},    {3, DeclaredKind::kBigInt},
    {4, DeclaredKind::kBigInt},  {5, DeclaredKind::kMoney},   {6, DeclaredKind::kReal},
    {7, DeclaredKind::kText},    {8, DeclaredKind::kText},    {9, DeclaredKind::kText},
    {11, DeclaredKind::kDate},   {12, DeclaredKind::kTime},   {13, DeclaredKind::kTimestamp},
    {20, DeclaredKind::kText},   {45, DeclaredKind::kBigInt}, {46, DeclaredKind::kBigInt},
};

bool Report(void* connection, int number, const std::string& text) {
  ErrorSet(connection, number, text.c_str());
  return false;
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Converts one field for a column of `kind`; false when the text is no such value. An
// empty field is NONE.
bool FieldValue(const std::string& field, DeclaredKind kind, Value* out) {
  const KindInfo& info = InfoOf(kind);
  if (info.type == ValueType::kText) {
    *out = Value::Text(field);
    return true;
  }
  std::string text = Trimmed(field);
  if (text.empty()) {
    *out = Value::None(info.type);
    return true;
  }
  switch (kind) {
    case DeclaredKind::kBoolean: {
      bool yes = EqualNoCase(text, "true") || EqualNoCase(text, "yes") || text == "1";
      bool no = EqualNoCase(text, "false") || EqualNoCase(text, "no") || text == "0";
      if (!yes && !no) return false;
      *out = Value::Boolean(yes);
      return true;
    }
    case DeclaredKind::kBigInt: {
      int64_t value = 0;
      const char* first = text.data();
      const char* last = first + text.size();
      if (*first == '+') ++first;
      auto result = std::from_chars(first, last, value);
      if (result.ec != std::errc() || result.ptr != last || value == INT64_MIN) return false;
      *out = Value::Integer(value);
      return true;
    }
    case DeclaredKind::kReal:
    case DeclaredKind::kMoney: {
      double value = 0;
      if (RealParse(text.c_str(), &value) != 0) return false;
      return ConvertForKind(Value::Real(value), kind, 0, out) == 1;
    }
    case DeclaredKind::kDate:
    case DeclaredKind::kTime:
    case DeclaredKind::kTimestamp: {
      int32_t value = 0;
      DvResult result = kind == DeclaredKind::kDate   ? DateParse(text.c_str(), &value)
                        : kind == DeclaredKind::kTime ? TimeParse(text.c_str(), &value)
                                                      : TimestampParse(text.c_str(), &value);
      if (result != 0 || value == DV_NULL_DATE) return false;
      *out = Value::OfType(info.type, value);
      return true;
    }
    default:
      return false;
  }
}

// The columns' kinds from the table's catalogue; false (reported) for an unknown table or
// column or a column whose kind no CSV field fills.
bool PlanColumns(void* connection, const ImportDescription& description,
                 std::vector<ColumnPlan>* plans) {
  DvNumber table = DV_NO_NUMBER;
  if (ObjectFind(connection, description.table.c_str(), kDvCategoryTable, &table) != 0) {
    return Report(connection, ErrorNumberGet(connection),
                  "data import: the table " + description.table + " does not exist");
  }
  for (const std::string& column : description.columns) {
    uint8_t kind = 0;
    if (AttributeInfoGet(connection, table, column.c_str(), nullptr, &kind, nullptr, nullptr) ==
        0) {
      return Report(connection, ErrorNumberGet(connection),
                    "data import: the table " + description.table + " has no column " + column);
    }
    ColumnPlan plan;
    plan.name = column;
    bool known = false;
    for (const KindMap& entry : kColumnKinds) {
      if (entry.column_kind == kind) {
        plan.kind = entry.kind;
        known = true;
      }
    }
    if (!known) {
      return Report(connection, kErrInvalidArgument,
                    "data import: the column " + column + " has a kind that no CSV field fills");
    }
    plans->push_back(plan);
  }
  return true;
}

// INSERT INTO `table` (`a`, `b`) VALUES (:C1, :C2): names are checked plain names, every
// value a parameter.
std::string InsertText(const ImportDescription& description) {
  std::string columns;
  std::string values;
  for (size_t i = 0; i < description.columns.size(); ++i) {
    if (i > 0) {
      columns += ", ";
      values += ", ";
    }
    columns += "`" + description.columns[i] + "`";
    values += ":C" + std::to_string(i + 1);
  }
  return "INSERT INTO `" + description.table + "` (" + columns + ") VALUES (" + values + ")";
}

// Inserts every record; false (reported, nothing rolled back yet) at the first failure.
bool InsertRecords(void* connection, const ImportDescription& description,
                   const std::vector<ColumnPlan>& plans, const std::string& csv) {
  const std::string insert = InsertText(description);
  CsvReader reader(csv, description.separator);
  std::vector<std::string> fields;
  std::vector<std::vector<uint8_t>> buffers(plans.size());
  std::vector<DvSqlParameter> parameters(plans.size());
  bool first = true;
  int result;
  while ((result = reader.Next(&fields)) == 1) {
    if (first && description.header) {
      first = false;
      continue;
    }
    first = false;
    std::string where = "data import, line " + std::to_string(reader.line()) + ": ";
    if (fields.size() != plans.size()) {
      return Report(connection, kErrInvalidArgument,
                    where + std::to_string(fields.size()) + " fields where " +
                        std::to_string(plans.size()) + " columns are imported");
    }
    for (size_t i = 0; i < plans.size(); ++i) {
      Value value;
      if (!FieldValue(fields[i], plans[i].kind, &value)) {
        return Report(connection, kErrBadText,
                      where + "'" + fields[i] + "' is no " + InfoOf(plans[i].kind).name +
                          " value for the column " + plans[i].name);
      }
      buffers[i] = EncodeForKernel(value, plans[i].kind, 0);
      DvSqlParameter& parameter = parameters[i];
      std::memset(&parameter, 0, sizeof(parameter));
      std::string name = "C" + std::to_string(i + 1);
      std::memcpy(parameter.name, name.data(), name.size());
      parameter.direction = DV_PARAMETER_IN;
      parameter.kind = InfoOf(plans[i].kind).kernel_code;
      parameter.data = buffers[i].data();
      parameter.size = static_cast<uint32_t>(buffers[i].size());
      parameter.length = value.type == ValueType::kText ? static_cast<uint32_t>(value.text.size())
                                                        : parameter.size;
    }
    uint32_t changed = 0;
    if (SqlExecuteParams(connection, insert.c_str(), &changed, parameters.data(),
                         static_cast<int>(parameters.size())) != 0) {
      char text[512];
      // Without a text the buffer holds "", which is what is shown.
      (void)ErrorTextGet(connection, ErrorDetailGet(connection), text, sizeof(text));
      return Report(connection, ErrorNumberGet(connection), where + text);
    }
  }
  if (result < 0) {
    return Report(connection, kErrBadText,
                  "data import, line " + std::to_string(reader.line()) + ": " + reader.error());
  }
  return true;
}

}  // namespace

bool ImportCsv(void* connection, const ImportDescription& description, const std::string& csv) {
  std::vector<ColumnPlan> plans;
  if (!PlanColumns(connection, description, &plans)) return false;
  // All records or none: the import runs in a transaction of its own, or, when the caller
  // has one open, in the caller's, which a failure then rolls back as a whole.
  bool own = TransactionStart(connection) == 0;
  if (!own && ErrorNumberGet(connection) != kErrTransactionState) {
    return Report(connection, ErrorNumberGet(connection), "data import: no transaction");
  }
  if (!InsertRecords(connection, description, plans, csv)) {
    // Keep the failure's text across the rollback, which clears the last error.
    uint16_t number = ErrorNumberGet(connection);
    char text[512];
    // Without a text the buffer holds "", which is what is shown.
    (void)ErrorTextGet(connection, ErrorDetailGet(connection), text, sizeof(text));
    // After a failure: its error is the one to report, not the rollback's.
    (void)TransactionRollback(connection);
    ErrorSet(connection, number == 128 ? kErrInvalidArgument : number, text);
    return false;
  }
  if (own && TransactionCommit(connection) != 0) {
    char text[512];
    // Without a text the buffer holds "", which is what is shown.
    (void)ErrorTextGet(connection, ErrorDetailGet(connection), text, sizeof(text));
    uint16_t number = ErrorNumberGet(connection);
    // After a failure: its error is the one to report, not the rollback's.
    (void)TransactionRollback(connection);
    ErrorSet(connection, number == 128 ? kErrInvalidArgument : number,
             (std::string("data import: the commit failed: ") + text).c_str());
    return false;
  }
  return true;
}

}  // namespace dv::prezen

DVPREZEN_API int DV_STDCALL RunDataImport(void* connection, uint16_t description_object,
                                          const char* file, int32_t reserved1,
                                          const char* reserved2, int32_t reserved3,
                                          int32_t reserved4, int32_t reserved5, int32_t reserved6,
                                          int32_t reserved7) {
  using namespace dv::prezen;
  if (connection == nullptr) return 0;
  char* text = DefinitionLoad(connection, description_object, kDvCategoryProgram);
  if (text == nullptr) return 0;  // the kernel's error says why
  const char* body =
      DefinitionHeaderTest(text, nullptr, 0) ? text + DV_DEFINITION_HEADER_LENGTH : text;
  ImportDescription description;
  std::string error;
  bool parsed = ParseImportDescription(body, &description, &error);
  KernelFree(text);
  if (!parsed) {
    Report(connection, kErrInvalidArgument, "data import description: " + error);
    return 0;
  }
  std::string csv;
  if (file == nullptr ||
      !platform::ReadWholeFile(file, &csv, static_cast<size_t>(kMaxImportFileBytes))) {
    Report(connection, kErrInvalidArgument, "data import: the file cannot be read");
    return 0;
  }
  return ImportCsv(connection, description, csv) ? 1 : 0;
}
