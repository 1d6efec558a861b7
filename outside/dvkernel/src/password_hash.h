// Password hashes of the server's users: salted PBKDF2-HMAC-SHA256 in one text column.
// The form is "pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>"; no password is kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dv::kernel {

// A new hash of `password` with a fresh random salt; empty when the random source fails.
std::string PasswordHashMake(std::string_view password, uint32_t iterations);

// The same, with a given salt (for tests against published vectors).
std::string PasswordHashMakeWithSalt(std::string_view password, std::string_view salt,
                                     uint32_t iterations);

// True when `password` matches `stored`; a malformed stored text never matches. The
// comparison of the hashes takes the same time wherever they differ.
bool PasswordHashVerify(std::string_view password, std::string_view stored);

}  // namespace dv::kernel
