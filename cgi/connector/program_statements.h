// The statements that work with the application's programs through the program library:
// Program blocks, GetVariable and ImportFile.
#pragma once

#include <cstdint>
#include <string>

#include "cgi/connector/connector_line.h"
#include "cgi/connector/connector_statement.h"
#include "cgi/diag/kernel_access.h"

namespace dv {

class ErrorRecord;
class Variable;

// Kind 2. The lines of a Program block (substituted by the citation rule when read) and the
// optional project. The program sees the connection and the project only.
class ProgramStatement : public ConnectorStatement {
 public:
  ProgramStatement(int32_t line, std::string project)
      : ConnectorStatement(line), project_(std::move(project)) {}

  int Kind() const override { return kProgramStatementKind; }
  // "the Dorvane program: project=`%s`\n", the lines, "the end of the Dorvane program\n".
  void Dump(RequestLog* log) const override;
  int Execute(RequestEnvironment* request, ConnectorRun* run) override;
  // Opens the project (error 51), joins the lines (each after one blank) and runs the text
  // under the program section: 1; error 90 for a user error text, 52 for a runtime error.
  virtual int RunProgramText(RequestLog* log, ErrorRecord* errors, KernelConnection connection);

  void AddLine(std::string_view text, int32_t number);
  // The text the program library runs.
  std::string JoinedText() const;

 private:
  ConnectorLineList lines_;
  std::string project_;
};

// Kind 3. Copies a global variable of the compiled program into a connector variable.
class GetVariableStatement : public ConnectorStatement {
 public:
  GetVariableStatement(int32_t line, std::string variable, std::string program_variable)
      : ConnectorStatement(line),
        variable_(std::move(variable)),
        program_variable_(std::move(program_variable)) {}

  int Kind() const override { return kGetVariableStatementKind; }
  // "GetVariable: %s=`%s`\n".
  void Dump(RequestLog* log) const override;
  // Succeeds without a change when the program variable cannot be read (its error, 53 or
  // 97, is recorded).
  int Execute(RequestEnvironment* request, ConnectorRun* run) override;
  // A new variable with the program variable's value (at most the width of its kind is
  // copied), or null after error 53 or 97.
  Variable* ReadProgramVariable(RequestLog* log, ErrorRecord* errors, KernelConnection connection);

 private:
  std::string variable_;
  std::string program_variable_;
};

// Kind 8. Imports a Blob variable's data through a data import description object.
class ImportFileStatement : public ConnectorStatement {
 public:
  ImportFileStatement(int32_t line, std::string description, std::string variable)
      : ConnectorStatement(line),
        description_(std::move(description)),
        variable_(std::move(variable)) {}

  int Kind() const override { return kImportFileStatementKind; }
  // "ImportFile: %s `%s`\n".
  void Dump(RequestLog* log) const override;
  // Error 107 with its reason, or 20 when the import fails.
  [[nodiscard]] int Execute(RequestEnvironment* request, ConnectorRun* run) override;

 private:
  std::string description_;
  std::string variable_;
};

}  // namespace dv
