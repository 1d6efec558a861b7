// The SQLStatement block of a connector.
#include "cgi/connector/sql_statement.h"

#include "cgi/connector/connector_run.h"
#include "cgi/diag/request_log.h"

namespace dv {

SqlStatement::SqlStatement(int32_t line, std::string name, std::string first_attribute,
                           std::string second_attribute, uint32_t offset, uint32_t count)
    : ConnectorStatement(line),
      name_(std::move(name)),
      first_attribute_(std::move(first_attribute)),
      second_attribute_(std::move(second_attribute)),
      offset_(offset),
      count_(count) {}

void SqlStatement::Dump(RequestLog* log) const {
  if (name_.empty()) {
    log->Info("SQLStatement: unnamed\n");
  } else if (!first_attribute_.empty() && !second_attribute_.empty()) {
    log->InfoF("SQLStatement %s (`%s`,`%s`)\n", name_.c_str(), first_attribute_.c_str(),
               second_attribute_.c_str());
  } else {
    log->InfoF("SQLStatement %s [%u+%u]\n", name_.c_str(), offset_, count_);
  }
  for (int i = 0; i < pieces_.Count(); ++i) pieces_.At(i)->Dump(log);
}

int SqlStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  SqlStatementShape shape;
  shape.name = name_.empty() ? nullptr : name_.c_str();
  shape.first_attribute = first_attribute_.empty() ? nullptr : first_attribute_.c_str();
  shape.second_attribute = second_attribute_.empty() ? nullptr : second_attribute_.c_str();
  shape.offset = offset_;
  shape.count = count_;
  shape.line = line();
  shape.pieces = &pieces_;
  return run->sql()->ExecuteSql(run->answers(), run->variables(), shape, run->record_limit());
}

}  // namespace dv
