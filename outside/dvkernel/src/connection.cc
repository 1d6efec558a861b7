// Servers and connections: creating a server, preparing blocks, connecting to a
// registered server (client slot, SQLite database), the open server of ServerOpen, and
// the server's message log.
#include <cstdio>
#include <mutex>
#include <string>

#include "catalogue.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "platform/directories.h"
#include "platform/utf8_scan.h"
#include "server_registry.h"
#include "sql_session.h"
#include "sqlite3.h"

#if defined(_WIN32)
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <unistd.h>
#endif

using namespace dv::kernel;

namespace {

std::mutex g_open_server_mutex;
std::string g_open_server;  // the process's open server (ServerOpen)
thread_local void* t_current_connection = nullptr;

// Removes a file that ServerCreate made (UTF-8 path).
void RemoveFile(const std::string& path) {
#if defined(_WIN32)
  DeleteFileW(platform::Utf8ToWide(path).c_str());
#else
  unlink(path.c_str());
#endif
}

int64_t ProcessId() {
#if defined(_WIN32)
  return static_cast<int64_t>(GetCurrentProcessId());
#else
  return static_cast<int64_t>(getpid());
#endif
}

// Opens the server's database and checks it; 0 or an error number (the handle is closed
// on failure).
int OpenDatabase(const std::string& path, int flags, int busy_wait_ms, ConnectionState* state,
                 sqlite3** out) {
  if (!platform::FileExists(path)) return kErrCannotOpenServer;
  sqlite3* db = nullptr;
  int result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (result != SQLITE_OK) {
    sqlite3_close_v2(db);
    return kErrCannotOpenServer;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busy_wait_ms);
  int error = CheckSchema(db, state);
  if (error == 0 && Exec(db, "PRAGMA foreign_keys=ON") != SQLITE_OK) error = kErrCannotOpenServer;
  if (error != 0) {
    sqlite3_close_v2(db);
    return error;
  }
  *out = db;
  return 0;
}

// The database's commit hook: notes that the connection wrote to its log.
int NoteCommittedChange(void* state) {
  static_cast<ConnectionState*>(state)->committed_change = true;
  return 0;  // the commit goes on
}

// Connects a prepared state to the registered server `server`.
DvResult Connect(ConnectionState* state, const std::string& server) {
  if (state->connected) return Fail(state, kErrAlreadyConnected);
  // A connection left to the process end that connects again is closed first.
  if (state->db != nullptr) CloseServerConnection(state);
  ServerEntry entry;
  if (int error = LookUpServer(server, &entry)) {
    return Fail(state, error, std::string(ErrorCatalogueText(error)) + ": " + server);
  }
  sqlite3* db = nullptr;
  // A connection is used by one thread at a time: SQLite needs no lock of its own per call.
  int error = OpenDatabase(entry.path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                           state->busy_wait_ms, state, &db);
  if (error != 0) {
    return Fail(state, error, std::string(ErrorCatalogueText(error)) + ": " + entry.path);
  }
  std::unique_ptr<dv::kernel::LockFile> locks =
      dv::kernel::LockFile::Open(LockFilePath(entry.path));
  if (!locks) {
    sqlite3_close_v2(db);
    return Fail(state, kErrLockFile, "the lock file cannot be opened: " + LockFilePath(entry.path));
  }
  if (!locks->TakeClientSlot(entry.max_clients)) {
    sqlite3_close_v2(db);
    return Fail(state, kErrServerRefuses,
                "the server refuses another client (" + std::to_string(entry.max_clients) +
                    " are connected)");
  }
  if (UpgradeSchema(db, state->schema_version) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return Fail(state, kErrCannotOpenServer, "the server database cannot be brought up to date");
  }
  state->db = db;
  state->committed_change = false;
  sqlite3_commit_hook(db, NoteCommittedChange, state);
  state->locks = std::move(locks);
  state->server = entry.name;
  state->path = entry.path;
  state->connected = true;
  if (int error = OpenSqlSession(state)) {
    CloseServerConnection(state);
    return Fail(state, error, "the SQL engine cannot be prepared");
  }
  return Succeed(state);
}

}  // namespace

DVKERNEL_API DvResult DV_STDCALL ServerCreate(const char* server, const char* path,
                                              uint32_t kdf_iterations) {
  std::string name(Text(server));
  std::string file(Text(path));
  if (!IsValidServerName(name)) return kErrBadServerName;
  if (file.empty() || !platform::IsAbsolutePath(file) || !platform::IsValidUtf8(file)) {
    return kErrInvalidArgument;
  }
  if (kdf_iterations == 0) kdf_iterations = kDefaultKdfIterations;
  if (kdf_iterations < kMinKdfIterations || kdf_iterations > kMaxKdfIterations) {
    return kErrInvalidArgument;
  }
  if (ServerKeyExists(name) || platform::FileExists(file) || platform::DirectoryExists(file)) {
    return kErrServerExists;
  }
  sqlite3* db = nullptr;
  int result =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (result == SQLITE_OK) result = CreateSchema(db, kdf_iterations);
  sqlite3_close_v2(db);
  if (result != SQLITE_OK) {
    RemoveFile(file);
    return kErrCannotOpenServer;
  }
  if (!RegisterServer(name, file)) {
    UnregisterServer(name);
    RemoveFile(file);
    return kErrRegistry;
  }
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL ConnectionInit(void* connection) {
  if (connection == nullptr) return kErrInvalidArgument;
  return PrepareBlock(connection) ? 0 : kErrOutOfMemory;
}

DVKERNEL_API DvResult DV_STDCALL ServerConnect(void* connection, const char* server, int options) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) return kErrNotPrepared;
  return Connect(state, std::string(Text(server)));
}

