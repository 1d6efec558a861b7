// dvprezen's limits: every bound of the program language and of the data import, in one
// place, each with the error it gives when a program passes it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv::prezen {

// The longest program source and run text (bytes): a longer one does not compile.
inline constexpr size_t kMaxSourceBytes = 4u * 1024u * 1024u;
// The longest name of a variable or a procedure (bytes); the names GetVariable reads are
// cut to 18 by the host, so SQL parameters (18 bytes) reach every global name up to it.
inline constexpr size_t kMaxNameBytes = 31;
// Globals and procedures of one program.
inline constexpr size_t kMaxGlobals = 1024;
inline constexpr size_t kMaxProcedures = 512;
// Nesting of expressions and of statement blocks in the parser.
inline constexpr int kMaxNesting = 256;
// Depth of procedure calls at run time (a procedure that calls itself without end).
inline constexpr int kMaxCallDepth = 64;
// Nesting of blocks and compound expressions at run time, across procedure calls: bounds
// the interpreter's use of the stack.
inline constexpr int kMaxRunDepth = 1000;
// Statements and loop rounds one run may execute (a loop that never ends).
inline constexpr uint64_t kMaxSteps = 1'000'000;
// The widest String[n] and the longest Text value (bytes).
inline constexpr uint32_t kMaxStringWidth = 4096;
inline constexpr size_t kMaxTextBytes = 16u * 1024u * 1024u;
// The buffer an SQL output parameter of kind Text receives (bytes, terminator included).
inline constexpr uint32_t kSqlTextOutputBytes = 65536;
// The longest run error message this library composes (the host's buffer may be shorter).
inline constexpr size_t kMaxErrorText = 480;

// Data import: the longest description text, the longest CSV line (a record, quotes
// included), columns of one import and the imported file's size.
inline constexpr size_t kMaxDescriptionBytes = 64u * 1024u;
inline constexpr size_t kMaxCsvRecordBytes = 1u * 1024u * 1024u;
inline constexpr size_t kMaxImportColumns = 255;
inline constexpr uint64_t kMaxImportFileBytes = 256ull * 1024u * 1024u;

}  // namespace dv::prezen
