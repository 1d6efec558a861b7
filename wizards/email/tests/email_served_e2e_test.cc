// The e-mail registration as visitors use it: the table and the WWW object that the wizard
// makes, served by the dvcgi program, with good and bad addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
#include "e2e_fixture.h"
#include "wizards/email/email_generation.h"
#include "wizards/email/email_wizard.h"
#include "wizards/framework/final_pages.h"
#include "wizards/framework/webserver_list.h"
#include "wizards/testing/owner_connection.h"

namespace dv::e2e {
namespace {

using Lines = std::vector<std::string>;

class EmailServedTest : public DvcgiTest {
 protected:
  void SetUp() override {
    DvcgiTest::SetUp();
    MakeServer();
    WriteConfig("debug", 0);
    Admin({"role", "create", server(), "shop", "Web_user"});
    Admin({"role", "add", server(), "shop", "Web_user", "__web"});
    // The wizard generates through the record execution, which stores the WWW object and
    // gives the web user its rights on it.
    WebserverRecord* apache = new WebserverRecord;
    ASSERT_GE(webservers_.Add(apache), 0);
    apache->SetName("apache");
    ASSERT_TRUE(apache->SetAlias("/cgi-bin"));
    apache->client_kind = kClientCgiUnix;
    webservers_.SetSelected(apache);
    owner_.Open(server(), "shop");
    EmailWizard wizard(nullptr, owner_.handle(), &webservers_);
    wizard.answers().table = "Registrace";
    wizard.answers().new_table = true;
    wizard.answers().success_url = "http://localhost/dekujeme.html?a=1&b=2";
    ASSERT_TRUE(wizard.BuildSummary(nullptr));
    ASSERT_STREQ(wizard.generated().At(0)->name, "email1");
    ASSERT_TRUE(RunGenerationSteps(nullptr, wizard));
    html_code_ = wizard.html_code().text();
    owner_.Close();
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
  WebserverList webservers_;
  std::string html_code_;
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
      html_code_.find("ACTION=\"/cgi-bin/" + std::string(ClientProgramName(kClientCgiUnix)) +
                      "/`" + server() + "`/`shop`/`email1`.htd\""),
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
