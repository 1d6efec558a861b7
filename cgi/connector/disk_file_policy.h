// Where SendDiskFile may read files: only below the directories that the configuration
// names, after links and ".." have been resolved.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

// The directories of an AllowedDirectories value: absolute paths separated by ";", blanks
// around each removed; relative or empty entries are left out.
std::vector<std::string> SplitAllowedDirectories(std::string_view value);

// The final path of an existing file or directory: links and "." and ".." resolved
// (realpath; on Windows GetFinalPathNameByHandle). False when it does not exist.
[[nodiscard]] bool ResolveFinalPath(const std::string& path, std::string* resolved);

// True when the resolved `file` lies strictly below the resolved `directory` (on Windows
// compared without regard to case).
bool IsBelowDirectory(const std::string& file, const std::string& directory);

// Opens `path` for binary reading when its final path lies below one of the directories of
// `allowed` (null: none). The stream, with the final path in `*resolved`; null when the file
// does not exist, lies elsewhere or does not open (errno tells why; EACCES when it lies
// outside every directory).
FILE* OpenAllowedDiskFile(const char* path, const char* allowed, std::string* resolved);

}  // namespace dv
