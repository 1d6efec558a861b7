// ConfigWriter and ConfigReader: the byte stream in which the wizards keep their answers
// (little-endian 32-bit integers; strings NUL-terminated, an absent string as one 0 byte).
// The wizard framework's configuration stream takes their place when the wizards join it;
// the pieces of this folder use no more than these few operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dv {

class ConfigWriter {
 public:
  void WriteInt(int32_t value);
  // Writes the bytes of `text` and a NUL; a NUL inside the text ends it early.
  void WriteString(std::string_view text);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads from a borrowed block that must outlive the reader. Every read answers false at
// the end of the block (a string must end with its NUL inside the block); a failed read
// leaves the position unchanged.
class ConfigReader {
 public:
  explicit ConfigReader(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] bool ReadInt(int32_t* value);
  // Reads a string; a longer one is cut to `max_bytes` bytes (never inside a UTF-8
  // sequence), the rest of it skipped.
  [[nodiscard]] bool ReadString(std::string* text, size_t max_bytes = SIZE_MAX);

  // Reads a count of stored elements of at least `min_bytes` each; false for a negative
  // count or one that the rest of the block cannot hold.
  [[nodiscard]] bool ReadCount(size_t min_bytes, size_t* count);

  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

}  // namespace dv
