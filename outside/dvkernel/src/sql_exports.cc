// The exported SQL operations: executing texts with and without host parameters, SQL
// options, the sources of a query, and transactions.
#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_text.h"
#include "platform/utf8_scan.h"
#include "sql_lexer.h"
#include "sql_parameters.h"
#include "sql_runner.h"
#include "sql_session.h"
#include "sql_translator.h"
#include "table_catalogue.h"

using namespace dv::kernel;

namespace {

DvResult Execute(void* connection, const char* text, uint32_t* result, DvSqlParameter* parameters,
                 int count) {
  DvResult code;
  ConnectionState* state = ConnectedState(connection, false, &code);
  if (state == nullptr) return code;
  if (text == nullptr || result == nullptr) return Fail(state, kErrInvalidArgument);
  *result = 0;
  ParameterSet set;
  if (int error = set.Take(state, parameters, count)) return error;
  if (int error = RunSqlText(state, text, &set, RunMode::kAnything, result)) return error;
  return Succeed(state);
}

}  // namespace

DVKERNEL_API DvResult DV_STDCALL SqlExecute(void* connection, const char* text, uint32_t* result) {
  return Execute(connection, text, result, nullptr, 0);
}

DVKERNEL_API DvResult DV_STDCALL SqlExecuteParams(void* connection, const char* text,
                                                  uint32_t* result, DvSqlParameter* parameters,
                                                  int count) {
  return Execute(connection, text, result, parameters, count);
}

DVKERNEL_API DvResult DV_STDCALL SqlOptionSet(void* connection, uint32_t mask, uint32_t values) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  state->sql->options = (state->sql->options & ~mask) | (values & mask);
  return Succeed(state);
}

DVKERNEL_API int DV_STDCALL QuerySourcesList(void* connection, const char* text, DvNumber* numbers,
                                             uint8_t* kinds) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return -1;
  if (text == nullptr || numbers == nullptr || kinds == nullptr) {
    Fail(state, kErrInvalidArgument);
    return -1;
  }
  std::vector<Token> tokens;
  std::string error_text;
  if (!platform::IsValidUtf8(text) || !Tokenize(text, &tokens, &error_text)) {
    Fail(state, kErrSqlSyntax, error_text.empty() ? "the text is not UTF-8" : error_text);
    return -1;
  }
  std::vector<std::vector<Token>> statements = SplitStatements(tokens);
  StatementKind kind;
  if (statements.size() != 1 || !ClassifyStatement(statements[0], &kind) ||
      kind != StatementKind::kSelect) {
    Fail(state, kErrSqlSyntax, "the sources of one SELECT are listed");
    return -1;
  }
  CatalogueNames names(state);
  TranslateOptions options;
  std::vector<std::string> none;
  options.parameters = &none;
  options.sources_only = true;
  TranslatedStatement translated;
  TranslationError error;
  // Host parameters of a stored query stand for values: any name is accepted here.
  std::vector<std::string> parameter_names;
  for (const Token& token : statements[0]) {
    if (token.kind == TokenKind::kParameter) parameter_names.push_back(token.value);
  }
  options.parameters = &parameter_names;
  if (!TranslateDml(statements[0], names, state->sql->engine->dialect(), options, &translated,
                    &error)) {
    Fail(state, error.number, error.text);
    return -1;
  }
  if (translated.sources.size() > DV_QUERY_SOURCES_MAX) {
    Fail(state, kErrNotSupported, "the query reads more than 50 tables and queries");
    return -1;
  }
  for (size_t i = 0; i < translated.sources.size(); ++i) {
    numbers[i] = translated.sources[i].number;
    kinds[i] = translated.sources[i].query ? 1 : 0;
  }
  Succeed(state);
  return static_cast<int>(translated.sources.size());
}

DVKERNEL_API DvResult DV_STDCALL TransactionStart(void* connection) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (int error = StartTransaction(state)) return error;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL TransactionCommit(void* connection) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (int error = CommitTransaction(state)) return error;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL TransactionRollback(void* connection) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (int error = RollbackTransaction(state)) return error;
  return Succeed(state);
}
