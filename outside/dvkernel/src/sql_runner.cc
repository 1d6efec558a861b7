// Running SQL texts. A text of one DML statement is kept translated and prepared, keyed by
// its text, the application and the login, so that a text that runs again costs a lookup,
// its bindings and its steps.
#include "sql_runner.h"

#include <algorithm>
#include <memory>

#include "answer.h"
#include "catalogue_read.h"
#include "connection_state.h"
#include "cursors.h"
#include "ddl_executor.h"
#include "kernel_errors.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "platform/utf8_scan.h"
#include "rights.h"
#include "sql_ddl.h"
#include "sql_lexer.h"
#include "sql_select.h"
#include "sql_session.h"
#include "sql_translator.h"
#include "table_catalogue.h"

namespace dv::kernel {
namespace {

// What a text opened: its cursors and whether it began the transaction.
struct TextRun {
  std::vector<DvNumber> cursors;
  bool began_transaction = false;
};

bool IsDdl(StatementKind kind) {
  return kind == StatementKind::kCreateTable || kind == StatementKind::kCreateSequence ||
         kind == StatementKind::kDropTable || kind == StatementKind::kDropSequence ||
         kind == StatementKind::kAlterTable;
}

DvNumber CurrentApplication(const ConnectionState* state) {
  return state->application.selected ? state->application.number : DV_NO_NUMBER;
}

// Drops the cached statements when the login is another than the one they were made for.
void CheckCacheLogin(ConnectionState* state) {
  SqlSession* session = state->sql.get();
  int64_t user = state->login.logged_in ? state->login.user : -2;
  bool owner = IsOwnerLogin(state);
  if (session->statements_user != user || session->statements_owner != owner) {
    session->statements.clear();
    session->rights.clear();
    session->statements_user = user;
    session->statements_owner = owner;
  }
}

CachedStatement* FindCached(ConnectionState* state, std::string_view text,
                            const ParameterSet* parameters) {
  SqlSession* session = state->sql.get();
  DvNumber application = CurrentApplication(state);
  for (CachedStatement& entry : session->statements) {
    if (entry.text == text && entry.application == application &&
        (parameters == nullptr ? entry.parameters.empty()
                               : parameters->Matches(entry.parameters))) {
      entry.last_use = ++session->use_counter;
      return &entry;
    }
  }
  return nullptr;
}

CachedStatement* StoreCached(ConnectionState* state, CachedStatement entry) {
  SqlSession* session = state->sql.get();
  if (session->statements.size() >= kStatementCacheEntries) {
    auto oldest = std::min_element(
        session->statements.begin(), session->statements.end(),
        [](const CachedStatement& a, const CachedStatement& b) { return a.last_use < b.last_use; });
    session->statements.erase(oldest);
  }
  entry.last_use = ++session->use_counter;
  session->statements.push_back(std::move(entry));
  return &session->statements.back();
}

void DropCached(ConnectionState* state, const CachedStatement* entry) {
  auto& statements = state->sql->statements;
  for (auto it = statements.begin(); it != statements.end(); ++it) {
    if (&*it == entry) {
      statements.erase(it);
      return;
    }
  }
}

// Translates and prepares one DML statement into `entry`.
int PrepareDml(ConnectionState* state, const std::vector<Token>& tokens, ParameterSet* parameters,
               CachedStatement* entry) {
  CatalogueNames names(state);
  TranslateOptions options;
  std::vector<std::string> none;
  options.parameters = parameters != nullptr ? &parameters->names() : &none;
  TranslationError error;
  Engine& engine = *state->sql->engine;
  if (!TranslateDml(tokens, names, engine.dialect(), options, &entry->translated, &error)) {
    return Fail(state, error.number, error.text);
  }
  if (int failed = LoadTableRights(state, entry->translated.tables)) return failed;
  state->sql->statement_tables = entry->translated.tables;
  if (int failed = engine.Prepare(entry->translated.sql, !IsOwnerLogin(state), &entry->statement)) {
    return failed;
  }
  entry->application = CurrentApplication(state);
  if (parameters != nullptr) entry->parameters = parameters->names();
  if (entry->translated.kind == StatementKind::kSelect && entry->translated.into.empty()) {
    entry->columns = DescribeColumns(state, *entry->statement, entry->translated);
    entry->columns_known = true;
  }
  return 0;
}

// Binds and runs a prepared DML statement; a SELECT's answer becomes a cursor.
int RunPrepared(ConnectionState* state, CachedStatement* entry, ParameterSet* parameters,
                TextRun* run, uint32_t* result, bool* cursor) {
  Engine& engine = *state->sql->engine;
  const TranslatedStatement& translated = entry->translated;
  EngineStatement& statement = *entry->statement;
  *cursor = false;
  if (int error = LoadTableRights(state, translated.tables)) return error;
  if (int error = CheckSequenceUse(state, translated.sequences)) return error;
  for (size_t i = 0; i < translated.values.size(); ++i) {
    const BoundValue& bound = translated.values[i];
    StoredView value = bound.parameter >= 0 && parameters != nullptr
                           ? parameters->Value(static_cast<size_t>(bound.parameter))
                           : ViewOf(bound.value);
    if (int error = statement.Bind(i + 1, value)) {
      statement.Reset();
      return error;
    }
  }
  bool select = translated.kind == StatementKind::kSelect;
  bool writes = !select || translated.next_value;
  bool own_transaction = writes && !engine.InTransaction();
  if (own_transaction) {
    if (int error = engine.Begin()) {
      statement.Reset();
      return error;
    }
  }
  bool user = !IsOwnerLogin(state);
  int error = 0;
  state->sql->statement_tables = translated.tables;
  engine.SetUserStatement(user);
  if (select && translated.into.empty()) {
    std::unique_ptr<Answer> answer;
    error = ReadAnswer(state, statement, entry->columns, entry->last_values, entry->last_bytes,
                       &answer);
    engine.SetUserStatement(false);
    if (error == 0) {
      entry->last_values = answer->ends()->size();
      entry->last_bytes = answer->data()->size();
    }
    DvNumber number = DV_NO_NUMBER;
    if (error == 0) error = AddCursor(state, std::move(answer), &number);
    if (error == 0) {
      run->cursors.push_back(number);
      *result = DV_RESULT_CURSOR_MARK | number;
      *cursor = true;
    }
  } else if (select) {
    bool row = false;
    error = statement.Step(&row);
    engine.SetUserStatement(false);
    if (error == 0 && static_cast<int>(translated.into.size()) != statement.ColumnCount()) {
      error = Fail(state, kErrSqlSyntax,
                   "INTO names " + std::to_string(translated.into.size()) + " parameters for " +
                       std::to_string(statement.ColumnCount()) + " columns");
    }
    for (size_t i = 0; error == 0 && i < translated.into.size(); ++i) {
      auto index = static_cast<size_t>(translated.into[i]);
      if (!parameters->IsOutput(index)) {
        error = Fail(state, kErrSqlSyntax,
                     "the parameter :" + parameters->names()[index] + " is no output parameter");
      } else if (row) {
        error = parameters->WriteOutput(state, index, statement, static_cast<int>(i));
      } else {
        parameters->WriteNone(index);
      }
    }
    *result = row ? 1 : 0;
  } else {
    bool row = true;
    while (error == 0 && row) error = statement.Step(&row);
    engine.SetUserStatement(false);
    int64_t changes = engine.Changes();
    *result = static_cast<uint32_t>(changes < 0 ? 0 : changes > 0x7FFFFFFF ? 0x7FFFFFFF : changes);
  }
  statement.Reset();
  if (own_transaction) {
    if (error == 0) {
      error = engine.Commit();
    }
    if (error != 0) {
      LastError kept = state->error;
      if (engine.InTransaction()) engine.Rollback();
      state->error = kept;
    }
  }
  if (error != 0 && *cursor) {
    DropCursor(state, static_cast<DvNumber>(*result & 0xFFFF));
    run->cursors.pop_back();
    *cursor = false;
  }
  return error;
}

int RunDml(ConnectionState* state, std::string_view text, const std::vector<Token>& tokens,
           ParameterSet* parameters, bool cacheable, TextRun* run, uint32_t* result, bool* cursor) {
  CachedStatement fresh;
  CachedStatement* entry = &fresh;
  if (int error = PrepareDml(state, tokens, parameters, &fresh)) return error;
  if (cacheable) {
    fresh.text = std::string(text);
    entry = StoreCached(state, std::move(fresh));
  }
  int error = RunPrepared(state, entry, parameters, run, result, cursor);
  if (error == kErrSqlUnknownName && cacheable) DropCached(state, entry);
  return error;
}

int CloseTextCursors(ConnectionState* state, TextRun* run) {
  for (DvNumber number : run->cursors) DropCursor(state, number);
  run->cursors.clear();
  return 0;
}

}  // namespace

int StartTransaction(ConnectionState* state) {
  Engine& engine = *state->sql->engine;
  if (engine.InTransaction()) return Fail(state, kErrTransaction, "a transaction is open already");
  if (int error = engine.Begin()) return error;
  state->sql->transaction = true;
  return 0;
}

int CommitTransaction(ConnectionState* state) {
  Engine& engine = *state->sql->engine;
  if (!engine.InTransaction()) return Fail(state, kErrTransaction, "no transaction is open");
  int error = engine.Commit();
  state->sql->transaction = engine.InTransaction();
  return error;
}

int RollbackTransaction(ConnectionState* state) {
  Engine& engine = *state->sql->engine;
  if (!engine.InTransaction()) return Fail(state, kErrTransaction, "no transaction is open");
  int error = engine.Rollback();
  state->sql->transaction = engine.InTransaction();
  // Definitions, objects and sequences of the transaction are gone with it.
  FlushSqlCaches(state, false);
  state->object_cache.clear();
  return error;
}

int RunSqlText(ConnectionState* state, std::string_view text, ParameterSet* parameters,
               RunMode mode, uint32_t* result) {
  *result = 0;
  // SQL runs as it would without the caller's catalogue read: in the state of now, and
  // without a snapshot that a write could find stale. Its own reads up to its first write
  // share one read transaction.
  EndCatalogueRead(state);
  CatalogueReadScope reads(state);
  if (text.size() > kMaxSqlTextBytes)
    return Fail(state, kErrValueTooLong, "the SQL text is too long");
  CheckCacheLogin(state);
  CheckRightsCurrent(state);
  // A text that ran before as one DML statement runs from the cache.
  if (CachedStatement* entry = FindCached(state, text, parameters)) {
    bool select =
        entry->translated.kind == StatementKind::kSelect && entry->translated.into.empty();
    if (mode == RunMode::kAnything || select) {
      TextRun run;
      bool cursor = false;
      int error = RunPrepared(state, entry, parameters, &run, result, &cursor);
      if (error == 0) return 0;
      // A table or sequence that another connection dropped and made again: translate anew.
      if (error != kErrSqlUnknownName) return error;
      DropCached(state, entry);
    }
  }
  if (!platform::IsValidUtf8(text)) return Fail(state, kErrSqlSyntax, "the SQL text is not UTF-8");
  std::vector<Token> tokens;
  std::string lex_error;
  if (!Tokenize(text, &tokens, &lex_error)) return Fail(state, kErrSqlSyntax, lex_error);
  std::vector<std::vector<Token>> statements = SplitStatements(tokens);
  if (statements.empty()) {
    if (mode == RunMode::kOneSelect) return Fail(state, kErrSqlSyntax, "no SELECT in the text");
    return 0;
  }
  if (mode == RunMode::kOneSelect) {
    StatementKind kind;
    if (statements.size() != 1 || !ClassifyStatement(statements[0], &kind) ||
        kind != StatementKind::kSelect) {
      return Fail(state, kErrSqlSyntax, "a cursor is opened on one SELECT");
    }
  }
  TextRun run;
  uint32_t last = 0;
  DvNumber last_cursor = DV_NO_NUMBER;
  for (const std::vector<Token>& statement : statements) {
    StatementKind kind;
    int error = 0;
    uint32_t step_result = 0;
    bool cursor = false;
    if (!ClassifyStatement(statement, &kind)) {
      error = Fail(state, kErrNotSupported,
                   "not a statement of Dorvane SQL: " + std::string(statement[0].text));
    } else if (kind == StatementKind::kStart) {
      error = StartTransaction(state);
      if (error == 0) run.began_transaction = true;
    } else if (kind == StatementKind::kCommit) {
      error = CommitTransaction(state);
      if (error == 0) run.began_transaction = false;
    } else if (kind == StatementKind::kRollback) {
      error = RollbackTransaction(state);
      if (error == 0) run.began_transaction = false;
    } else if (IsDdl(kind)) {
      if (!IsOwnerLogin(state)) {
        error = Fail(state, kErrNoRights, "only the owner changes the definition of data");
      } else {
        CatalogueNames names(state);
        DdlStatement ddl;
        TranslationError parse_error;
        if (!ParseDdl(statement, names, &ddl, &parse_error)) {
          error = Fail(state, parse_error.number, parse_error.text);
        } else {
          error = ExecuteDdl(state, ddl, &step_result);
        }
      }
    } else {
      error = RunDml(state, text, statement, parameters, statements.size() == 1, &run, &step_result,
                     &cursor);
      if (error == 0 && mode == RunMode::kOneSelect && !cursor) {
        error = Fail(state, kErrSqlSyntax, "SELECT ... INTO opens no cursor");
      }
    }
    if (error != 0) {
      LastError kept = state->error;
      CloseTextCursors(state, &run);
      if (run.began_transaction && state->sql->engine->InTransaction()) RollbackTransaction(state);
      state->error = kept;
      return error;
    }
    if (cursor) {
      if (last_cursor != DV_NO_NUMBER) {
        DropCursor(state, last_cursor);
        run.cursors.erase(std::remove(run.cursors.begin(), run.cursors.end(), last_cursor),
                          run.cursors.end());
      }
      last_cursor = static_cast<DvNumber>(step_result & 0xFFFF);
    } else {
      last = step_result;
    }
  }
  *result = last_cursor != DV_NO_NUMBER ? (DV_RESULT_CURSOR_MARK | last_cursor) : last;
  return 0;
}

}  // namespace dv::kernel
