// Where the system keeps its files, and small file-system helpers.
//
// DORVANE_ROOT (default /var/lib/dorvane) stands for the Windows directory on Linux: it
// holds dvcgi.ini, the registry store and the lock files. On Windows the Windows
// directory is the real one unless DORVANE_ROOT is set.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The directory of the machine's settings (no trailing separator).
std::string DorvaneRoot();

// The directory that stands for the Windows directory: where dvcgi.ini lives.
std::string WindowsDirectory();

// `a` and `b` joined with one separator of the platform ('/', on Windows '\\'); `b`
// alone when `a` is empty.
std::string JoinPath(const std::string& a, const std::string& b);

// True for a path that does not depend on the current directory: "/..." on POSIX;
// "X:\...", "X:/...", a path from the drive's root ("\..." or "/...", as Wine hands out
// Unix paths) or a UNC path "\\server\share..." on Windows.
bool IsAbsolutePath(const std::string& path);

// Creates `path` and its missing parents; the directories it creates get exactly `mode`
// (POSIX; ignored on Windows). True when the directory exists afterwards.
[[nodiscard]] bool EnsureDirectory(const std::string& path, unsigned mode = 0750);

// True when `path` names an existing file that is not a directory (links followed).
bool FileExists(const std::string& path);
// True when `path` names an existing directory (links followed).
bool DirectoryExists(const std::string& path);

// Reads a whole file into `contents`; false when it cannot be read or is larger than
// `max_size` bytes (then `contents` is left empty).
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string* contents,
                                 size_t max_size = static_cast<size_t>(-1));

// Replaces `path` atomically with `contents`: a new temporary file beside it (created
// exclusively, written and flushed to disk), then a rename over `path` (Windows:
// MoveFileExW with MOVEFILE_REPLACE_EXISTING). Readers see the old file or the new one,
// never a part. The new file gets `mode` (POSIX only). On failure `path` is unchanged and
// the temporary file is gone.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, const std::string& contents,
                                       unsigned mode = 0640);

// True when a name taken from outside can stand as one path component or registry key
// name on either platform: not empty, at most `max_length` bytes, no '/', '\\', ':',
// no control characters (bytes below 0x20 and 0x7F), not "." or "..". Because the same
// names become Windows paths, it also refuses what Windows cannot hold in a file name or
// reads as something else: the characters < > " | ? *, a trailing dot or blank, and the
// device names CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 (in any case, also with an
// extension such as "nul.txt").
bool IsSafeName(const std::string& name, size_t max_length = 255);

// Whether `name` is at most `max_length` bytes of ASCII letters, digits, "_", "-" and ".":
// the names that the platform makes into lock files, kernel mutexes and temporary file
// names on every system alike. The empty name passes; callers that need one check.
bool IsPlainName(const std::string& name, size_t max_length);

}  // namespace platform
