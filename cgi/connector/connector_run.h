// ConnectorRun: the DVC connector of one request as dvcgi loads and runs it: the lines after
// the preprocessor, the statement loop with its keyword dispatch, the blocks (#if, Program,
// SQLStatement with #ifexists parts), the connector's own answer and the end of the run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cgi/connector/connector_line.h"
#include "cgi/connector/connector_statement.h"
#include "cgi/connector/sql_evaluator.h"
#include "cgi/connector/sql_pieces.h"
#include "cgi/connector_text/connector_keywords.h"
#include "cgi/run/citation_resolver.h"
#include "cgi/run/connector_runner.h"
#include "program_label.h"

namespace platform {
class NamedMutex;
}

namespace dv {

class Variable;

// A request variable that must carry at least `count` non-empty values.
struct RequiredValue {
  std::string name;
  uint32_t count = 1;
};

// One per run context. Borrows the log, the error record and the connection (they outlive
// it); while Execute runs it also borrows the variables, the answer list, the output and the
// request. Owns its lines, statements, settings, the SendFile value, the SendDiskFile file
// and the program labels. It is the citation resolver of every expression the connector
// evaluates (Kind: connector).
class ConnectorRun : public ConnectorRunner, public CitationResolver {
 public:
  ConnectorRun(RequestLog* log, ErrorRecord* errors, KernelConnection connection);
  // Ends a transaction still open (rolled back when an error is recorded, else committed),
  // closes the SendDiskFile file.
  ~ConnectorRun() override;
  ConnectorRun(const ConnectorRun&) = delete;
  ConnectorRun& operator=(const ConnectorRun&) = delete;

  // ---- ConnectorRunner ----
  // Splits the text, runs the preprocessor, pre-scans requiredvalues and errortemplate lines
  // (wherever they stand) and checks the required values (error 47).
  int Load(const char* text, int32_t first_line, VariableSet* variables) override;
  // The statement loop. At its end, successful or not, MaxRecords is set, a transaction a
  // statement left open is ended (committed and checked when no error is recorded: a failed
  // commit is error 20 and is rolled back; rolled back otherwise) and the run is dumped.
  int Execute(VariableSet* variables, SqlResultArray* answers, ResponseOutput* output,
              RequestEnvironment* request) override;
  int AnswersItself() const override;
  // The redirect page (the Location HTML-escaped), the SendFile value or the disk file.
  int WriteAnswer(ResponseOutput* output) override;
  const char* TemplateName() const override;
  const char* ErrorTemplateName() const override;
  const char* ContentType() const override;
  const char* RunProgramName() const override;
  int WhitespaceMode() const override { return whitespace_mode_; }
  int LabelCount() const override { return labels_.Count(); }
  const char* LabelName(int index) const override;
  const char* LabelText(int index) const override;
  bool LabelUsed(int index) const override;
  void SetLabelUsed(int index, bool used) override;

  // ---- CitationResolver ----
  int Resolve(const VariableRefNode& reference, Variable** out, int* origin) override;
  int Exists(const ExistsNode& reference, Variable** out, int* status) override;
  RequestEnvironment* Request() const override { return request_; }
  int Kind() const override { return kErrorContextConnector; }

  // "------------------- DVC connector ..." with the settings and every statement.
  void Dump(RequestLog* log) const;

  // ---- What the statements use ----
  RequestLog* log() const { return log_; }
  ErrorRecord* errors() const { return errors_; }
  KernelConnection connection() const { return connection_; }
  VariableSet* variables() const { return variables_; }
  SqlResultArray* answers() const { return answers_; }
  ResponseOutput* output() const { return output_; }
  int32_t record_limit() const { return record_limit_; }
  SqlEvaluator* sql() { return &sql_; }
  int transaction_mark() const { return transaction_mark_; }
  void SetTransactionMark(int mark) { transaction_mark_ = mark; }
  const std::vector<std::unique_ptr<ConnectorStatement>>& statements() const { return statements_; }
  const std::vector<RequiredValue>& required_values() const { return required_; }
  // The lines after the preprocessor (for tests and the dump).
  const ConnectorLineList& lines() const { return lines_; }
  // Whether a SendDiskFile file is open, and its path.
  bool has_disk_file() const { return disk_file_ != nullptr; }
  const std::string& disk_file_path() const { return disk_path_; }
  bool disk_file_delete() const { return disk_delete_ != 0; }
  const char* LocationText() const { return location_ ? location_->c_str() : nullptr; }

  // Parses `text` as an expression on `line` with this run as resolver and evaluates it
  // into a new variable (`*out`, the caller owns it). 0 after the error was reported.
  [[nodiscard]] int EvaluateExpressionText(std::string_view text, int32_t line, Variable** out);

  // The RunProgram bridge: runs the procedure RunProgram of `program` with the request
  // variables handed to the run-time support library, under the named mutex
  // "DVCGIMutexSTW" and the program section (released on every path).
  int RunProgram(const char* program);

  // Appends a statement read from `line` (ownership moves).
  void AppendStatement(std::unique_ptr<ConnectorStatement> statement);

