// Masking of secrets for the log: password-like names, cookies, form text and Cookie
// headers.
#include "cgi/diag/secret_mask.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace dv {
namespace {

TEST(SecretMask, SecretVariableNames) {
  struct Case {
    const char* name;
    bool secret;
  };
  const Case cases[] = {
      {"password", true},
      {"PASSWORD", true},
      {"user_pass", true},
      {"pwd", true},
      {"NewPwd2", true},
      {"heslo", true},
      {"stare_Heslo", true},
      {"HTTP_COOKIE", true},
      {"HTTP_COOKIE_session", true},
      {"http_cookie_x", true},
      {"user", false},
      {"passage", true},
      {"pas", false},
      {"ppass", true},
      {"paspwd", true},
      {"\xc5\xa0" "patn\xc3\xa9" "HESLO", true},
      {"\xc4\x8c" "ESKE_HESL", false},
      {"x_PwD", true},
      {"HTTP_USER_AGENT", false},
      {"", false},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSecretVariable(c.name), c.secret) << (c.name ? c.name : "(null)");
  }
  EXPECT_STREQ(LoggedValue("heslo", "tajne"), kMaskedValue);
  EXPECT_STREQ(LoggedValue("jmeno", "Jan"), "Jan");
}

TEST(SecretMask, FormText) {
  struct Case {
    const char* text;
    const char* masked;
  };
  const Case cases[] = {
      {"user=jan&password=tajne&x=1", "user=jan&password=*****&x=1"},
      {"pa%73s=secret", "pa%73s=*****"},
      {"old+pwd=a&new+pwd=b", "old+pwd=*****&new+pwd=*****"},
      {"heslo=", "heslo=*****"},
      {"password", "password"},
      {"a=1&&b=2", "a=1&&b=2"},
      {"", ""},
      {"user=jan&pass=x%26y", "user=jan&pass=*****"},
  };
  for (const Case& c : cases) {
    char* masked = MaskFormText(c.text);
    ASSERT_NE(masked, nullptr);
    EXPECT_STREQ(masked, c.masked) << c.text;
    std::free(masked);
  }
  EXPECT_EQ(MaskFormText(nullptr), nullptr);
}

TEST(SecretMask, CookieText) {
  char* masked = MaskCookieText("session=abc123; theme=dark");
  ASSERT_NE(masked, nullptr);
  EXPECT_STREQ(masked, "session=*****; theme=*****");
  std::free(masked);
}

}  // namespace
}  // namespace dv
