// The error catalogue and the exported error operations: the number of the last error,
// its detail, and its text for messages.
#include <cstring>
#include <string>

#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_errors.h"
#include "kernel_limits.h"
#include "kernel_text.h"

namespace dv::kernel {
namespace {

struct CatalogueEntry {
  int number;
  const char* text;
};

constexpr CatalogueEntry kCatalogue[] = {
    {kErrInternal, "internal error of the database kernel"},
    {kErrInvalidArgument, "invalid argument"},
    {kErrOutOfMemory, "out of memory"},
    {kErrNotPrepared, "the connection block is not prepared (ConnectionInit)"},
    {kErrNotConnected, "the connection is not connected to a server"},
    {kErrAlreadyConnected, "the connection is already connected"},
    {kErrNotLoggedIn, "nobody is logged in on the connection"},
    {kErrNoApplication, "no application is selected"},
    {kErrBadServerName, "the server name is not valid"},
    {kErrServerNotRegistered, "the server is not registered"},
    {kErrNotServerDatabase, "the file is not a Dorvane server database"},
    {kErrCannotOpenServer, "the server's database file cannot be opened"},
    {kErrNewerDatabase, "the server database was written by a newer kernel"},
    {kErrServerExists, "the server or its database file exists already"},
    {kErrServerRefuses, "the server refuses another client"},
    {kErrNoOpenServer, "no server is open"},
    {kErrRegistry, "the server cannot be registered"},
    {kErrRecordLocked, "the record is locked by another connection"},
    {kErrNotLocked, "the record is not locked by this connection"},
    {kErrLockFile, "the server's lock file cannot be used"},
    {kErrNoSuchObject, "object not found"},
    {kErrNoSuchTable, "table not found"},
    {kErrNoSuchRecord, "record not found"},
    {kErrNoSuchColumn, "no such column"},
    {kErrBadIndex, "invalid value index"},
    {kErrValueTooLong, "the value is too long"},
    {kErrInvalidName, "the name is not valid"},
    {kErrReadOnlyColumn, "the value cannot be changed"},
    {kErrWrongCategory, "the object has another category"},
    {kErrNotEmpty, "the application is not empty"},
    {kErrCannotCreateCategory, "objects of this category are not created this way"},
    {kErrBadPassword, "wrong password"},
    {kErrNoNetworkUser, "the operating system account cannot be determined"},
    {kErrNotOwner, "only a process that may write the database file logs in as its owner"},
    {kErrBadText, "the text is not a valid value"},
    {kErrOutOfRange, "the value is out of range"},
    {kErrBadFormatCode, "unknown format code"},
    {kErrNoSuchCursor, "no such cursor"},
    {kErrTooManyCursors, "too many open cursors"},
    {kErrAnswerTooLarge, "the answer of the SELECT is too large"},
    {kErrStopped, "the enumeration was stopped by the caller"},
    {kErrSqlSyntax, "SQL syntax error"},
    {kErrSqlUnknownName, "unknown name in the SQL statement"},
    {kErrSqlWrongType, "the value has a wrong type or does not fit its column"},
    {kErrSqlConstraint, "a constraint of the table refuses the change"},
    {kErrNoRights, "no rights for this operation"},
    {kErrTransaction, "wrong use of transactions"},
    {kErrNoCurrentValue, "the sequence has no current value in this session"},
    {kErrSequenceExhausted, "the sequence has no further value"},
    {kErrNotSupported, "the statement is not supported"},
    {kErrEngine, "database engine error"},
    {kErrNoSuchUser, "no such user"},
    {kErrNoSuchApplication, "application not found"},
    {kErrNoSuchRole, "role not found"},
    {kErrNameTaken, "the name is already taken"},
};

}  // namespace

const char* ErrorCatalogueText(int number) {
  if (number >= kEngineDetailBase) {
    int primary = (number - kEngineDetailBase) & 0xFF;  // SQLite's primary result code
    return primary >= 1 && primary <= 28 ? "database engine error" : nullptr;
  }
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.number == number) return entry.text;
  }
  return nullptr;
}

}  // namespace dv::kernel

using namespace dv::kernel;

DVKERNEL_API uint16_t DV_STDCALL ErrorNumberGet(void* connection) {
  ConnectionState* state = StateOf(connection);
  return state == nullptr ? static_cast<uint16_t>(kErrNotPrepared) : state->error.number;
}

DVKERNEL_API int DV_STDCALL ErrorDetailGet(void* connection) {
  ConnectionState* state = StateOf(connection);
  return state == nullptr ? kErrNotPrepared : state->error.detail;
}

DVKERNEL_API DvResult DV_STDCALL ErrorTextGet(void* connection, int number, char* buffer,
                                              int size) {
  if (buffer == nullptr || size <= 0) return kErrInvalidArgument;
  buffer[0] = '\0';
  std::string text;
  ConnectionState* state = StateOf(connection);
  if (state != nullptr && number != 0 &&
      (number == state->error.detail || number == state->error.number) &&
      !state->error.text.empty()) {
    text = state->error.text;
  } else if (const char* known = ErrorCatalogueText(number)) {
    text = known;
  }
  CopyOut(text, buffer, static_cast<size_t>(size));
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL ErrorSet(void* connection, int number, const char* text) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) return kErrNotPrepared;
  if (number < 1 || number > 0xFFFF || number == kErrEngine) return kErrInvalidArgument;
  return Fail(state, number, text == nullptr ? std::string() : std::string(text));
}
