// ConfigWriter and ConfigReader: the typed reads and writes the wizards' records make on a
// kept configuration's parameter stream (SavedConfiguration): std::string texts cut to a
// byte limit, counts of stored elements checked against what the stream still holds. A
// writer or reader made without an entry works on a stream of its own (records in tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "wizards/framework/saved_configuration.h"

namespace dv {

class ConfigWriter {
 public:
  ConfigWriter() : entry_(&own_) {}
  // Appends to `entry`, which must outlive the writer.
  explicit ConfigWriter(SavedConfiguration& entry) : entry_(&entry) {}
  ConfigWriter(const ConfigWriter&) = delete;
  ConfigWriter& operator=(const ConfigWriter&) = delete;

  // A failed write (memory short) sets the entry's error flag.
  void WriteInt(int32_t value);
  // Writes the bytes of `text` and a NUL; a NUL inside the text ends it early.
  void WriteString(std::string_view text);

  // The bytes of the whole stream written to.
  std::string bytes() const;
  bool failed() const { return entry_->error(); }

 private:
  SavedConfiguration own_;
  SavedConfiguration* entry_;
};

// Reads from the read position of a stream. Every read answers false at the end of the
// valid bytes (a string must end with its NUL inside them); a failed read leaves the
// position unchanged.
class ConfigReader {
 public:
  // A stream of its own holding a copy of `bytes`.
  explicit ConfigReader(std::string_view bytes);
  // Reads from `entry`, which must outlive the reader.
  explicit ConfigReader(SavedConfiguration& entry) : entry_(&entry) {}
  ConfigReader(const ConfigReader&) = delete;
  ConfigReader& operator=(const ConfigReader&) = delete;

  [[nodiscard]] bool ReadInt(int32_t* value);
  // Reads a string; a longer one is cut to `max_bytes` bytes (never inside a UTF-8
  // sequence), the rest of it skipped.
  [[nodiscard]] bool ReadString(std::string* text, size_t max_bytes = SIZE_MAX);

  // Reads a count of stored elements of at least `min_bytes` each; false for a negative
  // count or one that the rest of the stream cannot hold.
  [[nodiscard]] bool ReadCount(size_t min_bytes, size_t* count);

  size_t position() const { return entry_->position(); }
  size_t remaining() const;

 private:
  SavedConfiguration own_;
  SavedConfiguration* entry_;
  bool copy_failed_ = false;  // the copy of the bytes could not be had: every read fails
};

}  // namespace dv
