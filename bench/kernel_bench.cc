// The kernel against SQLite's C API doing the same work: a parameterised INSERT, and a
// SELECT of 100 records read value by value; and the memory a cursor of 100000 records
// holds against the bytes of its values. Each pair runs in one process on its own server.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dvkernel.h"
#include "sqlite3.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// A set-up step that fails leaves nothing worth measuring: the run ends with its name.
void Must(DvResult result, const char* what) {
  if (result == 0) return;
  std::fprintf(stderr, "kernel_bench: %s failed (%d)\n", what, result);
  std::exit(1);
}

struct BenchServer {
  BenchServer() {
    const char* base = std::getenv("TMPDIR");
    root = std::string(base != nullptr ? base : "/tmp") + "/dv_kernel_bench." +
           std::to_string(static_cast<long>(getpid()));
    std::system(("rm -rf '" + root + "' && mkdir -p '" + root + "'").c_str());
    setenv("DORVANE_ROOT", root.c_str(), 1);
    path = root + "/bench.dvdb";
    Must(ServerCreate("bench", path.c_str(), 1000), "ServerCreate");
    Must(ConnectionInit(block), "ConnectionInit");
    Must(ServerConnect(block, "bench", -1), "ServerConnect");
    Must(OwnerLogin(block), "OwnerLogin");
    DvNumber application;
    Must(ObjectCreate(block, "Bench", kDvCategoryApplication, &application), "ObjectCreate");
    Must(ApplicationSelect(block, "Bench", 0), "ApplicationSelect");
    uint32_t result;
    Must(SqlExecute(block, "CREATE TABLE b (id INTEGER, name CHAR(40), price MONEY)", &result),
         "CREATE TABLE b");
    Must(SqlExecute(block, "CREATE TABLE big (id INTEGER, name CHAR(40), price MONEY)", &result),
         "CREATE TABLE big");
    // The direct side: a database of its own with the same tables, their values held to
    // the same ranges and lengths as the kernel's tables hold them.
    sqlite3_open((root + "/direct.db").c_str(), &direct);
    sqlite3_exec(direct, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    for (const char* table : {"b", "big"}) {
      std::string create = std::string("CREATE TABLE ") + table +
                           " (id INT CHECK(id BETWEEN -2147483647 AND 2147483647),"
                           " name TEXT CHECK(length(CAST(name AS BLOB)) <= 40), price REAL) STRICT";
      sqlite3_exec(direct, create.c_str(), nullptr, nullptr, nullptr);
    }
  }
  ~BenchServer() {
    // Cleanup: the connection is finished with either way.
    (void)ServerDisconnect(block);
    sqlite3_close(direct);
    std::system(("rm -rf '" + root + "'").c_str());
  }
  void* handle() { return block; }

  std::string root;
  std::string path;
  alignas(8) unsigned char block[DV_CONNECTION_BLOCK_SIZE] = {};
  sqlite3* direct = nullptr;
};

BenchServer& Server() {
  static BenchServer server;
  return server;
}

DvSqlParameter Parameter(const char* name, int kind, void* data, uint32_t size) {
  DvSqlParameter p{};
  std::strncpy(p.name, name, sizeof(p.name) - 1);
  p.direction = DV_PARAMETER_IN;
  p.kind = kind;
  p.data = data;
  p.size = size;
  p.length = size;
  return p;
}

void KernelInsert(benchmark::State& state) {
  void* c = Server().handle();
  int32_t id = 0;
  char name[41] = "Příliš žluťoučký kůň";
  DvMoney price;
  Must(MoneyFromReal(123.45, &price), "MoneyFromReal");
  DvSqlParameter parameters[] = {Parameter("ID", 4, &id, 4), Parameter("NAME", 7, name, 41),
                                 Parameter("PRICE", 5, &price, 6)};
  Must(TransactionStart(c), "TransactionStart");
  uint32_t result;
  for (auto _ : state) {
    ++id;
    if (SqlExecuteParams(c, "INSERT INTO b (id, name, price) VALUES (:id, :name, :price)", &result,
                         parameters, 3) != 0) {
      state.SkipWithError("the kernel refused the INSERT");
      break;
    }
  }
  Must(TransactionCommit(c), "TransactionCommit");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(KernelInsert);

void SqliteInsert(benchmark::State& state) {
  sqlite3* db = Server().direct;
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO b (id, name, price) VALUES (?1, ?2, ?3)", -1, &insert,
                     nullptr);
  const char name[] = "Příliš žluťoučký kůň";
  int id = 0;
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto _ : state) {
    sqlite3_bind_int(insert, 1, ++id);
    sqlite3_bind_text(insert, 2, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 3, 123.45);
    if (sqlite3_step(insert) != SQLITE_DONE) {
      state.SkipWithError("SQLite refused the INSERT");
      break;
    }
    sqlite3_reset(insert);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(insert);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SqliteInsert);

// Fills both `big` tables with `count` records once.
void Fill(int count) {
  static int filled = 0;
  if (filled >= count) return;
  void* c = Server().handle();
  uint32_t result;
  Must(TransactionStart(c), "TransactionStart");
  int32_t id = 0;
  char name[41] = "record name of some length";
  DvMoney price;
  Must(MoneyFromReal(9.99, &price), "MoneyFromReal");
  DvSqlParameter parameters[] = {Parameter("ID", 4, &id, 4), Parameter("NAME", 7, name, 41),
                                 Parameter("PRICE", 5, &price, 6)};
  for (id = filled; id < count; ++id) {
    Must(SqlExecuteParams(c, "INSERT INTO big (id, name, price) VALUES (:id, :name, :price)",
                          &result, parameters, 3),
         "INSERT INTO big");
  }
  Must(TransactionCommit(c), "TransactionCommit");
  sqlite3* db = Server().direct;
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO big (id, name, price) VALUES (?1, ?2, 9.99)", -1, &insert,
                     nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = filled; i < count; ++i) {
    sqlite3_bind_int(insert, 1, i);
    sqlite3_bind_text(insert, 2, name, -1, SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(insert);
  filled = count;
}

void KernelSelect100(benchmark::State& state) {
  Fill(1000);
  void* c = Server().handle();
  int64_t sum = 0;
  for (auto _ : state) {
    uint32_t result = 0;
    if (SqlExecute(c, "SELECT id, name, price FROM big WHERE id < 100", &result) != 0) {
      state.SkipWithError("the kernel refused the SELECT");
      break;
    }
    auto cursor = static_cast<DvNumber>(result & 0xFFFF);
    uint32_t count = 0;
    if (RecordCountGet(c, cursor, &count) != 0) state.SkipWithError("no record count");
    for (uint32_t r = 0; r < count; ++r) {
      int32_t id;
      char name[256];
      DvMoney price;
      auto record = static_cast<DvNumber>(r);
      if (AttributeRead(c, cursor, record, 1, 0xFFFF, &id) != 0 ||
          AttributeRead(c, cursor, record, 2, 0xFFFF, name) != 0 ||
          AttributeRead(c, cursor, record, 3, 0xFFFF, &price) != 0) {
        state.SkipWithError("a value could not be read");
        break;
      }
      sum += id + name[0] + price.bytes[0];
    }
    // Cleanup: a cursor that does not close goes with its connection.
    (void)CursorClose(c, cursor);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(KernelSelect100);

void SqliteSelect100(benchmark::State& state) {
  Fill(1000);
  sqlite3* db = Server().direct;
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT id, name, price FROM big WHERE id < 100", -1, &select, nullptr);
  int64_t sum = 0;
  for (auto _ : state) {
    while (sqlite3_step(select) == SQLITE_ROW) {
      char name[256];
      int id = sqlite3_column_int(select, 0);
      const unsigned char* text = sqlite3_column_text(select, 1);
      std::strncpy(name, reinterpret_cast<const char*>(text), sizeof(name) - 1);
      double price = sqlite3_column_double(select, 2);
      sum += id + name[0] + static_cast<int64_t>(price);
    }
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SqliteSelect100);

// A cursor of 100000 records: its count is known before the first read, records are read
// in any order, and it holds its values in one store (counters: bytes held and the values'
// bytes).
void KernelCursor100000(benchmark::State& state) {
  Fill(100000);
  void* c = Server().handle();
  uint64_t held = 0;
  uint64_t data = 0;
  uint32_t count = 0;
  for (auto _ : state) {
    uint32_t result = 0;
    if (SqlExecute(c, "SELECT id, name, price FROM big", &result) != 0) {
      state.SkipWithError("the kernel refused the SELECT");
      break;
    }
    auto cursor = static_cast<DvNumber>(result & 0xFFFF);
    if (RecordCountGet(c, cursor, &count) != 0) state.SkipWithError("no record count");
    int32_t id = 0;
    for (uint32_t r : {count - 1, 0u, count / 2}) {
      if (CursorAttributeRead(c, cursor, r, 1, 0xFFFF, &id, sizeof(id)) != 0 ||
          static_cast<uint32_t>(id) != r) {
        state.SkipWithError("a record came back wrong");
      }
    }
    if (CursorMemoryGet(c, cursor, &held, &data) != 0) state.SkipWithError("no memory figures");
    // Cleanup: a cursor that does not close goes with its connection.
    (void)CursorClose(c, cursor);
  }
  state.counters["records"] = count;
  state.counters["held_bytes"] = static_cast<double>(held);
  state.counters["data_bytes"] = static_cast<double>(data);
  state.counters["held_per_data"] = data > 0 ? static_cast<double>(held) / data : 0;
}
BENCHMARK(KernelCursor100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
