// The wizards' typed reads and writes on a parameter stream.
#include "wizards/data_entry/config_stream.h"

#include <cstring>

#include "common/letters.h"

namespace dv {

void ConfigWriter::WriteInt(int32_t value) { entry_->WriteInt(value); }

void ConfigWriter::WriteString(std::string_view text) {
  std::string whole(text.substr(0, text.find('\0')));
  entry_->WriteString(whole.c_str());
}

std::string ConfigWriter::bytes() const {
  if (entry_->data() == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(entry_->data()), entry_->length());
}

ConfigReader::ConfigReader(std::string_view bytes) : entry_(&own_) {
  copy_failed_ =
      !own_.SetData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

size_t ConfigReader::remaining() const {
  if (copy_failed_ || entry_->data() == nullptr) return 0;
  return entry_->length() - entry_->position();
}

bool ConfigReader::ReadInt(int32_t* value) {
  if (remaining() < 4) return false;
  return entry_->ReadInt(value);
}

bool ConfigReader::ReadCount(size_t min_bytes, size_t* count) {
  if (remaining() < 4) return false;
  const uint8_t* at = entry_->data() + entry_->position();
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  auto value = static_cast<int32_t>(bits);
  if (value < 0 ||
      static_cast<size_t>(value) > (remaining() - 4) / (min_bytes == 0 ? 1 : min_bytes)) {
    return false;
  }
  int32_t read = 0;
  if (!entry_->ReadInt(&read)) return false;
  *count = static_cast<size_t>(read);
  return true;
}

bool ConfigReader::ReadString(std::string* text, size_t max_bytes) {
  size_t left = remaining();
  if (left == 0) return false;
  const char* at = reinterpret_cast<const char*>(entry_->data() + entry_->position());
  const void* nul = std::memchr(at, 0, left);
  if (nul == nullptr) return false;
  std::string_view whole(at, static_cast<size_t>(static_cast<const char*>(nul) - at));
  *text = std::string(whole.substr(0, CutUtf8(whole, max_bytes)));
  // Skips the stored string without copying it again.
  char skip[1];
  return entry_->ReadStringInto(skip, 1);
}

}  // namespace dv
