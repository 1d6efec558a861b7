// Readers of the names in connector lines: identifiers, names (plain or in backquotes),
// dotted names and object names. They answer views into the line, exactly as written:
// dvcgi puts them into the kernel's identifier case, dvcedit keeps them as typed.
#pragma once

#include <cstddef>
#include <string_view>

namespace dv {

// An identifier character: ASCII letter, digit, "_" or a byte 0x80 to 0xFF.
bool IsIdentifierChar(char c);

// Skips connector white space (9 to 13 and blank) from *pos.
void SkipConnectorSpace(std::string_view line, size_t* pos);

// Skips white space, one optional ":" and white space again: what follows a keyword.
void SkipKeywordSeparator(std::string_view line, size_t* pos);

// Each reader starts at *pos, moves *pos behind what it read and answers true with the
// name in *name; false (nothing moved) when no name stands there. dvcgi reports a false
// answer as error 62 (wrong line format).

// One or more identifier characters.
bool ReadIdentifier(std::string_view line, size_t* pos, std::string_view* name);

// An identifier that does not begin with a digit, or the text between two backquotes
// (taken without them; not empty). A backquote without a closing one is no name.
bool ReadName(std::string_view line, size_t* pos, std::string_view* name);

// One or more identifier characters or ".".
bool ReadDottedName(std::string_view line, size_t* pos, std::string_view* name);

// A name whose suffix ".dvc", ".htd" or ".dvs" (any case) is dropped: inside the
// backquotes, right after an unquoted name, or right after the closing backquote (then
// *pos moves behind the suffix).
bool ReadObjectName(std::string_view line, size_t* pos, std::string_view* name);

}  // namespace dv
