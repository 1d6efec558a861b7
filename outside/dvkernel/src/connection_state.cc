// The registry of live connection states behind callers' blocks, and the error-setting
// helpers every operation uses.
#include "connection_state.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "kernel_limits.h"
#include "sql_session.h"
#include "sqlite3.h"

namespace dv::kernel {

namespace handle_detail {

std::atomic<uint64_t> g_removals{0};
constinit thread_local CheckedHandle t_checked;

}  // namespace handle_detail

namespace {

using handle_detail::BlockHeader;
using handle_detail::CheckedHandle;
using handle_detail::g_removals;
using handle_detail::kBlockMagic;
using handle_detail::t_checked;

static_assert(sizeof(BlockHeader) <= kConnectionBlockMinBytes, "the block holds the header");

std::mutex g_mutex;

std::unordered_set<ConnectionState*>& LiveStates() {
  static auto* states = new std::unordered_set<ConnectionState*>();
  return *states;
}

// A state that the thread has not just checked, looked up in the registry under its lock
// and remembered when live. Kept out of line so that the check of a remembered handle,
// which every operation makes, stays small.
[[gnu::noinline]] ConnectionState* CheckLiveState(void* connection, ConnectionState* state,
                                                  uint64_t removals) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (LiveStates().count(state) == 0) return nullptr;
  t_checked = CheckedHandle{connection, state, removals};
  return state;
}

}  // namespace

ConnectionState* StateOf(void* connection) {
  if (ConnectionState* state = handle_detail::RememberedState(connection)) return state;
  if (connection == nullptr) return nullptr;
  BlockHeader header;
  std::memcpy(&header, connection, sizeof(header));
  if (header.magic != kBlockMagic) return nullptr;
  return CheckLiveState(connection, header.state, g_removals.load(std::memory_order_acquire));
}

ConnectionState* handle_detail::CheckConnectedState(void* connection, bool need_login,
                                                    DvResult* result) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) {
    *result = kErrNotPrepared;
    return nullptr;
  }
  if (!state->connected) {
    *result = Fail(state, kErrNotConnected);
    return nullptr;
  }
  if (need_login && !state->login.logged_in) {
    *result = Fail(state, kErrNotLoggedIn);
    return nullptr;
  }
  *result = 0;
  return state;
}

bool PrepareBlock(void* connection) {
  if (ConnectionState* old = StateOf(connection)) {
    CloseServerConnection(old);
    std::lock_guard<std::mutex> lock(g_mutex);
    LiveStates().erase(old);
    g_removals.fetch_add(1, std::memory_order_release);
    delete old;
  }
  auto* state = new (std::nothrow) ConnectionState();
  if (state == nullptr) return false;
  state->busy_wait_ms = kDefaultBusyWaitMs;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    LiveStates().insert(state);
  }
  BlockHeader header{kBlockMagic, 0, state};
  std::memcpy(connection, &header, sizeof(header));
  return true;
}

uint16_t VisibleNumber(int number) {
  if (number >= kEngineDetailBase) return kErrEngine;
  return static_cast<uint16_t>(number);
}

DvResult Fail(ConnectionState* state, int number, const std::string& text) {
  if (state != nullptr) {
    state->error.number = VisibleNumber(number);
    state->error.detail = number;
    state->error.text = text.substr(0, kMaxErrorTextBytes);
  }
  return VisibleNumber(number);
}

DvResult FailEngine(ConnectionState* state, int code) {
  std::string text = sqlite3_errstr(code);
  if (state != nullptr && state->db != nullptr && sqlite3_errcode(state->db) == code) {
    text = sqlite3_errmsg(state->db);
  }
  int detail = kEngineDetailBase + code;
  // A busy database is a lock of another connection, in the kernel's own numbers too.
  if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED) {
    int waited = state != nullptr ? state->busy_wait_ms : 0;
    text += " (another connection is writing; waited " + std::to_string(waited) + " ms)";
  }
  return Fail(state, detail, "database engine: " + text);
}

void ClearError(ConnectionState* state) {
  state->error = LastError();
}

void CloseServerConnection(ConnectionState* state) {
  CloseSqlSession(state);  // cursors and prepared statements go before the database
  state->locks.reset();    // every record lock and the client slot end with the file
  state->record_locks.clear();
  // A kept statement that a Statement still holds (a request stopped in the middle) is left
  // to its holder, which finalizes it when it finds its entry gone.
  for (const KeptStatement& kept : state->kept_statements) {
    if (!kept.in_use) sqlite3_finalize(kept.statement);
  }
  state->kept_statements.clear();
  if (state->db != nullptr) {
    sqlite3_close_v2(state->db);
    state->db = nullptr;
  }
  state->connected = false;
  state->server.clear();
  state->path.clear();
  state->login = LoginState();
  state->application = ApplicationState();
  state->object_cache.clear();
}

}  // namespace dv::kernel
