// The SQL evaluator of connectors: statements split into commands, each command bound,
// executed and its answer kept; cursor SELECTs read with paging; named INSERTs read back.
#include "cgi/connector/sql_evaluator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "cgi/connector/sql_command_kind.h"
#include "cgi/connector/sql_cursor_reader.h"
#include "cgi/connector/sql_limits.h"
#include "cgi/connector/sql_parameters.h"
#include "cgi/connector/sql_splitter.h"
#include "cgi/connector_text/connector_names.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/select_result.h"
#include "common/text_helpers.h"
#include "dvkernel.h"

namespace dv {
namespace {

constexpr uint16_t kTransactionOpenAlready = 65;

// Frees a heap text when it goes out of scope.
struct HeapText {
  explicit HeapText(char* text) : text(text) {}
  ~HeapText() { std::free(text); }
  HeapText(const HeapText&) = delete;
  HeapText& operator=(const HeapText&) = delete;
  char* text;
};

// SqlExecuteParams with parameters, else SqlExecute; the kernel's result.
DvResult Execute(KernelConnection connection, const char* text, uint32_t* result,
                 SqlParameterArray* parameters) {
  *result = 0;
  if (parameters != nullptr && parameters->count() > 0) {
    return SqlExecuteParams(connection, text, result, parameters->records(), parameters->count());
  }
  return SqlExecute(connection, text, result);
}

// A transaction of the evaluator's own around the INSERT and its read-back, unless the
// connection holds one open already: then the work runs inside that one, which its owner
// ends. Rolls back what it started unless Commit ran.
class OwnTransaction {
 public:
  explicit OwnTransaction(KernelConnection connection) : connection_(connection) {}
  ~OwnTransaction() {
    // After a failure: its error is the one to report, not the rollback's.
    if (started_) (void)TransactionRollback(connection_);
  }
  OwnTransaction(const OwnTransaction&) = delete;
  OwnTransaction& operator=(const OwnTransaction&) = delete;

  // 1 when the work may go on (ours started, or one open already), 0 on a kernel failure.
  int Begin() {
    DvResult result = TransactionStart(connection_);
    if (result == 0) {
      started_ = true;
      return 1;
    }
    return result == kTransactionOpenAlready ? 1 : 0;
  }
  // Commits a transaction of our own (nothing to do inside another): 0 on a kernel failure,
  // which leaves it to the rollback.
  int Commit() {
    if (!started_) return 1;
    if (TransactionCommit(connection_) != 0) return 0;
    started_ = false;
    return 1;
  }

 private:
  KernelConnection connection_;
  bool started_ = false;
};

// Whether `name` may stand between backquotes in the read-back query.
bool IsReadBackName(std::string_view name) {
  return !name.empty() && name.size() <= kReadBackNameMax &&
         name.find('`') == std::string_view::npos;
}

}  // namespace

SqlEvaluator::SqlEvaluator(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                           const ErrorContextSource* context)
    : log_(log), errors_(errors), connection_(connection), context_(context) {}

int SqlEvaluator::ExecuteSql(SqlResultArray* answers, VariableSet* variables,
                             const SqlStatementShape& statement, int32_t record_limit) {
  if (statement.pieces == nullptr) return 1;
  HeapText text(ComposeSqlText(log_, errors_, connection_, *statement.pieces));
  if (text.text == nullptr) return 0;
  size_t pos = 0;
  size_t begin = 0;
  size_t end = 0;
  bool first = true;
  for (;;) {
    SqlSplit split = NextSqlCommand(text.text, &pos, &begin, &end);
    if (split == SqlSplit::kEnd) return 1;
    if (split == SqlSplit::kUnclosed) {
      if (errors_ != nullptr) errors_->ReportInvalidSqlStatementBlock(statement.line);
      return 0;
    }
    HeapText command(DuplicateStringN(text.text + begin, end - begin));
    if (command.text == nullptr) {
      if (errors_ != nullptr) errors_->ReportOutOfMemory();
      return 0;
    }
    if (!ExecuteSqlCommand(answers, variables, command.text, statement.line,
                           first ? &statement : nullptr, record_limit)) {
      return 0;
    }
    first = false;
  }
}

// The steps of one command, over the evaluator's borrowed state.
class SqlCommandRun {
 public:
  SqlCommandRun(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                SqlResultArray* answers, int32_t line)
      : log_(log),
        errors_(errors),
        connection_(connection),
        answers_(answers),
        line_(line),
        reader_(log, errors, connection) {}

