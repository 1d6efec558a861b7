// Making and checking the stored password hashes: PBKDF2-HMAC-SHA256 with a 16-byte salt
// and a 32-byte result, compared in constant time.
#include "password_hash.h"

#include <charconv>
#include <vector>

#include "kernel_limits.h"
#include "random_bytes.h"
#include "sha256.h"

namespace dv::kernel {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";

std::string ToHex(const uint8_t* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool FromHex(std::string_view text, std::vector<uint8_t>* out) {
  if (text.size() % 2 != 0) return false;
  out->clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = HexValue(text[i]);
    int low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out->push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return true;
}

}  // namespace

std::string PasswordHashMakeWithSalt(std::string_view password, std::string_view salt,
                                     uint32_t iterations) {
  uint8_t hash[kHashBytes];
  const auto* salt_bytes = reinterpret_cast<const uint8_t*>(salt.data());
  Pbkdf2HmacSha256(password, salt_bytes, salt.size(), iterations, hash, sizeof(hash));
  std::string out(kScheme);
  out += '$';
  out += std::to_string(iterations);
  out += '$';
  out += ToHex(salt_bytes, salt.size());
  out += '$';
  out += ToHex(hash, sizeof(hash));
  return out;
}

std::string PasswordHashMake(std::string_view password, uint32_t iterations) {
  char salt[kSaltBytes];
  if (!RandomBytes(salt, sizeof(salt))) return std::string();
  return PasswordHashMakeWithSalt(password, std::string_view(salt, sizeof(salt)), iterations);
}

bool PasswordHashVerify(std::string_view password, std::string_view stored) {
  // scheme $ iterations $ salt $ hash
  size_t first = stored.find('$');
  if (first == std::string_view::npos || stored.substr(0, first) != kScheme) return false;
  size_t second = stored.find('$', first + 1);
  if (second == std::string_view::npos) return false;
  size_t third = stored.find('$', second + 1);
  if (third == std::string_view::npos) return false;
  std::string_view count_text = stored.substr(first + 1, second - first - 1);
  uint32_t iterations = 0;
  auto parsed =
      std::from_chars(count_text.data(), count_text.data() + count_text.size(), iterations);
  if (parsed.ec != std::errc() || parsed.ptr != count_text.data() + count_text.size() ||
      iterations < 1 || iterations > kMaxKdfIterations) {
    return false;
  }
  std::vector<uint8_t> salt;
  std::vector<uint8_t> expected;
  if (!FromHex(stored.substr(second + 1, third - second - 1), &salt) ||
      !FromHex(stored.substr(third + 1), &expected) || expected.size() != kHashBytes) {
    return false;
  }
  uint8_t actual[kHashBytes];
  Pbkdf2HmacSha256(password, salt.data(), salt.size(), iterations, actual, sizeof(actual));
  uint8_t difference = 0;
  for (size_t i = 0; i < kHashBytes; ++i) difference |= actual[i] ^ expected[i];
  return difference == 0;
}

}  // namespace dv::kernel
