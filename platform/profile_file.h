// Private profile (INI) files with the Win32 profile semantics.
//
// Sections and keys compare without regard to case; values are trimmed of blanks and tabs
// and lose one pair of enclosing double quotes; a missing value gives the default. Writes
// replace the file atomically (temporary file and rename) under a lock, so that a reader
// never sees a half-written file. On Windows these are the real profile functions.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The value of `key` in `section` of `file`, or `fallback` when there is none.
std::string ProfileReadString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& fallback);

// The value read as GetPrivateProfileInt does: the leading decimal digits (with an
// optional sign), `fallback` when the key is missing; a value with no digits gives 0.
int ProfileReadInt(const std::string& file, const std::string& section,
                   const std::string& key, int fallback);

// The keys of `section` in file order; empty when the section or the file is missing.
std::vector<std::string> ProfileListKeys(const std::string& file, const std::string& section);

// The section names in file order.
std::vector<std::string> ProfileListSections(const std::string& file);

// Writes `key` = `value` into `section`, creating the file and the section when needed.
bool ProfileWriteString(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value);

// Removes one key, or (ProfileDeleteSection) a section with all its keys.
bool ProfileDeleteKey(const std::string& file, const std::string& section,
                      const std::string& key);
bool ProfileDeleteSection(const std::string& file, const std::string& section);

}  // namespace platform
