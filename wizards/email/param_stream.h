// ParamStream: the parameter stream a wizard writes its answers to and reads them back
// from: an int is 4 bytes little-endian, a string its bytes and one NUL (a null or empty
// string a single 0 byte, both read back as null). A failed read sets the error flag, and
// every later read fails, so that a short or damaged stream fails the whole load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

class ParamStream {
 public:
  ParamStream() = default;
  // A stream that reads `bytes` from their start.
  explicit ParamStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  void WriteInt(int32_t value);
  // Null and "" both write one 0 byte.
  void WriteString(std::optional<std::string_view> text);

  bool ReadInt(int32_t* value);
  // The next string; null for a stored 0 byte and after a failed read (which sets the flag).
  std::optional<std::string> ReadString();
  // The next string cut to `max_bytes` (never inside a UTF-8 sequence) into `out`; the
  // position moves behind the whole stored string. False (and the flag set) at the end.
  bool ReadStringInto(size_t max_bytes, std::string* out);

  // Position 0, the error flag cleared.
  void Rewind();
  bool failed() const { return failed_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // The kind and the layout version of the wizard that wrote the stream (-1 while unset).
  int32_t wizard_type = -1;
  int32_t stream_version = 0;

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace dv
