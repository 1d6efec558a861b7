// The connectivity test against the SQLite kernel with a scripted webserver: the test object
// that the request finds, the results and their verdicts, and the webserver list in the
// registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer_test_support.h"
#include "dvkernel.h"
#include "kernel_fixture.h"
#include "test_wizard.h"
#include "platform/registry.h"
#include "wizards/framework/connection_wizard.h"
#include "wizards/framework/connectivity_test.h"
#include "wizards/framework/generated_object.h"
#include "wizards/framework/http_client.h"
#include "wizards/framework/wizard_sheets.h"

namespace dv {
namespace {

// A webserver that runs the test object as dvcgi would: it reads the object named by the
// request and answers with its text, or with a scripted status.
class ScriptedWebserver : public HttpClient {
 public:
  // Installs itself for its own lifetime, so a test gets the scripted answers just by declaring
  // one on the stack. The case loop below ends one instance's scope before the next is built,
  // because the destructor sets the client to null whoever is installed by then.
  explicit ScriptedWebserver(void* connection) : connection_(connection) { SetHttp(this); }
  ~ScriptedWebserver() override { SetHttp(nullptr); }
  bool Get(const std::string& host, int port, const std::string& path, int* status,
           std::string* body) override {
    // Recorded before the reachable check, so a refused connection still counts as one request.
    // Port and path are joined without a separator, so the path must bring its own leading slash:
    // "localhost:80" + "/cgi-bin/".
    requests.push_back(host + ":" + std::to_string(port) + path);
    // Only the first request runs the test object; later ones are the probe of the folder and get
    // folder_status, with the body untouched. The list thus doubles as the server's state: a test
    // that repeats a passed Test() on the same server must clear requests first.
    if (requests.size() > 1) {
      *status = folder_status;
      return true;
    }
    if (!reachable) return false;
    // The object the path names, with the web user's rights on it.
    size_t start = path.rfind("/%60") + 4;
    // The last "/%60" opens the object's quoted name and the next "%60" closes it. In
    // ".../%60App%60/%60_tst1%60.htd" start lands on the underscore, and the cut before the
    // closing quote leaves "_tst1".
    std::string name = path.substr(start, path.find("%60", start) - start);
    DvNumber number = DV_NO_NUMBER;
    found_object = ObjectFind(connection_, name.c_str(), kDvCategoryWww, &number) == 0;
    if (found_object) {
      char* text = DefinitionLoad(connection_, number, kDvCategoryWww);
      if (text != nullptr) {
        // The page is taken from character 46 of the stored definition on, so the definition must
        // be at least that long. The assignment copies the text, which is why the kernel's buffer
        // can be freed right after it.
        served = text + 46;
        KernelFree(text);
      }
      DvNumber user = DV_NO_NUMBER;
      // EXPECT and not ASSERT: Get returns bool, and a fatal assertion compiles only in a function
      // returning void.
      EXPECT_EQ(ObjectFind(connection_, kWebUserName, kDvCategoryUser, &user), 0);
      // Sized before the call, since the record is written straight into this buffer.
      rights.assign(DV_RIGHTS_RECORD, 0);
      EXPECT_EQ(PrivilegeAccess(connection_, user, kDvCategoryUser, 1, number, DV_ACCESS_READ,
                                rights.data()),
                0);
    }
    *status = status_code;
    *body = status_code == 200 && serve_object ? served : "<html>jiná stránka</html>";
    return true;
  }

  // The defaults describe a working server: the object's own text comes back with status 200. A
  // test sets just the part that it wants to differ.
  bool reachable = true;
  // False makes the server answer with a foreign page. It matters only together with status 200,
  // as any other status brings the foreign page anyway.
  bool serve_object = true;
  int status_code = 200;
  int folder_status = 403;
  std::vector<std::string> requests;
  bool found_object = false;
  std::string served;
  std::vector<uint8_t> rights;

