// The catalogue read of a connection: a deferred read transaction opened by
// CatalogueReadStart and ended by CatalogueReadEnd or by the first write, and what it keeps
// of the finds and loads it answered.
#include "catalogue_read.h"

#include "connection_state.h"
#include "dvkernel.h"
#include "sql_session.h"
#include "sqlite3.h"

namespace dv::kernel {

namespace {

// The catalogue read of a state that has one open, else null.
CatalogueRead* OpenRead(const ConnectionState* state) {
  SqlSession* session = state->sql.get();
  if (session == nullptr || !session->catalogue_read.open) return nullptr;
  return &session->catalogue_read;
}

}  // namespace

namespace {

// Opens a catalogue read where one is to be opened; SQLite's result of the begin.
int OpenCatalogueRead(ConnectionState* state) {
  if (InCatalogueRead(state)) return SQLITE_OK;
  // One whose transaction an engine error rolled back is done with.
  EndCatalogueRead(state);
  if (sqlite3_get_autocommit(state->db) == 0) return SQLITE_OK;
  int result;
  {
    // Deferred: the read transaction begins with the first read, and no lock is taken that
    // a writer would wait for.
    Statement begin(state, "BEGIN");
    result = begin.Step();
  }
  if (result != SQLITE_DONE) return result;
  state->sql->catalogue_read.open = true;
  return SQLITE_OK;
}

}  // namespace

int BeginCatalogueRead(ConnectionState* state) {
  if (state->sql == nullptr || state->db == nullptr) return Fail(state, kErrNotConnected);
  return CheckEngine(state, OpenCatalogueRead(state));
}

CatalogueReadScope::CatalogueReadScope(ConnectionState* state) : state_(state) {
  opened_ = state->sql != nullptr && state->db != nullptr && !InCatalogueRead(state) &&
            OpenCatalogueRead(state) == SQLITE_OK && InCatalogueRead(state);
}

CatalogueReadScope::~CatalogueReadScope() {
  if (opened_) EndCatalogueRead(state_);
}

void EndCatalogueRead(ConnectionState* state) {
  CatalogueRead* read = OpenRead(state);
  if (read == nullptr) return;
  read->open = false;
  read->finds.clear();
  read->loads.clear();
  if (state->db == nullptr || sqlite3_get_autocommit(state->db) != 0) return;
  int result;
  {
    Statement commit(state, "COMMIT");
    result = commit.Step();
  }
  // A read transaction has nothing to lose: one that does not commit goes back.
  if (result != SQLITE_DONE) Exec(state->db, "ROLLBACK");
}

bool InCatalogueRead(const ConnectionState* state) {
  return OpenRead(state) != nullptr && state->db != nullptr &&
         sqlite3_get_autocommit(state->db) == 0;
}

const DvNumber* KeptFind(const ConnectionState* state, int category, int64_t application,
                         const std::string& key) {
  if (!InCatalogueRead(state)) return nullptr;
  for (const CatalogueRead::Found& found : state->sql->catalogue_read.finds) {
    if (found.category == category && found.application == application && found.key == key) {
      return &found.number;
    }
  }
  return nullptr;
}

void KeepFind(ConnectionState* state, int category, int64_t application, const std::string& key,
              DvNumber number) {
  if (!InCatalogueRead(state)) return;
  state->sql->catalogue_read.finds.push_back(
      CatalogueRead::Found{category, application, key, number});
}

const ObjectRow* KeptLoad(const ConnectionState* state, DvNumber number) {
  if (!InCatalogueRead(state)) return nullptr;
  for (const ObjectRow& row : state->sql->catalogue_read.loads) {
    if (row.number == number) return &row;
  }
  return nullptr;
}

void KeepLoad(ConnectionState* state, const ObjectRow& row) {
  if (!InCatalogueRead(state)) return;
  state->sql->catalogue_read.loads.push_back(row);
}

}  // namespace dv::kernel

using namespace dv::kernel;

// Both leave the connection's last error as it is on success, so that a caller may end a
// read on the way out of a failure and still report that failure.
DVKERNEL_API DvResult DV_STDCALL CatalogueReadStart(void* connection) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  return BeginCatalogueRead(state);
}

DVKERNEL_API DvResult DV_STDCALL CatalogueReadEnd(void* connection) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  EndCatalogueRead(state);
  return 0;
}
