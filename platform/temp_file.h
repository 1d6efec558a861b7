// Private temporary files: created readable by the owner only (0600) in a private
// directory of the process (0700), and removed when the object dies, on every exit path.
//
// POSIX: the directory is made with mkdtemp under $TMPDIR (or /tmp) and the files with
// mkostemp (O_EXCL). Windows: a private folder under GetTempPathW, files created with
// CREATE_NEW. The directory goes at normal exit; a process that ends with _exit calls
// RemovePrivateTempDirectory first. On Windows a file that is still open goes when its
// last handle closes, and its folder then stays behind, empty.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

class TempFile {
 public:
  TempFile();
  ~TempFile();  // closes and removes the file
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates a new file named `prefix` and a unique part in PrivateTempDirectory(), opened
  // for reading and writing in binary mode; false on failure. `prefix` is at most
  // kTempPrefixMax letters, digits, '_', '-' or '.'. A file this object held before is
  // removed first.
  [[nodiscard]] bool Create(const std::string& prefix = "dv");

  bool IsOpen() const { return file_ != nullptr; }
  // The file's path and stream, valid until Remove or the end of the object (which
  // closes the stream: callers never fclose it).
  const std::string& path() const { return path_; }
  FILE* file() const { return file_; }

  // Closes and removes the file now.
  void Remove();

 private:
  std::string path_;
  FILE* file_ = nullptr;
};

// The private directory of this process for temporary files (created on first use and
// removed at normal exit); empty when it cannot be created.
std::string PrivateTempDirectory();

// Removes the private directory and the files left in it now; the next use makes a new
// one. For the exits that skip the normal exit (_exit after a time-out). Only the process
// that made the directory removes it (a forked child that exits leaves it alone).
void RemovePrivateTempDirectory();

}  // namespace platform
