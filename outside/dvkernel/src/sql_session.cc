// The SQL session's lifecycle and caches.
#include "sql_session.h"

#include <new>

#include "answer.h"
#include "connection_state.h"
#include "kernel_errors.h"

namespace dv::kernel {

void SqlSessionDeleter::operator()(SqlSession* session) const {
  delete session;
}

int OpenSqlSession(ConnectionState* state) {
  std::unique_ptr<SqlSession, SqlSessionDeleter> session(new (std::nothrow) SqlSession());
  if (session == nullptr) return kErrOutOfMemory;
  state->sql = std::move(session);
  state->sql->engine = MakeEngine(state);
  if (state->sql->engine == nullptr) {
    state->sql.reset();
    return kErrCannotOpenServer;
  }
  return 0;
}

void CloseSqlSession(ConnectionState* state) {
  if (state->sql == nullptr) return;
  EndCatalogueRead(state);
  // Prepared statements are finalised before the engine and the database go.
  state->sql->statements.clear();
  state->sql->last_answer = nullptr;
  state->sql->cursors.clear();
  state->sql->engine.reset();
  state->sql.reset();
}

void FlushSqlCaches(ConnectionState* state, bool rights) {
  SqlSession* session = state->sql.get();
  if (session == nullptr) return;
  session->statements.clear();
  session->tables.clear();
  if (rights) session->rights.clear();
}

}  // namespace dv::kernel
