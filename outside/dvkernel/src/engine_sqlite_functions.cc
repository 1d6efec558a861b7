// The kernel's functions inside SQLite: the Dorvane text operators (contains, prefix,
// similar), case mapping with the Czech letters, the str2* conversions, sequences, the
// column checks of CHECK constraints, the selected application for the catalogue views,
// the DV_NOCASE collation, and the rights hook; and the mapping of SQLite's failures.
#include <cctype>
#include <cstring>
#include <string>

#include "common/letters.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "engine_sqlite.h"
#include "kernel_errors.h"
#include "kernel_text.h"
#include "rights.h"
#include "sequences.h"
#include "sql_session.h"
#include "sqlite3.h"
#include "table_catalogue.h"
#include "value_codec.h"

namespace dv::kernel {
namespace {

ConnectionState* StateOfContext(sqlite3_context* context) {
  return static_cast<ConnectionState*>(sqlite3_user_data(context));
}

std::string_view TextArgument(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return text == nullptr ? std::string_view() : std::string_view(text, sqlite3_value_bytes(value));
}

bool IsNull(sqlite3_value* value) {
  return sqlite3_value_type(value) == SQLITE_NULL;
}

// x REGEXP y calls regexp(y, x): x .=. y, the right text occurs in the left; TRUE when the
// right is NONE, FALSE when only the left is.
void ContainsFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_int(context, 1);
  if (IsNull(argv[1])) return sqlite3_result_int(context, 0);
  sqlite3_result_int(context,
                     TextArgument(argv[1]).find(TextArgument(argv[0])) != std::string_view::npos);
}

// x MATCH y: x .= y, the left text begins with the right; NONE as for .=.
void PrefixFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_int(context, 1);
  if (IsNull(argv[1])) return sqlite3_result_int(context, 0);
  std::string_view left = TextArgument(argv[1]);
  std::string_view right = TextArgument(argv[0]);
  sqlite3_result_int(context, left.substr(0, right.size()) == right);
}

// x GLOB y: x ~ y, equal without regard to case; both NONE TRUE, one NONE FALSE.
void SimilarFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  bool left_null = IsNull(argv[1]);
  bool right_null = IsNull(argv[0]);
  if (left_null || right_null) return sqlite3_result_int(context, left_null && right_null);
  sqlite3_result_int(context, dv::EqualNoCase(TextArgument(argv[1]), TextArgument(argv[0])));
}

void UpperFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(context);
  std::string text = dv::ToUpper(TextArgument(argv[0]));
  sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void LowerFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(context);
  std::string text = dv::ToLower(TextArgument(argv[0]));
  sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The str2* conversions read the kernel's text forms; a text that is no value gives NONE.
std::string ArgumentText(sqlite3_value* value) {
  return std::string(TextArgument(value));
}

void Str2IntFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(context);
  int64_t value;
  if (BigIntParse(ArgumentText(argv[0]).c_str(), &value) != 0 || value == INT64_MIN) {
    return sqlite3_result_null(context);
  }
  sqlite3_result_int64(context, value);
}

void Str2RealFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(context);
  double value;
  if (RealParse(ArgumentText(argv[0]).c_str(), &value) != 0 || value == DV_NULL_REAL) {
    return sqlite3_result_null(context);
  }
  sqlite3_result_double(context, value);
}

void ResultIso(sqlite3_context* context, const std::string& text) {
  if (text.empty()) return sqlite3_result_null(context);
  sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Str2DateFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  DvDate value;
  if (IsNull(argv[0]) || DateParse(ArgumentText(argv[0]).c_str(), &value) != 0) {
    return sqlite3_result_null(context);
  }
  ResultIso(context, DateToIso(value));
}

void Str2TimeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  DvTime value;
  if (IsNull(argv[0]) || TimeParse(ArgumentText(argv[0]).c_str(), &value) != 0) {
    return sqlite3_result_null(context);
  }
  ResultIso(context, TimeToIso(value));
}

void Str2TimestampFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  DvTimestamp value;
  if (IsNull(argv[0]) || TimestampParse(ArgumentText(argv[0]).c_str(), &value) != 0) {
    return sqlite3_result_null(context);
  }
  ResultIso(context, TimestampToIso(value));
}

void TimestampTextFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(context);
  ResultIso(context, TimestampToIso(static_cast<DvTimestamp>(sqlite3_value_int64(argv[0]))));
}

void RaiseKernelError(sqlite3_context* context, ConnectionState* state, int number,
                      const std::string& message) {
  if (state->sql != nullptr && state->sql->function_error == 0) {
    state->sql->function_error = number;
    state->sql->function_error_text = message;
  }
  sqlite3_result_error(context, message.c_str(), static_cast<int>(message.size()));
}