 private:
  // One entry of the dispatch table: the handler answers the lines it consumed, or -1.
  using Handler = int (ConnectorRun::*)(size_t index, ConnectorKeyword keyword);
  struct Dispatch {
    ConnectorKeyword keyword;
    Handler handler;
  };
  static const Dispatch kDispatch[];

  void ResetRun();
  int PrescanSettings();
  int CheckRequiredValues(VariableSet* variables);
  int RunLines();
  void FinishRun();
  int EndTransaction();

  // Handlers (connector_run_dispatch.cc).
  int OnMaxRecords(size_t index, ConnectorKeyword keyword);
  int OnTemplate(size_t index, ConnectorKeyword keyword);
  int OnNothing(size_t index, ConnectorKeyword keyword);
  int OnGetVariable(size_t index, ConnectorKeyword keyword);
  int OnDeclareVariable(size_t index, ConnectorKeyword keyword);
  int OnSetVariable(size_t index, ConnectorKeyword keyword);
  int OnProgram(size_t index, ConnectorKeyword keyword);
  int OnSqlStatement(size_t index, ConnectorKeyword keyword);
  int OnRunProgram(size_t index, ConnectorKeyword keyword);
  int OnTransaction(size_t index, ConnectorKeyword keyword);
  int OnIf(size_t index, ConnectorKeyword keyword);
  int OnContentType(size_t index, ConnectorKeyword keyword);
  int OnLocation(size_t index, ConnectorKeyword keyword);
  int OnSendFile(size_t index, ConnectorKeyword keyword);
  int OnError(size_t index, ConnectorKeyword keyword);
  int OnSetCookie(size_t index, ConnectorKeyword keyword);
  int OnIgnoreBlanks(size_t index, ConnectorKeyword keyword);
  int OnImportFile(size_t index, ConnectorKeyword keyword);
  int OnSendDiskFile(size_t index, ConnectorKeyword keyword);
  int OnRelogin(size_t index, ConnectorKeyword keyword);
  int OnHttpHeader(size_t index, ConnectorKeyword keyword);

  // The rest of a keyword line evaluated as an expression.
  int EvaluateKeywordExpression(size_t index, ConnectorKeyword keyword, Variable** out);
  // A string-kind value's text for a header-like setting: 1 with the text, 2 for NONE, 0
  // when the value is of another kind, -1 when it holds CR, LF or NUL.
  int HeaderText(Variable* value, std::string* text);
  // Content-type and Location: the line's value, a text without CR, LF or NUL, goes into
  // `*target` (NONE leaves it empty); a value of another kind is `report_not_text` at the
  // line, a text holding CR, LF or NUL `report_refused`.
  int ApplyHeaderValue(size_t index, ConnectorKeyword keyword, std::optional<std::string>* target,
                       void (ErrorRecord::*report_not_text)(int),
                       void (ErrorRecord::*report_refused)(int));

  // Blocks (connector_run_blocks.cc).
  int EvaluateIfCondition(const ConnectorLine& line, bool* result);
  int ResolveIfBlock(size_t index);
  int ReadProgramBlock(size_t index);
  int ReadSqlStatementBlock(size_t index);
  // `depth` is the nesting level of the block at `index` (1: outermost). `*sql` follows the
  // text of the statement the block stands in; its condition is a statement of its own.
  int ReadIfExistsBlock(size_t index, std::unique_ptr<IfExistsPiece>* piece, int depth,
                        CitationContext* sql);
  // One line of an SQLStatement or #ifexists block that both read alike: blank and comment
  // lines are skipped, "+" text (its citations placed by `*sql`, which follows the
  // statement's text) and nested #ifexists blocks (at `ifexists_depth`) go to `pieces`, an
  // #if block is resolved in place; each moves `*index` past what it took. Any other line
  // is substituted and left at `*index` for the caller.
  enum class PieceLine { kTaken, kOther, kFailed };
  PieceLine ReadPieceLine(size_t* index, SqlPieceArray* pieces, int ifexists_depth,
                          CitationContext* sql);
  void CloseDiskFile();

  RequestLog* log_;
  ErrorRecord* errors_;
  KernelConnection connection_;
  std::unique_ptr<platform::NamedMutex> program_mutex_;
  std::optional<std::string> template_;
  std::optional<std::string> error_template_;
  std::optional<std::string> pending_program_;
  std::optional<std::string> content_type_;
  std::optional<std::string> location_;
  std::string last_program_;
  int32_t record_limit_ = -1;
  std::vector<std::unique_ptr<ConnectorStatement>> statements_;
  std::vector<RequiredValue> required_;
  ProgramLabelArray labels_;
  int transaction_mark_ = 0;
  std::unique_ptr<Variable> send_file_;
  ResponseOutput* output_ = nullptr;
  SqlResultArray* answers_ = nullptr;
  VariableSet* variables_ = nullptr;
  RequestEnvironment* request_ = nullptr;
  int whitespace_mode_ = 0;
  FILE* disk_file_ = nullptr;
  int disk_delete_ = 0;
  std::string disk_path_;
  ConnectorLineList lines_;
  SqlEvaluator sql_;
};

}  // namespace dv