  // Appends `answer` to the answers (owned from then on); 0 after error 57.
  int Keep(SqlStatementResult* answer) {
    if (answer == nullptr || answers_->Add(answer) < 0) {
      delete answer;
      if (errors_ != nullptr) errors_->ReportOutOfMemory();
      return 0;
    }
    return 1;
  }

  void Evaluated(const char* text) {
    if (log_ != nullptr) log_->InfoF("the SQL statement %s ... evaluated\n", text);
  }

  int KernelFailed(const char* message, const char* text) {
    if (errors_ != nullptr) errors_->ReportSqlServerError(connection_);
    if (log_ != nullptr) log_->ErrorF(message, text);
    return 0;
  }

  int OpenSelect(const char* text, const char* name, int32_t record_limit, uint32_t offset,
                 uint32_t count, SqlParameterArray* parameters);
  int ExecuteInsertWithReadBack(const char* text, std::string_view table,
                                const SqlStatementShape& statement, SqlParameterArray* parameters);
  int ExecutePlain(const char* text, const SqlStatementShape* statement, int32_t record_limit,
                   SqlParameterArray* parameters);

 private:
  RequestLog* log_;
  ErrorRecord* errors_;
  KernelConnection connection_;
  SqlResultArray* answers_;
  int32_t line_;
  SqlCursorReader reader_;
};

int SqlCommandRun::OpenSelect(const char* text, const char* name, int32_t record_limit,
                              uint32_t offset, uint32_t count, SqlParameterArray* parameters) {
  auto* answer = new (std::nothrow) SelectResult(name, text, offset);
  if (!Keep(answer)) return 0;
  uint32_t result = 0;
  DvResult failed = Execute(connection_, answer->statement(), &result, parameters);
  ReleaseSqlParameters(nullptr, parameters);
  answer->SetResultCode(static_cast<int32_t>(result));
  if (failed != 0) {
    return KernelFailed("Error occured during evaluation the SELECT statement %s\n", text);
  }
  if (!DV_RESULT_IS_CURSOR(result)) return 1;  // nothing to read
  return reader_.ReadCursor(answer, static_cast<uint16_t>(result & 0xFFFFu), record_limit, offset,
                            count, kSelectCursorMessages);
}

int SqlCommandRun::ExecuteInsertWithReadBack(const char* text, std::string_view table,
                                             const SqlStatementShape& statement,
                                             SqlParameterArray* parameters) {
  // The query is formatted only from names that fit the kernel's object names.
  if (!IsReadBackName(table) || !IsReadBackName(statement.first_attribute) ||
      !IsReadBackName(statement.second_attribute)) {
    if (errors_ != nullptr) errors_->ReportWrongLineFormat(line_);
    return 0;
  }
  char query[kReadBackQueryMax + 1];
  int length =
      std::snprintf(query, sizeof(query), "SELECT * FROM `%.*s` ORDER BY `%s` DESC,`%s` DESC",
                    static_cast<int>(table.size()), table.data(), statement.first_attribute,
                    statement.second_attribute);
  if (length < 0 || static_cast<size_t>(length) > kReadBackQueryMax) {
    if (errors_ != nullptr) errors_->ReportWrongLineFormat(line_);
    return 0;
  }

  OwnTransaction transaction(connection_);
  if (!transaction.Begin()) {
    return KernelFailed("Error occured during execution of the SQL statement %s\n", text);
  }
  auto* inserted = new (std::nothrow) SqlStatementResult(nullptr, text);
  if (!Keep(inserted)) return 0;
  uint32_t result = 0;
  DvResult failed = Execute(connection_, inserted->statement(), &result, parameters);
  ReleaseSqlParameters(nullptr, parameters);
  inserted->SetResultCode(static_cast<int32_t>(result));
  if (failed != 0) {
    return KernelFailed("Error occured during execution of the SQL statement %s\n", text);
  }
  Evaluated(text);

  auto* answer = new (std::nothrow) SelectResult(statement.name, query, 0);
  if (!Keep(answer)) return 0;
  result = 0;
  failed = SqlExecute(connection_, answer->statement(), &result);
  answer->SetResultCode(static_cast<int32_t>(result));
  if (failed != 0) {
    return KernelFailed("Error occured during evaluation the SELECT statement %s\n", query);
  }
  if (DV_RESULT_IS_CURSOR(result)) {
    // The newest record by the two attributes alone: record 0, whatever the record limit.
    uint16_t cursor = static_cast<uint16_t>(result & 0xFFFFu);
    if (!reader_.ReadCursor(answer, cursor, -1, 0, 1, kReadBackCursorMessages)) return 0;
  }
  if (!transaction.Commit()) {
    return KernelFailed("Error occured during execution of the SQL statement %s\n", text);
  }
  return 1;
}

int SqlCommandRun::ExecutePlain(const char* text, const SqlStatementShape* statement,
                                int32_t record_limit, SqlParameterArray* parameters) {
  const char* name = statement != nullptr ? statement->name : nullptr;
  uint32_t result = 0;
  DvResult failed = Execute(connection_, text, &result, parameters);
  ReleaseSqlParameters(nullptr, parameters);
  if (failed != 0) {
    auto* answer = new (std::nothrow) SqlStatementResult(name, text);
    if (!Keep(answer)) return 0;
    answer->SetResultCode(0);
    return KernelFailed("Error occured during execution of the SQL statement %s\n", text);
  }
  if (DV_RESULT_IS_CURSOR(result)) {
    if (log_ != nullptr) {
      log_->InfoF("the SQL statement %s has opened the cursor - reading the records\n", text);
    }
    uint16_t cursor = static_cast<uint16_t>(result & 0xFFFFu);
    CursorGuard guard(connection_, cursor);  // closed even when the answer cannot be kept
    auto* answer = new (std::nothrow) SelectResult(name, text, 0);
    if (!Keep(answer)) return 0;
    answer->SetResultCode(cursor);
    guard.Release();
    uint32_t offset = statement != nullptr ? statement->offset : 0;
    uint32_t count = statement != nullptr ? statement->count : 0xFFFFFFFFu;
    return reader_.ReadCursor(answer, cursor, record_limit, offset, count, kSelectCursorMessages);
  }
  auto* answer = new (std::nothrow) SqlStatementResult(name, text);
  if (!Keep(answer)) return 0;
  answer->SetResultCode(static_cast<int32_t>(result));
  Evaluated(text);
  return 1;
}

int SqlEvaluator::ExecuteSqlCommand(SqlResultArray* answers, VariableSet* variables,
                                    const char* text, int32_t line,
                                    const SqlStatementShape* statement, int32_t record_limit) {
  HeapText command(DuplicateString(text != nullptr ? text : ""));
  if (command.text == nullptr) {
    if (errors_ != nullptr) errors_->ReportOutOfMemory();
    return 0;
  }
  TrimWhitespace(command.text);
  if (command.text[0] == '\0') return 1;

  SqlParameterArray parameters;
  int count = ScanSqlParameters(command.text, &parameters, errors_);
  if (count < 0) return 0;
  if (count > 0 && !BindSqlParameters(variables, errors_, line, &parameters)) return 0;
  if (log_ != nullptr) log_->InfoF("evaluating the SQL statement %s ...\n", command.text);

  SqlCommandRun run(log_, errors_, connection_, answers, line);
  const char* name = statement != nullptr ? statement->name : nullptr;
  if (IsCursorSelect(command.text)) {
    uint32_t offset = statement != nullptr ? statement->offset : 0;
    uint32_t range = statement != nullptr ? statement->count : 0xFFFFFFFFu;
    if (!run.OpenSelect(command.text, name, record_limit, offset, range, &parameters)) return 0;
    run.Evaluated(command.text);
    return 1;
  }
  size_t table_at = 0;
  if (statement != nullptr && statement->name != nullptr && statement->first_attribute != nullptr &&
      statement->second_attribute != nullptr && IsInsertInto(command.text, &table_at)) {
    std::string_view rest(command.text);
    std::string_view table;
    if (!ReadName(rest, &table_at, &table)) {
      // The INSERT still runs; the read-back has no table to read.
      run.ExecutePlain(command.text, nullptr, record_limit, &parameters);
      if (errors_ != nullptr) errors_->ReportWrongLineFormat(line);
      return 0;
    }
    return run.ExecuteInsertWithReadBack(command.text, table, *statement, &parameters);
  }
  return run.ExecutePlain(command.text, statement, record_limit, &parameters);
}

}  // namespace dv
