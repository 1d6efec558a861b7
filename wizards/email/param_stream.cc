// ParamStream: the byte layout of a wizard's parameter stream.
#include "wizards/email/param_stream.h"

#include <cstring>

#include "common/letters.h"

namespace dv {

void ParamStream::WriteInt(int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void ParamStream::WriteString(std::optional<std::string_view> text) {
  if (text) bytes_.insert(bytes_.end(), text->begin(), text->end());
  bytes_.push_back(0);
}

bool ParamStream::ReadInt(int32_t* value) {
  if (failed_ || bytes_.size() - position_ < 4) {  // the position never passes the end
    failed_ = true;
    return false;
  }
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes_[position_ + i]) << (8 * i);
  position_ += 4;
  *value = static_cast<int32_t>(bits);
  return true;
}

std::optional<std::string> ParamStream::ReadString() {
  std::string text;
  if (!ReadStringInto(bytes_.size(), &text) || text.empty()) return std::nullopt;
  return text;
}

bool ParamStream::ReadStringInto(size_t max_bytes, std::string* out) {
  out->clear();
  if (failed_ || position_ >= bytes_.size()) {
    failed_ = true;
    return false;
  }
  const void* start = bytes_.data() + position_;
  const void* nul = std::memchr(start, 0, bytes_.size() - position_);
  if (nul == nullptr) {  // a string that runs past the data: damaged
    failed_ = true;
    return false;
  }
  std::string_view whole(static_cast<const char*>(start),
                         static_cast<const char*>(nul) - static_cast<const char*>(start));
  out->assign(whole.substr(0, CutUtf8(whole, max_bytes)));
  position_ += whole.size() + 1;
  return true;
}

void ParamStream::Rewind() {
  position_ = 0;
  failed_ = false;
}

}  // namespace dv
