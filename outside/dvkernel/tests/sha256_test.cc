// SHA-256, HMAC-SHA256 and PBKDF2-HMAC-SHA256 against published test vectors
// (FIPS 180-4 examples, RFC 4231, RFC 7914 section 11).
#include <gtest/gtest.h>

#include <string>

#include "sha256.h"

namespace dv::kernel {
namespace {

std::string Hex(const uint8_t* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

std::string Hex(const Sha256Digest& digest) {
  return Hex(digest.data(), digest.size());
}

TEST(Sha256, PublishedVectors) {
  struct Case {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(Sha256::Of(c.message.data(), c.message.size())), c.digest)
        << "message of " << c.message.size() << " bytes";
  }
}

TEST(Sha256, PiecewiseUpdatesGiveTheSameDigest) {
  std::string message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  Sha256 hash;
  for (char c : message) hash.Update(&c, 1);
  EXPECT_EQ(Hex(hash.Final()), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(HmacSha256, Rfc4231) {
  std::string key1(20, '\x0b');
  std::string data1 = "Hi There";
  EXPECT_EQ(Hex(HmacSha256(key1.data(), key1.size()).Compute(data1.data(), data1.size())),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  std::string key2 = "Jefe";
  std::string data2 = "what do ya want for nothing?";
  EXPECT_EQ(Hex(HmacSha256(key2.data(), key2.size()).Compute(data2.data(), data2.size())),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than the block is hashed first.
  std::string key6(131, '\xaa');
  std::string data6 = "Test Using Larger Than Block-Size Key - Hash Key First";
  EXPECT_EQ(Hex(HmacSha256(key6.data(), key6.size()).Compute(data6.data(), data6.size())),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Pbkdf2HmacSha256, Rfc7914) {
  uint8_t out[64];
  const uint8_t salt1[] = {'s', 'a', 'l', 't'};
  Pbkdf2HmacSha256("passwd", salt1, sizeof(salt1), 1, out, sizeof(out));
  EXPECT_EQ(Hex(out, sizeof(out)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  const uint8_t salt2[] = {'N', 'a', 'C', 'l'};
  Pbkdf2HmacSha256("Password", salt2, sizeof(salt2), 80000, out, sizeof(out));
  EXPECT_EQ(Hex(out, sizeof(out)),
            "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
  uint8_t short_out[32];
  Pbkdf2HmacSha256("password", salt1, sizeof(salt1), 4096, short_out, sizeof(short_out));
  EXPECT_EQ(Hex(short_out, sizeof(short_out)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

}  // namespace
}  // namespace dv::kernel
