// TransactionStatement: start_transaction, commit and roll_back of a connector.
#pragma once

#include "cgi/connector/connector_statement.h"

namespace dv {

// Kind 4. Operation 0 start, 1 commit, 2 roll back. The run's transaction mark is 1 while a
// transaction that a statement started is open.
class TransactionStatement : public ConnectorStatement {
 public:
  TransactionStatement(int32_t line, int operation)
      : ConnectorStatement(line), operation_(operation) {}

  int Kind() const override { return kTransactionStatementKind; }
  // "transaction statement: Start_transaction|Commit|Roll_back|unknown\n".
  void Dump(RequestLog* log) const override;
  // A kernel failure is error 20 (the mark unchanged); an unknown operation error 9.
  [[nodiscard]] int Execute(RequestEnvironment* request, ConnectorRun* run) override;

  int operation() const { return operation_; }

 private:
  int operation_;
};

}  // namespace dv