DVKERNEL_API DvResult DV_STDCALL ConnectionActivate(void* connection) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) return kErrNotPrepared;
  t_current_connection = connection;
  return Succeed(state);
}

DVKERNEL_API void* DV_STDCALL ConnectionCurrentGet(void) {
  if (t_current_connection != nullptr && StateOf(t_current_connection) == nullptr) {
    t_current_connection = nullptr;  // the block was released since
  }
  return t_current_connection;
}

DVKERNEL_API DvResult DV_STDCALL ServerDisconnect(void* connection) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) return kErrNotPrepared;
  if (!state->connected) return Fail(state, kErrNotConnected);
  CloseServerConnection(state);
  if (t_current_connection == connection) t_current_connection = nullptr;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL ServerDisconnectAtProcessEnd(void* connection) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) return kErrNotPrepared;
  if (!state->connected) return Fail(state, kErrNotConnected);
  if (state->committed_change || sqlite3_get_autocommit(state->db) == 0) {
    CloseServerConnection(state);
  } else {
    // The process's end closes the file handles, which ends the locks and the client slot.
    state->connected = false;
  }
  if (t_current_connection == connection) t_current_connection = nullptr;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL ServerOpen(const char* server, int flags) {
  std::string name(Text(server));
  ServerEntry entry;
  if (int error = LookUpServer(name, &entry)) return error;
  ConnectionState probe;
  sqlite3* db = nullptr;
  if (int error = OpenDatabase(entry.path, SQLITE_OPEN_READONLY, 0, &probe, &db)) return error;
  sqlite3_close_v2(db);
  std::lock_guard<std::mutex> lock(g_open_server_mutex);
  g_open_server = name;
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL ConnectionOpen(void* connection, int flags) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) {
    if (connection == nullptr || !PrepareBlock(connection)) return kErrNotPrepared;
    state = StateOf(connection);
  }
  std::string server;
  {
    std::lock_guard<std::mutex> lock(g_open_server_mutex);
    server = g_open_server;
  }
  if (server.empty()) return Fail(state, kErrNoOpenServer);
  return Connect(state, server);
}

DVKERNEL_API DvResult DV_STDCALL ConnectionClose(void* connection) {
  return ServerDisconnect(connection);
}

DVKERNEL_API DvResult DV_STDCALL ConnectionParamSet(void* connection, int busy_wait_ms) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) return kErrNotPrepared;
  if (busy_wait_ms < 0 || busy_wait_ms > kMaxBusyWaitMs) {
    return Fail(state, kErrInvalidArgument, "the wait must lie between 0 and 600000 ms");
  }
  state->busy_wait_ms = busy_wait_ms;
  if (state->db != nullptr) sqlite3_busy_timeout(state->db, busy_wait_ms);
  return Succeed(state);
}

DVKERNEL_API uint32_t DV_STDCALL ServerVersionGet(void* connection) {
  if (StateOf(connection) == nullptr) return 0;
  return uint32_t{DV_KERNEL_VERSION_MAJOR} << 16 | DV_KERNEL_VERSION_MINOR;
}

DVKERNEL_API int DV_STDCALL ServerRunningTest(const char* server) {
  ServerEntry entry;
  if (LookUpServer(std::string(Text(server)), &entry) != 0) return 0;
  ConnectionState probe;
  sqlite3* db = nullptr;
  if (OpenDatabase(entry.path, SQLITE_OPEN_READONLY, 0, &probe, &db) != 0) return 0;
  sqlite3_close_v2(db);
  return 1;
}

DVKERNEL_API DvResult DV_STDCALL ServerMessageSend(void* connection, const char* text) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (text == nullptr) return Fail(state, kErrInvalidArgument);
  std::string_view message(text);
  message = message.substr(0, Utf8CutLength(message, kMaxServerMessageBytes));
  Statement insert(state->db,
                   "INSERT INTO dv_messages(time, pid, login, text) VALUES(?1, ?2, ?3, ?4)");
  insert.Bind(1, NowTimestamp()).Bind(2, ProcessId()).Bind(3, state->login.name).Bind(4, message);
  int code = insert.Step();
  if (code != SQLITE_DONE) return CheckEngine(state, code);
  return Succeed(state);
}
