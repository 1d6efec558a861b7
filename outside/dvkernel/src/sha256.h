// SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104), written for the kernel's password
// hashes. Plain and portable: no tables beyond the round constants.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dv::kernel {

using Sha256Digest = std::array<uint8_t, 32>;

// Incremental SHA-256: Update any number of times, then Final once.
class Sha256 {
 public:
  Sha256();
  void Update(const void* data, size_t size);
  Sha256Digest Final();

  static Sha256Digest Of(const void* data, size_t size);

 private:
  friend class HmacSha256;
  void Compress(const uint8_t* block);

  uint32_t state_[8];
  uint8_t buffer_[64];
  size_t buffered_ = 0;
  uint64_t total_bytes_ = 0;
};

// HMAC-SHA256 with a key fixed at construction; Compute may be called many times (the
// inner and outer pads are hashed once).
class HmacSha256 {
 public:
  HmacSha256(const void* key, size_t key_size);
  Sha256Digest Compute(const void* data, size_t size) const;

 private:
  Sha256 inner_;
  Sha256 outer_;
};

// PBKDF2 (RFC 8018) with HMAC-SHA256: `out_size` bytes derived from the password and salt.
void Pbkdf2HmacSha256(std::string_view password, const uint8_t* salt, size_t salt_size,
                      uint32_t iterations, uint8_t* out, size_t out_size);

}  // namespace dv::kernel
