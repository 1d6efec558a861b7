// The SQL state of one connection: its engine, open cursors, the current values of the
// sequences it used, its cached rights and table definitions, the statements it keeps
// prepared, its SQL options and its transaction. Lives with the server connection.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue_read.h"
#include "engine.h"
#include "sql_translator.h"
#include "table_definition.h"

namespace dv::kernel {

class Answer;
struct ConnectionState;

using RightsRecord = std::array<uint8_t, 65>;

// A column of an answer as AttributeInfoGet reports it.
struct AnswerColumn {
  std::string name;
  uint8_t kind = 0;
  uint16_t length = 0;
  bool typed = false;  // the kind is known before reading (a table's or a view's column)
};

// A translated statement kept with its prepared engine statement, for texts that run again.
struct CachedStatement {
  std::string text;
  DvNumber application = DV_NO_NUMBER;
  std::vector<std::string> parameters;  // the host parameters' names it was translated for
  TranslatedStatement translated;
  std::unique_ptr<EngineStatement> statement;
  std::vector<AnswerColumn> columns;  // of a SELECT, as far as known before reading
  bool columns_known = false;
  size_t last_values = 0;  // values and bytes of its last answer: room for the next
  size_t last_bytes = 0;
  uint64_t last_use = 0;
};

struct SqlSession {
  std::unique_ptr<Engine> engine;

  std::map<DvNumber, std::unique_ptr<Answer>> cursors;
  uint32_t next_cursor = 0;  // the next cursor number to try, relative to the first
  // The cursor read last, for the reads of one record's values after each other.
  DvNumber last_cursor = DV_NO_NUMBER;
  Answer* last_answer = nullptr;

  std::map<DvNumber, int64_t> current_values;  // CURRVAL of each sequence the session used

  // Effective rights of the login on the records of each table, and who they were for.
  std::map<DvNumber, RightsRecord> rights;
  int64_t rights_user = -1;
  // Definitions of user tables by number.
  std::map<DvNumber, TableDefinition> tables;

  std::vector<CachedStatement> statements;
  uint64_t use_counter = 0;
  int64_t statements_user = -1;  // the login the cached statements were prepared for
  bool statements_owner = false;

  uint32_t options = 0;
  bool transaction = false;  // a transaction of TransactionStart or START TRANSACTION
  // The read transaction of CatalogueReadStart, when one is open, and what it kept.
  CatalogueRead catalogue_read;

  // Set while a user statement is prepared and stepped: the rights hook applies to the
  // tables it names; other tables it touches are reached by referential actions.
  bool user_statement = false;
  std::vector<DvNumber> statement_tables;
  // What the session last saw of the database's changes and of the rights' version:
  // another connection's change of rights drops the cached rights and statements.
  int64_t data_version = -1;
  int64_t rights_version = -1;
  std::string denial;  // why the rights hook refused (first refusal of the statement)
  // An error an SQL function of the kernel raised inside a statement.
  int function_error = 0;
  std::string function_error_text;
};

// Opens the SQL session of a freshly connected state (engine included); 0 or an error.
int OpenSqlSession(ConnectionState* state);

// Closes the session: cursors, prepared statements, engine. The state's database stays.
void CloseSqlSession(ConnectionState* state);

// Drops the cached table definitions and prepared statements (after DDL, a rollback, a
// definition cache flush), and with `rights` the cached rights too.
void FlushSqlCaches(ConnectionState* state, bool rights);

}  // namespace dv::kernel
