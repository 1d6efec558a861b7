// A catalogue read: one read transaction across a series of catalogue reads of a connection
// (a request's finds and loads of objects before its SQL), where each read took a read
// transaction of its own. The reads see one state of the database; while it lasts, the
// finds and loads it answered are kept and answered again from memory, since nothing can
// change them under it.
//
// A write never runs inside one: every write of the kernel (a catalogue write scope, a
// statement's own transaction, TransactionStart, a plain update of an object, a server
// message) ends it first, so that it runs exactly as without it and cannot meet a read
// snapshot that another connection's commit has made stale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue.h"

namespace dv::kernel {

// The connection's catalogue read, kept in its SQL session.
struct CatalogueRead {
  // A find it answered: the category, the application it looked in and the name's key.
  struct Found {
    int category = 0;
    int64_t application = 0;
    std::string key;
    DvNumber number = DV_NO_NUMBER;
  };
  bool open = false;
  std::vector<Found> finds;
  std::vector<ObjectRow> loads;
};

// Opens a catalogue read on a connected state. Nothing is opened inside a transaction (the
// reads are part of it already) or while one is open; 0, or the engine's error (recorded).
int BeginCatalogueRead(ConnectionState* state);

// A catalogue read of the kernel's own for the reads of one operation (an SQL text: its
// tables, their definitions, the rights, a SELECT's answer): opened where none is open and
// no transaction is, ended as the scope goes unless a write ended it before. One that
// cannot open leaves each read its own transaction; nothing is recorded.
class CatalogueReadScope {
 public:
  explicit CatalogueReadScope(ConnectionState* state);
  ~CatalogueReadScope();
  CatalogueReadScope(const CatalogueReadScope&) = delete;
  CatalogueReadScope& operator=(const CatalogueReadScope&) = delete;

 private:
  ConnectionState* state_;
  bool opened_ = false;
};

// Ends the state's catalogue read, if one is open, and forgets what it kept. Never fails:
// a read transaction that does not commit is rolled back.
void EndCatalogueRead(ConnectionState* state);

// True while the state's catalogue read holds its read transaction (an engine error that
// rolled the transaction back ends it too).
bool InCatalogueRead(const ConnectionState* state);

// The number of a find that the open catalogue read answered before, or null.
const DvNumber* KeptFind(const ConnectionState* state, int category, int64_t application,
                         const std::string& key);
// Keeps a find's answer while a catalogue read is open.
void KeepFind(ConnectionState* state, int category, int64_t application, const std::string& key,
              DvNumber number);

// The row of an object that the open catalogue read loaded before, or null.
const ObjectRow* KeptLoad(const ConnectionState* state, DvNumber number);
// Keeps a loaded row while a catalogue read is open.
void KeepLoad(ConnectionState* state, const ObjectRow& row);

}  // namespace dv::kernel
