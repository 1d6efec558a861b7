// Users, logins and role memberships against the SQLite store: the web user without a
// password, password logins and their refusals, the 149 path, hashes that never hold the
// password, and memberships read and written.
#include <fstream>
#include <sstream>

#include "conformance_fixture.h"

namespace dvtest {
namespace {

using Users = KernelTest;

TEST_F(Users, TheWebUserLogsInWithoutAPassword) {
  Block web;
  Connect(web);
  EXPECT_EQ(WebUserLogin(web.handle()), 149);
  EXPECT_STREQ(LoginNameGet(web.handle()), "");
  DvNumber number;
  ASSERT_EQ(UserCreate(owner_.handle(), "__web", "", "", "", "", nullptr, &number), 0);
  ASSERT_EQ(WebUserLogin(web.handle()), 0);
  EXPECT_STREQ(LoginNameGet(web.handle()), "__web");
  // Without a password the web user cannot log in by password.
  EXPECT_EQ(UserLogin(web.handle(), "__web", ""), 41);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(web.handle());
}

TEST_F(Users, PasswordLoginsAndTheNoSuchUserPath) {
  ASSERT_EQ(
      UserCreate(owner_.handle(), "Novák", "Jan", "Novák", "Ing.", "123", "heslo123", nullptr), 0);
  Block block;
  Connect(block);
  void* c = block.handle();
  ASSERT_EQ(UserLogin(c, "NOVÁK", "heslo123"), 0);
  EXPECT_STREQ(LoginNameGet(c), "Novák");
  EXPECT_EQ(UserLogin(c, "novák", "Heslo123"), 41);
  EXPECT_STREQ(LoginNameGet(c), "");  // a failed login leaves nobody logged in
  EXPECT_EQ(UserLogin(c, "nikdo", "x"), 149);
  EXPECT_EQ(ErrorNumberGet(c), 149);
  DvNumber number;
  EXPECT_NE(ObjectFind(c, "nikdo", kDvCategoryUser, &number), 0);
  EXPECT_EQ(ErrorDetailGet(c), 149);
  EXPECT_EQ(ObjectFind(c, "novák", kDvCategoryUser, &number), 0);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(c);
}

TEST_F(Users, PasswordsNeverReachTheStoreInTheClear) {
  ASSERT_EQ(UserCreate(owner_.handle(), "tajny", "", "", "", "", "VelmiTajneHeslo42", nullptr), 0);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(owner_.handle());
  std::ifstream file(path_, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(bytes.str().find("VelmiTajneHeslo42"), std::string::npos);
  EXPECT_NE(bytes.str().find("pbkdf2-sha256$1000$"), std::string::npos);
}

TEST_F(Users, CreationRefusesTakenNamesAndNeedsALogin) {
  ASSERT_EQ(UserCreate(owner_.handle(), "Eva", nullptr, nullptr, nullptr, nullptr, "x", nullptr),
            0);
  EXPECT_EQ(UserCreate(owner_.handle(), "EVA", nullptr, nullptr, nullptr, nullptr, "y", nullptr),
            172);
  EXPECT_EQ(UserCreate(owner_.handle(), "", nullptr, nullptr, nullptr, nullptr, "y", nullptr), 36);
  std::string long_text(300, 'x');
  EXPECT_EQ(UserCreate(owner_.handle(), "Petr", long_text.c_str(), nullptr, nullptr, nullptr, "y",
                       nullptr),
            35);
  Block guest;
  Connect(guest);
  EXPECT_EQ(UserCreate(guest.handle(), "Petr", nullptr, nullptr, nullptr, nullptr, "y", nullptr),
            7);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(guest.handle());
}

TEST_F(Users, RoleMembershipsAreReadAndWritten) {
  void* c = owner_.handle();
  DvNumber user;
  DvNumber role;
  ASSERT_EQ(UserCreate(c, "__web", "", "", "", "", nullptr, &user), 0);
  ASSERT_EQ(ObjectCreate(c, "Web_user", kDvCategoryRole, &role), 0);
  uint8_t member = 9;
  ASSERT_EQ(RoleMembershipAccess(c, user, role, DV_ACCESS_READ, &member), 0);
  EXPECT_EQ(member, 0);
  member = 1;
  ASSERT_EQ(RoleMembershipAccess(c, user, role, DV_ACCESS_WRITE, &member), 0);
  ASSERT_EQ(RoleMembershipAccess(c, user, role, DV_ACCESS_WRITE, &member), 0);  // again: no change
  member = 0;
  ASSERT_EQ(RoleMembershipAccess(c, user, role, DV_ACCESS_READ, &member), 0);
  EXPECT_EQ(member, 1);
  member = 0;
  ASSERT_EQ(RoleMembershipAccess(c, user, role, DV_ACCESS_WRITE, &member), 0);
  ASSERT_EQ(RoleMembershipAccess(c, user, role, DV_ACCESS_READ, &member), 0);
  EXPECT_EQ(member, 0);
  DvNumber not_a_role;
  ASSERT_EQ(ObjectCreate(c, "stránka", kDvCategoryWww, &not_a_role), 0);
  EXPECT_EQ(RoleMembershipAccess(c, user, not_a_role, DV_ACCESS_READ, &member), 151);
  EXPECT_EQ(RoleMembershipAccess(c, 999, role, DV_ACCESS_READ, &member), 149);
  EXPECT_EQ(RoleMembershipAccess(c, user, role, 5, &member), 2);
}

}  // namespace
}  // namespace dvtest
