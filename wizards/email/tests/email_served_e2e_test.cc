// The e-mail registration as visitors use it: the table and the WWW object that the wizard
// makes, served by the dvcgi program, with good and bad addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
#include "e2e_fixture.h"
#include "wizards/email/email_generation.h"
#include "wizards/testing/owner_connection.h"

namespace dv::e2e {
namespace {

using Lines = std::vector<std::string>;

class NoPrompts : public EmailPrompts {
 public:
  void Error(const std::string& text) override { ADD_FAILURE() << text; }
  bool AskYesNo(const std::string& text) override {
    ADD_FAILURE() << text;
    return false;
  }
};

class EmailServedTest : public DvcgiTest {
 protected:
  void SetUp() override {
    DvcgiTest::SetUp();
    MakeServer();
    WriteConfig("debug", 0);
    Admin({"role", "create", server(), "shop", "Web_user"});
    Admin({"role", "add", server(), "shop", "Web_user", "__web"});
    owner_.Open(server(), "shop");
    EmailAnswers answers;
    answers.table = "Registrace";
    answers.new_table = true;
    answers.success_url = "http://localhost/dekujeme.html?a=1&b=2";
    NoPrompts prompts;
    ASSERT_TRUE(GenerateEmail(owner_.handle(), &answers, "email1",
                              "/cgi-bin/dvcgi/" + server() + "/shop", &prompts, &generated_));
    owner_.Close();
    PutObject("email1", generated_.template_text, "template");
    Admin({"grant", server(), "shop", "Web_user", "email1", "read"});
  }
  void TearDown() override {
    owner_.Close();
    DvcgiTest::TearDown();
  }
  // Every registration as "e-mail|IP address|1 when a time is stored".
  Lines Registrations() {
    owner_.Open(server(), "shop");
    Lines rows = owner_.Rows(
        "SELECT `e-mail`, `IP address`, CAST(datetime IS NOT NULL AS STRING) FROM Registrace", 3,
        "|");
    owner_.Close();
    return rows;
  }
  Response Register(const std::string& encoded_email, const std::string& address = "127.0.0.1") {
    Request request;
    request.method = "POST";
    request.path_info = "/" + server() + "/shop/email1.htd";
    request.body = "email=" + encoded_email;
    request.content_type = "application/x-www-form-urlencoded";
    request.remote_addr = address;
    return Run(request);
  }

  dvtest::OwnerConnection owner_;
  EmailGenerated generated_;
};

TEST_F(EmailServedTest, RegistrationStoresAddressIpAndTimeAndSendsOnToTheSuccessPage) {
  Response page = Register("ana%40example.cz");
  ASSERT_EQ(page.StatusLine(), "Status: 200 OK") << page.body;
  EXPECT_NE(page.body.find("CONTENT=\"0; URL=http://localhost/dekujeme.html?a=1&amp;b=2\""),
            std::string::npos)
      << page.body;
  EXPECT_NE(page.body.find("charset=utf-8"), std::string::npos);
  const std::string v6 = "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255";
  ASSERT_EQ(Register("bob%40example.cz", v6).StatusLine(), "Status: 200 OK");
  EXPECT_EQ(Registrations(), (Lines{"ana@example.cz|127.0.0.1|1", "bob@example.cz|" + v6 + "|1"}));
  // The form posts to the object by its name.
  EXPECT_NE(
      generated_.html_code.find("ACTION=\"/cgi-bin/dvcgi/" + server() + "/shop/`email1`.htd\""),
      std::string::npos);
}

TEST_F(EmailServedTest, BadAddressesStoreAtMostTheirOwnRowAsData) {
  ASSERT_EQ(Register("ana%40example.cz").StatusLine(), "Status: 200 OK");
  struct Case {
    const char* what;
    std::string encoded;
    bool stores;
    std::string stored;
  };
  const Case cases[] = {
      {"empty", "", true, ""},
      {"over-long", std::string(300, 'a') + "%40x.cz", false, ""},
      {"quoted", "a%22b'c%40x.cz", true, "a\"b'c@x.cz"},
      {"SQL", "x%22)%3B%20DELETE%20FROM%20Registrace%3B%20--", true,
       "x\"); DELETE FROM Registrace; --"},
      {"a citation", "%25email%25%3C%25x%25%3E", true, "%email%<%x%>"},
  };
  Lines expected = Registrations();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Register(c.encoded);
    if (c.stores) expected.push_back(c.stored + "|127.0.0.1|1");
    EXPECT_EQ(Registrations(), expected);
  }
}

}  // namespace
}  // namespace dv::e2e
