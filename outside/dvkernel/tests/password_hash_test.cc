// The stored password hashes: the form of the text, verification, fresh salts, and
// refusal of malformed stored texts.
#include <gtest/gtest.h>

#include "password_hash.h"

namespace dv::kernel {
namespace {

TEST(PasswordHash, KnownSaltGivesThePublishedPbkdf2Result) {
  EXPECT_EQ(PasswordHashMakeWithSalt("password", "salt", 4096),
            "pbkdf2-sha256$4096$73616c74$"
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(PasswordHash, VerifiesOnlyTheRightPasswordAndNeverKeepsIt) {
  std::string stored = PasswordHashMake("tajné heslo", 1000);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("tajné"), std::string::npos);
  EXPECT_TRUE(PasswordHashVerify("tajné heslo", stored));
  EXPECT_FALSE(PasswordHashVerify("tajné heslO", stored));
  EXPECT_FALSE(PasswordHashVerify("", stored));
}

TEST(PasswordHash, EverySaltIsNew) {
  EXPECT_NE(PasswordHashMake("same", 1000), PasswordHashMake("same", 1000));
}

TEST(PasswordHash, MalformedStoredTextsNeverMatch) {
  const char* cases[] = {
      "",
      "plain",
      "pbkdf2-sha256$$73616c74$c5e4",
      "pbkdf2-sha256$0$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a",
      "pbkdf2-sha256$4096$7361zz74$"
      "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a",
      "pbkdf2-sha256$4096$73616c74$c5e478",
      "md5$4096$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a",
  };
  for (const char* stored : cases) EXPECT_FALSE(PasswordHashVerify("password", stored)) << stored;
}

}  // namespace
}  // namespace dv::kernel
