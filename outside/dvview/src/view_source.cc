// The data source of the served view object and its stream.
#include "view_source.h"

#include <cstring>

#include "platform/utf8_scan.h"

namespace dvview {

namespace {

constexpr char kMagic[4] = {'D', 'V', 'V', 'S'};
constexpr uint8_t kVersion = 1;
// 4 + 3 = 7 bytes: the magic, then version, kind and mode. kSourceStreamMax in the COM object
// counts the same 7 as a literal, so the two change together.
constexpr size_t kHeaderSize = sizeof(kMagic) + 3;

bool IsValidName(const std::string& name) {
  if (name.empty() || name.size() > kSourceNameMax) return false;
  // The bytes are taken as unsigned: as signed char, UTF-8 bytes from 0x80 up would be negative
  // and be refused as control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return platform::IsValidUtf8(name);
}

bool IsKnownKind(int kind) { return kind == 0 || kind == 2 || kind == 3; }

// The length fits its byte because EncodeSource has checked the source first.
void PutName(std::vector<uint8_t>* out, const std::string& name) {
  out->push_back(static_cast<uint8_t>(name.size()));
  out->insert(out->end(), name.begin(), name.end());
}

bool TakeName(const std::vector<uint8_t>& bytes, size_t* at, std::string* name) {
  if (*at >= bytes.size()) return false;
  size_t length = bytes[*at];
  ++*at;
  // The length is compared with what is left, which cannot wrap as *at is at most the size here:
  // with 10 bytes, *at 8 and length 3, 3 > 2 refuses.
  if (length > bytes.size() - *at) return false;
  name->assign(reinterpret_cast<const char*>(bytes.data() + *at), length);
  *at += length;
  return IsValidName(*name);
}

}  // namespace

bool IsValidSource(const ViewSource& source) {
  return IsValidName(source.server) && IsValidName(source.application) &&
         IsValidName(source.object) && IsKnownKind(source.kind) && source.mode >= 0 &&
         source.mode <= 2;
}

std::vector<uint8_t> EncodeSource(const ViewSource& source) {
  std::vector<uint8_t> bytes;
  if (!IsValidSource(source)) return bytes;
  bytes.insert(bytes.end(), kMagic, kMagic + sizeof(kMagic));
  bytes.push_back(kVersion);
  bytes.push_back(static_cast<uint8_t>(source.kind));
  bytes.push_back(static_cast<uint8_t>(source.mode));
  PutName(&bytes, source.server);
  PutName(&bytes, source.application);
  PutName(&bytes, source.object);
  return bytes;
}

bool DecodeSource(const std::vector<uint8_t>& bytes, ViewSource* source) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0 ||
      bytes[4] != kVersion) {
    return false;
  }
  // A local takes the fields, so a refused stream leaves the caller's source untouched.
  ViewSource read;
  read.kind = bytes[5];
  read.mode = bytes[6];
  size_t at = kHeaderSize;
  if (!TakeName(bytes, &at, &read.server) || !TakeName(bytes, &at, &read.application) ||
      !TakeName(bytes, &at, &read.object) || at != bytes.size() || !IsValidSource(read)) {
    return false;
  }
  *source = std::move(read);
  return true;
}

}  // namespace dvview
