// ValueFile: the private temporary file that holds the data of a text or Blob value while an
// outside reader uses it (or that a copy of such a value was made into).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/temp_file.h"

namespace dv {

// A file created readable by the owner only, in the process's private temporary directory,
// with a unique name beginning "dvi". It holds exactly the bytes written to it, without a
// terminator, and is removed when the object is destroyed, whichever way the value that owns
// it ends. The file stays open for the owner; writes are flushed so that an outside reader
// that opens the file by name sees them.
class ValueFile {
 public:
  // A new empty file, or null when it cannot be created (or memory is short).
  static ValueFile* Create();
  ~ValueFile();
  ValueFile(const ValueFile&) = delete;
  ValueFile& operator=(const ValueFile&) = delete;

  // The file's full name, valid while the object lives.
  const char* name() const;

  // Appends `size` bytes at the end of the file; false on a write error.
  [[nodiscard]] bool Append(const void* bytes, size_t size);
  // Reads up to `size` bytes from `offset` into `buffer`; the number read goes to *read.
  // False on a read error (reading at or past the end reads 0 bytes and succeeds).
  [[nodiscard]] bool ReadAt(uint64_t offset, void* buffer, size_t size, size_t* read);
  // Reads exactly `size` bytes from the start; false when fewer can be read.
  [[nodiscard]] bool ReadExactly(void* buffer, size_t size);
  // Appends the first `length` bytes of `source` (which may be this file) in blocks of
  // kValueFileBlock bytes; false on an error.
  [[nodiscard]] bool AppendFrom(ValueFile& source, uint64_t length);

  // Test seam: while set, Create fails (as when the directory is full or not writable).
  static void FailCreationForTest(bool fail);

 private:
  ValueFile() = default;
  platform::TempFile file_;
};

}  // namespace dv
