// Transactions started, committed and rolled back by connector statements.
#include "cgi/connector/transaction_statement.h"

#include "cgi/connector/connector_run.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "dvkernel.h"

namespace dv {
namespace {

struct Operation {
  const char* name;
  DvResult(DV_STDCALL* call)(void* connection);
  int mark_after;  // the transaction mark after success
};

const Operation kOperations[] = {
    {"Start_transaction", TransactionStart, 1},
    {"Commit", TransactionCommit, 0},
    {"Roll_back", TransactionRollback, 0},
};

const Operation* Find(int operation) {
  if (operation < 0 ||
      operation >= static_cast<int>(sizeof(kOperations) / sizeof(kOperations[0]))) {
    return nullptr;
  }
  return &kOperations[operation];
}

}  // namespace

void TransactionStatement::Dump(RequestLog* log) const {
  const Operation* operation = Find(operation_);
  log->InfoF("transaction statement: %s\n", operation != nullptr ? operation->name : "unknown");
}

int TransactionStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  const Operation* operation = Find(operation_);
  if (operation == nullptr) {
    run->errors()->ReportUnknownConnectorStatement(line());
    return 0;
  }
  run->log()->InfoF("transaction handling: %s\n", operation->name);
  if (operation->call(run->connection()) != 0) {
    run->errors()->ReportSqlServerError(run->connection());
    return 0;
  }
  run->SetTransactionMark(operation->mark_after);
  return 1;
}

}  // namespace dv