 private:
  // Borrowed from the fixture, not closed here.
  void* connection_;
};

class PasswordSheets : public WizardSheets {
 public:
  PasswordSheets() { SetSheets(this); }
  ~PasswordSheets() override { SetSheets(nullptr); }
  // An empty answer plays the cancelled dialog: 0 is returned and the caller's password is left as
  // it was.
  int AskWebUserPassword(void* owner, std::string* password) override {
    if (answer.empty()) return 0;
    *password = answer;
    return 1;
  }
  // Changes the selection whether or not the sheet is then accepted. A cancelled run therefore
  // comes back with the list already altered, which is what the last part of the registry test
  // needs.
  void ShowConnectionSheet(void* parent, ConnectionWizardState& state) override {
    shown = true;
    if (select != nullptr) state.webservers->SetSelectedName(select);
    state.finished = accept ? 1 : 0;
  }
  std::string answer = "heslo";
  bool shown = false;
  const char* select = nullptr;
  bool accept = false;
};

class ConnectivityTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    // A complete Linux CGI server, testable as it stands. Tests that want a refusal spoil one of
    // these fields.
    server_record_.SetName("localhost");
    server_record_.os_type = kOsLinux;
    server_record_.client_kind = kClientCgiUnix;
    ASSERT_TRUE(server_record_.SetAlias("/cgi-bin"));
  }
  // status_ receives the answer to the first request and second_ that of the folder probe. Neither
  // is reset here, so second_ is worth checking only after a run that sent two requests.
  int Test() { return TestConnectivity(server_record_, nullptr, connection(), &status_, &second_); }
  // ObjectFind returns 0 when the object exists. Both names are tried, so a leftover is also
  // caught when the run had to take the second one.
  bool AnyTestObject() {
    DvNumber number = DV_NO_NUMBER;
    return ObjectFind(connection(), "_tst1", kDvCategoryWww, &number) == 0 ||
           ObjectFind(connection(), "_tst2", kDvCategoryWww, &number) == 0;
  }
  dvtest::RecordingPresentation presentation_;
  PasswordSheets sheets_;
  WebserverRecord server_record_;
  int status_ = 0;
  int second_ = 0;
};

TEST_F(ConnectivityTest, ThePassedTestFindsItsObjectWithTheWebUsersRights) {
  ScriptedWebserver web(connection());
  EXPECT_EQ(Test(), kTestPassed);
  ASSERT_EQ(web.requests.size(), 1u);
  // %60 is the backquote in percent encoding: server, application and object are quoted names in
  // the path. The fixture sets no port, and 80 is used.
  EXPECT_EQ(web.requests[0], "localhost:80/cgi-bin/dvcgi/%60" + server_ + "%60/%60App%60/%60_tst1%60.htd");
  EXPECT_TRUE(web.found_object);
  EXPECT_EQ(web.served, kTestPageText);
  std::vector<uint8_t> use_and_read(DV_RIGHTS_RECORD, 0x55);
  use_and_read[0] = 1;
  // The whole record is compared, so a right too many fails as surely as one missing.
  EXPECT_EQ(web.rights, use_and_read);
  EXPECT_EQ(status_, 200);
  EXPECT_FALSE(AnyTestObject());

  // With "_tst1" present the test uses "_tst2", and leaves "_tst1" alone.
  PutObject("_tst1", "mine");
  // Without this the next request would be the server's second one and would get folder_status
  // instead of the page.
  web.requests.clear();
  EXPECT_EQ(Test(), kTestPassed);
  EXPECT_NE(web.requests[0].find("%60_tst2%60.htd"), std::string::npos);
  DvNumber number = DV_NO_NUMBER;
  EXPECT_EQ(ObjectFind(connection(), "_tst1", kDvCategoryWww, &number), 0);
  EXPECT_NE(ObjectFind(connection(), "_tst2", kDvCategoryWww, &number), 0);
}

