// The wizards' byte stream.
#include "wizards/data_entry/config_stream.h"

#include "common/letters.h"

namespace dv {

// Packs integers and strings into a growing byte string and takes them apart again. The stream
// carries no tags, so a reader must ask for the items in the order in which they were written.
void ConfigWriter::WriteInt(int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void ConfigWriter::WriteString(std::string_view text) {
  size_t end = text.find('\0');
  bytes_.append(text.substr(0, end));
  bytes_.push_back('\0');
}

bool ConfigReader::ReadInt(int32_t* value) {
  if (remaining() < 4) return false;
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[position_ + i])) << (8 * i);
  }
  position_ += 4;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool ConfigReader::ReadCount(size_t min_bytes, size_t* count) {
  size_t start = position_;
  int32_t value = 0;
  if (!ReadInt(&value)) return false;
  // Dividing the remaining bytes, not multiplying the count, avoids overflow: with 10 bytes left
  // and min_bytes 4, a count of 2 passes and 3 fails.
  if (value < 0 || static_cast<size_t>(value) > remaining() / (min_bytes == 0 ? 1 : min_bytes)) {
    position_ = start;
    return false;
  }
  *count = static_cast<size_t>(value);
  return true;
}

bool ConfigReader::ReadString(std::string* text, size_t max_bytes) {
  size_t end = bytes_.find('\0', position_);
  if (end == std::string_view::npos) return false;
  std::string_view whole = bytes_.substr(position_, end - position_);
  *text = std::string(whole.substr(0, CutUtf8(whole, max_bytes)));
  // Moves past the whole stored string even when it was cut, so the next read starts at the next
  // item.
  position_ = end + 1;
  return true;
}

}  // namespace dv
