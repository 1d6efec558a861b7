// The kernel's error numbers and their texts: one table that README.md repeats.
// Operations return the number of their failure; the connection keeps the last one.
#pragma once

#include <cstdint>

namespace dv::kernel {

enum ErrorCode : int {
  kOk = 0,
  kErrInternal = 1,         // an internal error of the kernel
  kErrInvalidArgument = 2,  // a null pointer, a number or a mode out of range
  kErrOutOfMemory = 3,
  kErrNotPrepared = 4,  // the handle is not a block that ConnectionInit prepared
  kErrNotConnected = 5,
  kErrAlreadyConnected = 6,
  kErrNotLoggedIn = 7,
  kErrNoApplication = 8,   // no application is selected
  kErrBadServerName = 10,  // a server name that cannot name a registry key or file
  kErrServerNotRegistered = 11,
  kErrNotServerDatabase = 12,  // the file is not a Dorvane server database
  kErrCannotOpenServer = 13,   // the server's file cannot be opened or created
  kErrNewerDatabase = 14,      // written by a newer kernel
  kErrServerExists = 15,       // ServerCreate: the name is registered or the file exists
  kErrServerRefuses = 16,      // the server refuses one more client
  kErrNoOpenServer = 17,       // ConnectionOpen without ServerOpen
  kErrRegistry = 18,           // the server's registry key cannot be written
  kErrRecordLocked = 20,       // another connection holds a conflicting lock
  kErrNotLocked = 21,          // unlocking a lock that this connection does not hold
  kErrLockFile = 22,           // the server's lock file cannot be used
  kErrNoSuchObject = 30,
  kErrNoSuchTable = 31,
  kErrNoSuchRecord = 32,
  kErrNoSuchColumn = 33,
  kErrBadIndex = 34,  // a multi-value index on a single-valued column
  kErrValueTooLong = 35,
  kErrInvalidName = 36,
  kErrReadOnlyColumn = 37,
  kErrWrongCategory = 38,  // the object exists but has another category
  kErrNotEmpty = 39,       // an application that still holds objects
  kErrCannotCreateCategory = 40,
  kErrBadPassword = 41,    // a wrong password, or a user without one
  kErrNoNetworkUser = 42,  // the operating system account cannot be found
  kErrNotOwner = 43,       // OwnerLogin without write access to the database file
  kErrBadText = 50,        // a text that is no valid value
  kErrOutOfRange = 51,     // a value outside the range of the target
  kErrBadFormatCode = 52,
  kErrNoSuchCursor = 53,       // the cursor number is not an open cursor of the connection
  kErrTooManyCursors = 54,     // the connection holds the most cursors it may
  kErrAnswerTooLarge = 55,     // a SELECT answer larger than the kernel holds
  kErrStopped = 56,            // the caller's callback stopped an enumeration
  kErrSqlSyntax = 60,          // the SQL text is not valid Dorvane SQL
  kErrSqlUnknownName = 61,     // a table, column, sequence, function or parameter not found
  kErrSqlWrongType = 62,       // a value of the wrong type, or one that does not fit its column
  kErrSqlConstraint = 63,      // a key, unique, NOT NULL or foreign key constraint refuses
  kErrNoRights = 64,           // the login lacks the right for the statement
  kErrTransaction = 65,        // a transaction is open already, or none is open
  kErrNoCurrentValue = 66,     // CURRVAL before the session's first NEXTVAL of the sequence
  kErrSequenceExhausted = 67,  // NEXTVAL past the bounds of a sequence without CYCLE
  kErrNotSupported = 68,       // a statement or an ALTER that the kernel does not carry out
  kErrEngine = 128,            // an error of the database engine: see the detail
  kErrNoSuchUser = 149,
  kErrNoSuchApplication = 150,
  kErrNoSuchRole = 151,
  kErrNameTaken = 172,
};

// Engine errors carry the detail kEngineDetailBase + SQLite's extended result code.
constexpr int kEngineDetailBase = 1000;

// The catalogue text of an error number (detail numbers of engine errors included);
// null for numbers the kernel does not know.
const char* ErrorCatalogueText(int number);

}  // namespace dv::kernel