TEST_F(ConnectivityTest, EveryResultLeavesNoTestObject) {
  const struct {
    bool reachable;
    bool serve;
    int status;
    int folder_status;
    int result;
    size_t requests;
  } cases[] = {
      {false, true, 0, 0, kNoHttpConnection, 1},
      {true, false, 404, 404, kNoTestPage, 2},
      {true, false, 500, 403, kNoTestPage, 2},
      {true, false, 200, 403, kTestPageMissing, 2},
  };
  // A row needs its own server, as the number of requests decides the answers. In the row with
  // status 200 the first request brings a foreign page, so a second one goes to the folder and
  // gets 403: the result is kTestPageMissing, status_ keeps 200 and second_ holds 403.
  for (const auto& c : cases) {
    ScriptedWebserver web(connection());
    web.reachable = c.reachable;
    web.serve_object = c.serve;
    web.status_code = c.status;
    web.folder_status = c.folder_status;
    EXPECT_EQ(Test(), c.result) << c.status;
    EXPECT_EQ(web.requests.size(), c.requests);
    // The folder is asked only when the first request was answered without bringing the test page.
    // Its address is the alias with a slash added: "/cgi-bin" becomes "/cgi-bin/".
    if (c.requests == 2) {
      EXPECT_EQ(web.requests[1], "localhost:80/cgi-bin/");
      EXPECT_EQ(second_, c.folder_status);
    }
    EXPECT_EQ(status_, c.status);
    EXPECT_FALSE(AnyTestObject());
  }
  // With mapped extensions: no alias and no client, and the empty path second.
  ScriptedWebserver web(connection());
  web.serve_object = false;
  // The record still has its alias from SetUp; the flag alone must keep the alias and "dvcgi" out
  // of both addresses.
  server_record_.mapped_extensions = 1;
  EXPECT_EQ(Test(), kTestPageMissing);
  EXPECT_EQ(web.requests[0], "localhost:80/%60" + server_ + "%60/%60App%60/%60_tst1%60.htd");
  EXPECT_EQ(web.requests[1], "localhost:80/");
}

TEST_F(ConnectivityTest, UntestableParametersAndAMissingWebUser) {
  ScriptedWebserver web(connection());
  // A spoiled field is put back before the next one is spoiled, so each kNotTestable has a single
  // cause. Kind 6 lies outside the kinds 1 to 5 that the webserver page yields in the table
  // further down.
  server_record_.client_kind = 6;
  EXPECT_EQ(Test(), kNotTestable);
  server_record_.client_kind = kClientCgiUnix;
  ASSERT_TRUE(server_record_.SetAlias(nullptr));
  EXPECT_EQ(Test(), kNotTestable);
  ASSERT_TRUE(server_record_.SetAlias("/cgi-bin"));
  server_record_.SetName("");
  EXPECT_EQ(Test(), kNotTestable);
  // The parameters are judged before anything is sent.
  EXPECT_TRUE(web.requests.empty());
  server_record_.SetName("localhost");

  // No web user, and its password dialog cancelled: no test object.
  sheets_.answer.clear();
  EXPECT_EQ(Test(), kNoTestObject);
  EXPECT_FALSE(AnyTestObject());
  sheets_.answer = "heslo";
  // Passing here also shows that the cancelled run sent nothing: otherwise this request would be
  // the server's second and would get 403.
  EXPECT_EQ(Test(), kTestPassed);
}

TEST_F(ConnectivityTest, VerdictsFollowTheResult) {
  WebserverRecord windows;
  windows.os_type = kOsWindowsNt;
  WebserverRecord netware;
  netware.os_type = kOsNetWare;
  WebserverRecord mapped;
  mapped.os_type = kOsWindowsNt;
  mapped.mapped_extensions = 1;
  // The results are plain numbers, so the rows also pin the numbering. Result 4 needs the most
  // care: status 500 is quoted in the text, mapped extensions get advice of their own, a folder
  // probe of 404 points to the alias, and one of 403 gives advice that depends on the operating
  // system.
  const struct {
    int result, status, second;
    const WebserverRecord* server;
    VerdictButtons buttons;
    const char* begins;
  } cases[] = {
      {0, 200, 0, &windows, VerdictButtons::kFinish, "Toto nastavení je funkční."},
      {2, 0, 0, &windows, VerdictButtons::kBack, "V této aplikaci nelze vytvořit"},
      {3, 0, 0, &windows, VerdictButtons::kBack, "Nastala chyba při komunikaci"},
      {4, 500, 0, &mapped, VerdictButtons::kBack, "Chyba při spouštění Internet klienta u webserveru. [500"},
      {4, 404, 0, &mapped, VerdictButtons::kBack, "Chyba při spouštění Internet klienta u webserveru.\r\nV nastavení"},
      {4, 404, 404, &windows, VerdictButtons::kBack, "Chyba při spouštění Internet klienta u webserveru.\r\nAlias"},
      {4, 404, 403, &netware, VerdictButtons::kBack, "Chyba při spouštění Internet klienta u webserveru.\r\nBuď není LCGI"},
      {4, 404, 403, &server_record_, VerdictButtons::kBack, "Chyba při spouštění Internet klienta u webserveru.\r\nInternet klient není nainstalován u webserveru. Ověřte"},
      {4, 404, 403, &windows, VerdictButtons::kNext, "Chyba při spouštění Internet klienta u webserveru.\r\nInternet klient není nainstalován u webserveru. Stiskněte"},
      {5, 200, 0, &windows, VerdictButtons::kCancelOnly, "Nastala chyba při běhu"},
      {7, 0, 0, &windows, VerdictButtons::kCancelOnly, "Nastala chyba číslo 7."},
  };
  for (const auto& c : cases) {
    Verdict verdict = ChooseVerdict(c.result, c.status, c.second, *c.server);
    EXPECT_EQ(verdict.buttons, c.buttons) << c.begins;
    // rfind from position 0 can match only at the start, so this is a prefix test, and the wording
    // after the prefix may change freely.
    EXPECT_EQ(verdict.text.rfind(c.begins, 0), 0u) << verdict.text;
    EXPECT_EQ(verdict.finished, c.result == 0);
  }
}

