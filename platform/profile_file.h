// Private profile (INI) files with the Win32 profile semantics.
//
// Sections and keys compare without regard to case; values are trimmed of blanks and tabs
// and lose one pair of enclosing quotes (double or single); the first occurrence of a
// section or key wins; lines starting with ';' are comments; lines without '=' hold no
// key, nor does a line "[name" without its ']'; a missing file or value gives the
// default. Writes keep every other line of the file in its place, add a new key after the
// last entry of its section and a new section at the end of the file, and replace the
// file atomically (temporary file and rename) under a lock, so that a reader never sees a
// half-written file. On Windows these are the real profile functions
// (GetPrivateProfileStringW and its relatives).
//
// A file named without an absolute path ("dvcgi.ini") is taken in WindowsDirectory(), as
// Windows does. Texts are UTF-8 (the Windows functions convert them to and from UTF-16;
// Windows keeps the file itself in the ANSI code page unless it starts with a UTF-16 BOM).
#pragma once

#include <string>
#include <vector>

namespace platform {

// The path that a profile file name stands for: an absolute path as it is, any other
// name joined to WindowsDirectory().
std::string ResolveProfilePath(const std::string& file);

// The value of `key` in `section` of `file`, or `fallback` (without its trailing spaces)
// when there is none.
std::string ProfileReadString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& fallback);

// The value read as GetPrivateProfileInt reads it: an optional sign, then "0x", "0o" or
// "0b" (lower case) for hexadecimal, octal or binary digits, else decimal ones, up to the
// first other character ("12abc" is 12); the number wraps modulo 2^32. `fallback` when
// the key is missing or its value empty; a value without digits gives 0.
int ProfileReadInt(const std::string& file, const std::string& section, const std::string& key,
                   int fallback);

// The keys of `section` in file order; empty when the section or the file is missing.
std::vector<std::string> ProfileListKeys(const std::string& file, const std::string& section);

// The section names in file order; empty when the file is missing.
std::vector<std::string> ProfileListSections(const std::string& file);

// Writes `key` = `value` into `section`, creating the file and the section when needed.
// False when the file cannot be written, and for names and values that would not read
// back as written: a section with ']', a key with '=' or starting with '[' or ';', blanks
// around a name, an empty name, or a CR, LF or NUL anywhere (which would let a value add
// lines of its own to the file).
[[nodiscard]] bool ProfileWriteString(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& value);

// Removes one key, or (ProfileDeleteSection) a section with all its lines. True when
// the key or section is gone afterwards (also when it was never there).
[[nodiscard]] bool ProfileDeleteKey(const std::string& file, const std::string& section,
                                    const std::string& key);
[[nodiscard]] bool ProfileDeleteSection(const std::string& file, const std::string& section);

}  // namespace platform