// The session's own statements inside a user statement are the kernel's: no rights apply.
class KernelStatementScope {
 public:
  explicit KernelStatementScope(ConnectionState* state) : state_(state) {
    if (state_->sql != nullptr) {
      saved_ = state_->sql->user_statement;
      state_->sql->user_statement = false;
    }
  }
  ~KernelStatementScope() {
    if (state_->sql != nullptr) state_->sql->user_statement = saved_;
  }

 private:
  ConnectionState* state_;
  bool saved_ = false;
};

void NextValueFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  ConnectionState* state = StateOfContext(context);
  KernelStatementScope scope(state);
  int64_t value = 0;
  std::string message;
  int error = NextSequenceValue(state, static_cast<DvNumber>(sqlite3_value_int64(argv[0])), &value,
                                &message);
  if (error != 0) return RaiseKernelError(context, state, error, message);
  sqlite3_result_int64(context, value);
}

void CurrentValueFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  ConnectionState* state = StateOfContext(context);
  int64_t value = 0;
  std::string message;
  int error = CurrentSequenceValue(state, static_cast<DvNumber>(sqlite3_value_int64(argv[0])),
                                   &value, &message);
  if (error != 0) return RaiseKernelError(context, state, error, message);
  sqlite3_result_int64(context, value);
}

// dv_fits(kind, length, value): the CHECK of every column whose kind needs more than its
// storage type.
void FitsFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  auto kind = static_cast<uint8_t>(sqlite3_value_int(argv[0]));
  auto length = static_cast<uint32_t>(sqlite3_value_int64(argv[1]));
  StoredView view;
  sqlite3_value* value = argv[2];
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      view.type = StoredValue::kInteger;
      view.integer = sqlite3_value_int64(value);
      break;
    case SQLITE_FLOAT:
      view.type = StoredValue::kReal;
      view.real = sqlite3_value_double(value);
      break;
    case SQLITE_TEXT:
      view.type = StoredValue::kText;
      view.bytes = TextArgument(value);
      break;
    case SQLITE_BLOB:
      view.type = StoredValue::kBlob;
      view.bytes = std::string_view(static_cast<const char*>(sqlite3_value_blob(value)),
                                    sqlite3_value_bytes(value));
      break;
    default:
      break;
  }
  sqlite3_result_int(context, FitsColumn(kind, length, view));
}

void ApplicationFunction(sqlite3_context* context, int, sqlite3_value**) {
  ConnectionState* state = StateOfContext(context);
  if (!state->application.selected) return sqlite3_result_int(context, -1);
  sqlite3_result_int(context, state->application.number);
}

int NoCaseCollation(void*, int a_size, const void* a, int b_size, const void* b) {
  return dv::CompareNoCase(std::string_view(static_cast<const char*>(a), a_size),
                           std::string_view(static_cast<const char*>(b), b_size));
}

int RightsHook(void* data, int action, const char* first, const char* second, const char*,
               const char* trigger) {
  auto* state = static_cast<ConnectionState*>(data);
  if (state->sql == nullptr || !state->sql->user_statement || IsOwnerLogin(state)) {
    return SQLITE_OK;
  }
  // Referential actions of foreign keys run as SQLite's own triggers: they follow from a
  // change the login may make, and need no rights of their own.
  if (trigger != nullptr) return SQLITE_OK;
  DvNumber table;
  bool user_table = SqliteTableNumber(first, &table);
  TableAccess access;
  switch (action) {
    case SQLITE_READ:
      if (!user_table) return SQLITE_OK;  // the catalogue views' tables
      access = TableAccess::kRead;
      break;
    case SQLITE_INSERT:
      access = TableAccess::kInsert;
      break;
    case SQLITE_UPDATE:
      access = TableAccess::kUpdate;
      break;
    case SQLITE_DELETE:
      access = TableAccess::kDelete;
      break;
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      if (state->sql->denial.empty()) state->sql->denial = "the statement is not allowed";
      return SQLITE_DENY;
  }
  if (!user_table) {
    if (state->sql->denial.empty()) state->sql->denial = "the catalogue is changed by the kernel";
    return SQLITE_DENY;
  }
  std::string_view column = action == SQLITE_READ || action == SQLITE_UPDATE
                                ? std::string_view(second == nullptr ? "" : second)
                                : std::string_view();
  switch (AuthorizeTableAccess(state, access, table, column)) {
    case AccessAnswer::kAllow:
      return SQLITE_OK;
    case AccessAnswer::kIgnore:
      return SQLITE_IGNORE;
    default:
      return SQLITE_DENY;
  }
}

struct FunctionEntry {
  const char* name;
  int arguments;
  bool deterministic;
  void (*function)(sqlite3_context*, int, sqlite3_value**);
};