TEST_F(ConnectivityTest, TheWebserverPageChecksWhatWasTyped) {
  // The rows go through name, operating system, client and alias in turn. The pair with system 2
  // and client 2 shows when an alias is needed: it may be empty only with mapped extensions on.
  const struct {
    WebserverParams params;
    const char* message;
  } cases[] = {
      {{"", 6, 0, false, "/cgi-bin"}, "Vyberte, nebo zadejte nový název webserveru."},
      {{"a\\b", 6, 0, false, "/cgi-bin"}, "Název webserveru nesmí obsahovat"},
      {{"a\tb", 6, 0, false, "/cgi-bin"}, "Název webserveru nesmí obsahovat"},
      {{"web", 0, 0, false, "/cgi-bin"}, "Vyberte operační systém"},
      {{"web", 6, -1, false, "/cgi-bin"}, "Vyberte Internet klienta"},
      {{"web", 6, 1, false, "/cgi-bin"}, "Vyberte Internet klienta"},  // Linux has one client
      {{"web", 2, 2, false, ""}, "Zadejte alias adresáře se skripty"},
      {{"web", 2, 2, true, ""}, ""},
      {{"web.example.cz", 6, 0, false, "/cgi-bin"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckWebserverParams(c.params).rfind(c.message, 0), 0u) << c.params.name;
    // An empty prefix matches any text, so the check above says nothing about the accepted rows.
    // They need this exact comparison.
    if (c.message[0] == '\0') {
      EXPECT_EQ(CheckWebserverParams(c.params), "");
    }
  }
  // Page 176 copies the client program into the chosen folder.
  EXPECT_EQ(ClientInstallTarget("C:\\Inetpub\\scripts", kClientIsapi),
            "C:\\Inetpub\\scripts\\dvisapi.dll");
  // A folder that already ends in a backslash gets no second one.
  EXPECT_EQ(ClientInstallTarget("C:\\cgi\\", kClientCgiWindows), "C:\\cgi\\dvcgi.exe");

  // index is the position chosen in the client list of that system, kind is what the record
  // stores. The same position can mean different clients: position 0 gives kind 1 for system 1,
  // kind 4 for system 4 and kind 5 for systems 5 and 6.
  const struct {
    int os, index, kind;
  } kinds[] = {{1, 0, 1}, {2, 1, 2}, {3, 2, 3}, {4, 0, 4}, {5, 0, 5}, {6, 0, 5}};
  for (const auto& k : kinds) {
    WebserverRecord record;
    TakeWebserverParams({"w", k.os, k.index, false, "/x"}, record);
    EXPECT_EQ(record.client_kind, k.kind) << k.os;
    EXPECT_STREQ(record.alias, "/x");
  }
}

// One test for everything that touches the list's key, which tests cannot share.
TEST_F(ConnectivityTest, TheListReadsBackFromTheRegistry) {
  // Entries left by another run would make the first Load return a list that is not empty.
  dvtest::RemoveWebserverListKey();
  WebserverList list;
  ASSERT_TRUE(list.Load(nullptr));  // no key: an empty list
  EXPECT_EQ(list.Count(), 0);
  ASSERT_TRUE(list.Save(nullptr));  // and nothing is written
  platform::RegistryKey key;
  EXPECT_FALSE(key.Open(platform::RegistryRoot::kLocalMachine, kWebserverListKey));

  auto* linux_server = new WebserverRecord;
  linux_server->SetName("linux.example.cz");
  linux_server->os_type = kOsLinux;
  linux_server->client_kind = kClientCgiUnix;
  ASSERT_TRUE(linux_server->SetAlias("/cgi-bin"));
  // Add hands the record over: the test keeps the pointer for SetSelected but does not delete it.
  list.Add(linux_server);
  auto* mapped = new WebserverRecord;
  mapped->SetName("Mapovaný");
  mapped->os_type = kOsWindowsNt;
  mapped->client_kind = kClientIsapi;
  mapped->mapped_extensions = 1;
  ASSERT_TRUE(mapped->SetDatabases("db1"));
  list.Add(mapped);
  list.SetSelected(linux_server);
  ASSERT_TRUE(list.Save(nullptr));

  // A second list, so that what is checked can only have come from the registry.
  WebserverList read;
  ASSERT_TRUE(read.Load(nullptr));
  ASSERT_EQ(read.Count(), 2);
  WebserverRecord* selected = read.Selected();
  ASSERT_NE(selected, nullptr);
  EXPECT_STREQ(selected->name, "linux.example.cz");
  EXPECT_EQ(selected->os_type, kOsLinux);
  EXPECT_EQ(selected->client_kind, kClientCgiUnix);
  EXPECT_STREQ(selected->alias, "/cgi-bin");
  // Names are matched without regard to case, accented letters included: "MAPOVANÝ" finds
  // "Mapovaný".
  WebserverRecord* other = read.FindByName("MAPOVANÝ");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->mapped_extensions, 1);
  // An alias that was not set comes back as null, not as an empty string.
  EXPECT_EQ(other->alias, nullptr);
  EXPECT_STREQ(other->databases, "db1");

  // A subkey without "DVIC Type" is reported and left out; the load then fails.
  platform::RegistryKey broken;
  ASSERT_TRUE(broken.Create(platform::RegistryRoot::kLocalMachine,
                            std::string(kWebserverListKey) + "\\neúplný"));
  // The other values are written, so that the missing one alone can be the cause of the failure.
  ASSERT_TRUE(broken.SetDword("Mapped Extensions", 0));
  ASSERT_TRUE(broken.SetString("Databases", ""));
  ASSERT_TRUE(broken.SetDword("OS Type", 6));
  ASSERT_TRUE(broken.SetString("Script Folder Alias", "/x"));
  EXPECT_FALSE(read.Load(nullptr));
  dvtest::RemoveWebserverListKey();  // at once: on Windows other tests' runs read this key too
  // A failed load still leaves the two good servers in the list.
  EXPECT_EQ(read.Count(), 2);
  // The comparison covers the whole test so far, so it also shows that the earlier loads and saves
  // reported nothing.
  EXPECT_EQ(presentation_.messages,
            (std::vector<std::string>{
                "Průvodce - chyba: Nelze přečíst údaje o webserveru neúplný."}));

  // A cancelled connection wizard gives the caller its selection back.
  list.Clear();
  auto* first = new WebserverRecord;
  first->SetName("prvni");
  first->os_type = kOsLinux;
  first->client_kind = kClientCgiUnix;
  ASSERT_TRUE(first->SetAlias("/cgi-bin"));
  list.Add(first);
  list.SetSelected(first);
  ASSERT_TRUE(list.Save(nullptr));
  ASSERT_TRUE(list.Load(nullptr));

  sheets_.select = "jiny";
  // The sheet selects "jiny" and is then cancelled: the run returns 0, and "prvni" must be
  // selected again in the caller's own list.
  EXPECT_EQ(RunConnectionWizard(nullptr, connection(), &list), 0);
  EXPECT_TRUE(sheets_.shown);
  EXPECT_STREQ(list.selected_name(), "prvni");
  sheets_.select = "prvni";
  sheets_.accept = true;
  // The caller may pass no list at all; an accepted run returns 1 all the same.
  EXPECT_EQ(RunConnectionWizard(nullptr, connection(), nullptr), 1);
  dvtest::RemoveWebserverListKey();
}

}  // namespace
}  // namespace dv
