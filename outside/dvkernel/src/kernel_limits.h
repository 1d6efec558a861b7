// The kernel's named limits and tunables, in one place.
// Each says what it bounds; README.md repeats those that callers see.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv::kernel {

// Names of servers, applications, objects, users and roles, in bytes (UTF-8).
constexpr size_t kMaxNameBytes = 31;
// The connection block: the caller's memory in which the kernel keeps its handle.
constexpr size_t kConnectionBlockMinBytes = 16;
// A definition (column 6 of the object table) and any value written through VarPartWrite.
constexpr uint32_t kMaxDefinitionBytes = 64u * 1024u * 1024u;
// One message of the server's message log; longer texts are cut.
constexpr size_t kMaxServerMessageBytes = 4096;
// Descriptive texts of a user.
constexpr size_t kMaxUserTextBytes = 255;
// A password given to UserCreate or UserLogin.
constexpr size_t kMaxPasswordBytes = 1024;
// The text kept with the connection's last error.
constexpr size_t kMaxErrorTextBytes = 1024;
// Object numbers: 1 to 65534 (0 is never given out, 0xFFFF is "none").
constexpr uint32_t kFirstObjectNumber = 1;
constexpr uint32_t kLastObjectNumber = 0xFFFE;
// Client connections a server accepts at once unless its registry key says otherwise
// ("Max Clients"); each holds one slot of the server's lock file.
constexpr uint32_t kDefaultMaxClients = 256;
constexpr uint32_t kMaxMaxClients = 4096;
// The wait for a busy database file (ConnectionParamSet), in milliseconds.
constexpr int kDefaultBusyWaitMs = 5000;
constexpr int kMaxBusyWaitMs = 600000;
// PBKDF2-HMAC-SHA256 iterations of new password hashes, and the least a server accepts.
constexpr uint32_t kDefaultKdfIterations = 200000;
constexpr uint32_t kMinKdfIterations = 1000;
constexpr uint32_t kMaxKdfIterations = 10000000;
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;
// Texts handed to the parsers.
constexpr size_t kMaxParseTextBytes = 256;
// Years of a date.
constexpr int kMaxYear = 9999;
// Formatted numbers: decimals and significant digits accepted in format codes.
constexpr int kMaxDecimals = 99;
constexpr int kMaxSignificantDigits = 100;

// ---- SQL, cursors, sequences and rights ----
// Tables get numbers 2 to kLastTableNumber; cursors kFirstCursorNumber up to 0xFFFE, so that
// the operations that take either (AttributesEnumerate, AttributeInfoGet) tell them apart.
constexpr uint32_t kLastTableNumber = 0x7FFF;
constexpr uint32_t kFirstCursorNumber = 0x8000;
// Cursors a connection holds open at once.
constexpr size_t kMaxOpenCursors = 1024;
// The bytes one SELECT answer may hold (values and their offsets).
constexpr uint64_t kMaxAnswerBytes = 1024ull * 1024ull * 1024ull;
// Columns of a table or an answer (rights records have room for 256 columns, column 0 the
// deleted flag).
constexpr size_t kMaxColumns = 255;
// An SQL text given to SqlExecute and its kin.
constexpr size_t kMaxSqlTextBytes = 16u * 1024u * 1024u;
// Nesting of parentheses in one statement, and of stored queries read by other queries.
constexpr int kMaxSqlNesting = 128;
constexpr int kMaxQueryNesting = 8;
// Values one statement binds (literals and host parameters).
constexpr size_t kMaxBoundValues = 32766;
// Host parameter names (SqlExecuteParams), in bytes.
constexpr size_t kMaxParameterNameBytes = 18;
// The longest CHAR(n) or STRING(n), in bytes, and the length a STRING without one gets.
constexpr uint32_t kMaxStringLength = 65535;
constexpr uint32_t kDefaultStringLength = 255;
// Texts that AttributeRead writes: at most this many bytes and a terminator (the buffer of
// 256 bytes that readers of String columns give). Longer String columns are reported as Text.
constexpr uint32_t kMaxShortTextBytes = 255;
// Tables and queries that QuerySourcesList reports (the callers give room for this many).
constexpr int kMaxQuerySources = 50;
// Translated and prepared statements a connection keeps for reuse.
constexpr size_t kStatementCacheEntries = 32;
// The rights record: byte 0 flags, bytes 1 to 64 two bits per column.
constexpr size_t kRightsRecordBytes = 65;

}  // namespace dv::kernel
