// The host's login loop against a scratch server with a user: refusals shown with the
// kernel's message and asked again with the name kept, an answer without a name refused
// without a login, a cancel ending it, and the session usable once logged in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_login.h"
#include "host_session.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace dvhost {
namespace {

struct Answer {
  std::string user;
  std::string password;
};

class HostLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(scratch_.Create("hl", "dvhost." + dv::scratch::CurrentTestFolderName()), "");
    HostSession owner;
    ASSERT_TRUE(owner.Open(scratch_.server(), "", ""));
    ASSERT_EQ(UserCreate(owner.connection(), "Jana", "", "", "", "", "tajné", nullptr), 0);
    DvNumber application = DV_NO_NUMBER;
    ASSERT_EQ(ObjectCreate(owner.connection(), "Obchod", 7, &application), 0);
  }
  void TearDown() override { scratch_.Remove(); }
  dv::scratch::ScratchServer scratch_;
};

TEST_F(HostLoginTest, AsksAgainUntilTheKernelTakesTheLoginOrTheUserGivesUp) {
  const struct {
    const char* name;
    std::vector<Answer> answers;  // past the end: cancel
    bool logged_in;
    std::vector<std::string> proposals;  // the user name each question starts with
    size_t refusals;
  } kCases[] = {
      {"at once", {{"Jana", "tajné"}}, true, {""}, 0},
      {"wrong password", {{"Jana", "jiné"}, {"Jana", "tajné"}}, true, {"", "Jana"}, 1},
      {"unknown user", {{"Petr", "x"}}, false, {"", "Petr"}, 1},
      {"no name", {{"", ""}, {"Jana", "tajné"}}, true, {"", ""}, 1},
      {"cancel", {}, false, {""}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    HostSession session;
    ASSERT_TRUE(session.Connect(scratch_.server()));
    size_t next = 0;
    std::vector<std::string> proposals;
    std::vector<std::string> shown;
    bool logged_in = LoginAsking(
        session,
        [&](std::string* user, std::string* password) {
          proposals.push_back(*user);
          EXPECT_TRUE(password->empty());
          if (next >= c.answers.size()) return false;
          *user = c.answers[next].user;
          *password = c.answers[next].password;
          ++next;
          return true;
        },
        [&](const std::string& text) { shown.push_back(text); });
    EXPECT_EQ(logged_in, c.logged_in);
    EXPECT_EQ(proposals, c.proposals);
    ASSERT_EQ(shown.size(), c.refusals);
    for (const std::string& text : shown) {
      bool known = text == kUserMissing || text.rfind(kLoginFailed, 0) == 0;
      EXPECT_TRUE(known) << text;
      // The kernel's own message follows the host's words.
      if (text != kUserMissing) {
        EXPECT_GT(text.size(), std::string(kLoginFailed).size());
      }
    }
    if (c.logged_in) {
      EXPECT_TRUE(session.Select("Obchod"));
    }
  }
}

}  // namespace
}  // namespace dvhost