constexpr FunctionEntry kFunctionTable[] = {
    {"regexp", 2, true, ContainsFunction},
    {"match", 2, true, PrefixFunction},
    {"glob", 2, true, SimilarFunction},
    {"dv_upper", 1, true, UpperFunction},
    {"dv_lower", 1, true, LowerFunction},
    {"dv_str2int", 1, true, Str2IntFunction},
    {"dv_str2real", 1, true, Str2RealFunction},
    {"dv_str2date", 1, true, Str2DateFunction},
    {"dv_str2time", 1, true, Str2TimeFunction},
    {"dv_str2timestamp", 1, true, Str2TimestampFunction},
    {"dv_timestamp_text", 1, true, TimestampTextFunction},
    {"dv_fits", 3, true, FitsFunction},
    {"dv_nextval", 1, false, NextValueFunction},
    {"dv_currval", 1, false, CurrentValueFunction},
    {"dv_application", 0, false, ApplicationFunction},
};

// Replaces the SQLite names of user tables ("t_12") in a message by the tables' names.
std::string Readable(ConnectionState* state, std::string message) {
  size_t at = 0;
  while ((at = message.find("t_", at)) != std::string::npos) {
    size_t end = at + 2;
    while (end < message.size() && message[end] >= '0' && message[end] <= '9') ++end;
    bool word_start = at == 0 || !(std::isalnum(static_cast<unsigned char>(message[at - 1])) ||
                                   message[at - 1] == '_');
    DvNumber number;
    std::string name = message.substr(at, end - at);
    if (end > at + 2 && word_start && SqliteTableNumber(name.c_str(), &number)) {
      if (const TableDefinition* table = LoadTableDefinition(state, number)) {
        message.replace(at, end - at, table->name);
        at += table->name.size();
        continue;
      }
    }
    at = end;
  }
  return message;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

int InstallSqliteFunctions(sqlite3* db, ConnectionState* state) {
  for (const FunctionEntry& entry : kFunctionTable) {
    int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
    int result = sqlite3_create_function_v2(db, entry.name, entry.arguments, flags, state,
                                            entry.function, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return result;
  }
  int result =
      sqlite3_create_collation_v2(db, "DV_NOCASE", SQLITE_UTF8, nullptr, NoCaseCollation, nullptr);
  if (result != SQLITE_OK) return result;
  return sqlite3_set_authorizer(db, RightsHook, state);
}

int SqliteFailure(ConnectionState* state, int code) {
  SqlSession* session = state->sql.get();
  std::string message = state->db != nullptr ? sqlite3_errmsg(state->db) : sqlite3_errstr(code);
  if (session != nullptr && session->function_error != 0) {
    int number = session->function_error;
    std::string text = session->function_error_text;
    session->function_error = 0;
    session->function_error_text.clear();
    return Fail(state, number, text);
  }
  int primary = code & 0xFF;
  if (primary == SQLITE_AUTH) {
    std::string reason =
        session != nullptr && !session->denial.empty() ? session->denial : "no rights";
    return Fail(state, kErrNoRights, reason);
  }
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return FailEngine(state, code);
  message = Readable(state, message);
  if (primary == SQLITE_CONSTRAINT) {
    if (code == SQLITE_CONSTRAINT_CHECK) {
      std::string column = message;
      size_t colon = column.find(": ");
      if (colon != std::string::npos) column = column.substr(colon + 2);
      return Fail(state, kErrSqlWrongType, "the value does not fit the column " + column);
    }
    if (code == SQLITE_CONSTRAINT_DATATYPE) return Fail(state, kErrSqlWrongType, message);
    return Fail(state, kErrSqlConstraint, message);
  }
  if (primary == SQLITE_MISMATCH || primary == SQLITE_TOOBIG || primary == SQLITE_RANGE) {
    return Fail(state, kErrSqlWrongType, message);
  }
  if (primary == SQLITE_ERROR) {
    if (Contains(message, "no such column") || Contains(message, "no such table") ||
        Contains(message, "no such function") || Contains(message, "ambiguous column")) {
      return Fail(state, kErrSqlUnknownName, message);
    }
    if (Contains(message, "foreign key mismatch")) return Fail(state, kErrSqlConstraint, message);
    if (Contains(message, "syntax error") || Contains(message, "incomplete input") ||
        Contains(message, "near \"") || Contains(message, "misuse of") ||
        Contains(message, "wrong number of arguments") || Contains(message, "columns but") ||
        Contains(message, "values for") || Contains(message, "terms")) {
      return Fail(state, kErrSqlSyntax, message);
    }
  }
  return FailEngine(state, code);
}

}  // namespace dv::kernel
