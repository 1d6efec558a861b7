// Private temporary files: created readable by the owner only (0600) in a private
// directory of the process (0700), and removed when the object dies, on every exit path.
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

  // Creates the file, opened for reading and writing; false on failure.
  bool Create(const std::string& prefix = "dv");

  bool IsOpen() const { return file_ != nullptr; }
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

}  // namespace platform
