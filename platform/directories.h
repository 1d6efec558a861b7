// Where the system keeps its files, and small file-system helpers.
//
// DORVANE_ROOT (default /var/lib/dorvane) stands for the Windows directory on Linux: it
// holds dvcgi.ini, the registry store and the lock files. On Windows the Windows
// directory is the real one unless DORVANE_ROOT is set.
#pragma once

#include <string>

namespace platform {

// The directory of the machine's settings (no trailing separator).
std::string DorvaneRoot();

// The directory that stands for the Windows directory: where dvcgi.ini lives.
std::string WindowsDirectory();

// `a` and `b` joined with one separator of the platform.
std::string JoinPath(const std::string& a, const std::string& b);

// Creates `path` and its missing parents with the given POSIX mode (ignored on
// Windows); true when the directory exists afterwards.
bool EnsureDirectory(const std::string& path, unsigned mode = 0750);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* contents);

// Replaces `path` atomically with `contents` (temporary file beside it, then rename);
// the new file gets `mode` (POSIX only).
bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         unsigned mode = 0640);

// True when a name taken from outside can stand as one path component or registry key
// name: not empty, at most `max_length` bytes, no '/', '\\', ':', no control characters,
// not "." or "..".
bool IsSafeName(const std::string& name, size_t max_length = 255);

}  // namespace platform
