// Tests of the host's session against a scratch server: the owner's login, the refusals of
// an unknown server, a wrong password and an unknown application, and the object list.
#include <gtest/gtest.h>

#include "host_session.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace dvhost {
namespace {

// Both tests open the session with an empty user and password, which logs in as the owner. They
// then work on a scratch server that SetUp creates and TearDown removes.
class HostSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder part comes from the running test, so the two tests do not ask for the same name.
    ASSERT_EQ(scratch_.Create("hs", "dvhost." + dv::scratch::CurrentTestFolderName()), "");
  }
  void TearDown() override { scratch_.Remove(); }
  dv::scratch::ScratchServer scratch_;
};

TEST_F(HostSessionTest, RefusesWhatItCannotOpen) {
  HostSession unknown;
  EXPECT_FALSE(unknown.Open("no-such-server", "", ""));
  EXPECT_EQ(unknown.error(), std::string(kUnknownServer) + "no-such-server");

  HostSession wrong;
  EXPECT_FALSE(wrong.Open(scratch_.server(), "nikdo", "heslo"));
  // rfind with position 0 is a prefix test: the error must begin with kLoginFailed, and whatever
  // text follows is left unchecked.
  EXPECT_EQ(wrong.error().rfind(kLoginFailed, 0), 0u);

  HostSession owner;
  ASSERT_TRUE(owner.Open(scratch_.server(), "", ""));
  EXPECT_FALSE(owner.Select("Chybi"));
  EXPECT_EQ(owner.error(), std::string(kUnknownApplication) + "Chybi");
}

TEST_F(HostSessionTest, ListsTheApplicationsWwwObjects) {
  HostSession session;
  ASSERT_TRUE(session.Open(scratch_.server(), "", ""));
  DvNumber application = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(session.connection(), "App", 7, &application), 0);
  ASSERT_TRUE(session.Select("App"));
  EXPECT_TRUE(session.WwwObjects().empty());
  dv::scratch::StoreObject(session.connection(), "Zeta", kDvCategoryWww, "x", true);
  dv::scratch::StoreObject(session.connection(), "alfa", kDvCategoryWww, "y", true);
  std::vector<WwwObject> objects = session.WwwObjects();
  ASSERT_EQ(objects.size(), 2u);
  // "Zeta" was stored first yet comes second, so the list is not in creation order. A plain byte
  // comparison would also put 'Z' (0x5A) before 'a' (0x61), so the order expected here ignores
  // case.
  EXPECT_EQ(objects[0].name, "alfa");
  EXPECT_EQ(objects[1].name, "Zeta");
  EXPECT_NE(objects[0].number, DV_NO_NUMBER);
}

}  // namespace
}  // namespace dvhost
