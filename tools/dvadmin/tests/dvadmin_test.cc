// dvadmin on an empty DORVANE_ROOT: a server, an application, "__web", a role, a
// template, a connector and a selector stored and read back byte for byte, their kinds
// listed, web parameters written; bad input gives one clear line and changes nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "admin_commands.h"
#include "common/object_category.h"
#include "dvadmin_fixture.h"
#include "dvkernel.h"
#include "platform/registry.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dvadmin {
namespace {

const std::string kTemplate =
    "<html>\r\n<head><title>Příliš žluťoučký kůň</title></head>\r\n<body>\r\n"
    "<%dvc%>\r\n<%/dvc%>\r\n</body>\r\n</html>\r\n";
const std::string kConnector =
    "; seznam\r\nSQLStatement: q\r\n+ SELECT * FROM t\r\nTemplate: seznam\n";
const std::string kSelector = "[Submit]\r\nSubmitName=tlacitko\r\n[DVClist]\r\nOK=seznam\r\n";

TEST_F(Dvadmin, SetsUpAServerAndReadsObjectsBackByteForByte) {
  Result created = Run({"server", "create", "$S", database_});
  ASSERT_EQ(created.code, 0) << created.err;
  EXPECT_EQ(created.out, "server " + server_ + " created: " + database_ + "\n");
  EXPECT_EQ(Run({"app", "create", "$S", "Web"}).out,
            "application Web created on server " + server_ + "\n");
  Result web = Run({"user", "create", "$S", "__web"});
  ASSERT_EQ(web.code, 0) << web.err;
  EXPECT_EQ(Run({"user", "create", "$S", "editor", "--password-stdin"}, "tajne\n").code, 0);
  EXPECT_EQ(Run({"role", "create", "$S", "Web", "Web_user"}).code, 0);
  EXPECT_EQ(Run({"role", "add", "$S", "Web", "Web_user", "__web"}).code, 0);
  struct Put {
    const char* name;
    const std::string* text;
    const char* kind;
  } puts[] = {{"seznam", &kTemplate, "template"},
              {"dotaz", &kConnector, "connector"},
              {"volba", &kSelector, "selector"}};
  for (const Put& put : puts) {
    std::string file = WriteFile(std::string(put.name) + ".txt", *put.text);
    Result stored = Run({"object", "put", "$S", "Web", put.name, file});
    ASSERT_EQ(stored.code, 0) << stored.err;
    EXPECT_NE(stored.out.find(std::string("stored as ") + put.kind), std::string::npos)
        << stored.out;
  }
  for (const Put& put : puts) {
    Result got = Run({"object", "get", "$S", "Web", put.name});
    ASSERT_EQ(got.code, 0) << got.err;
    EXPECT_EQ(got.out, *put.text);
  }
  Result list = Run({"object", "list", "$S", "Web"});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_EQ(list.out, "dotaz\tconnector\nseznam\ttemplate\nvolba\tselector\n");
  // --kind overrides the classification; a second put replaces the text.
  std::string file = WriteFile("other.txt", "plain text");
  ASSERT_EQ(Run({"object", "put", "$S", "Web", "volba", file, "--kind", "connector"}).code, 0);
  EXPECT_EQ(Run({"object", "get", "$S", "Web", "VOLBA"}).out, "plain text");
  EXPECT_NE(Run({"object", "list", "$S", "Web"}).out.find("volba\tconnector\n"), std::string::npos);
  Result params = Run({"webparams", "$S", "Web", "--level", "3", "--delete-log", "1"});
  ASSERT_EQ(params.code, 0) << params.err;
  EXPECT_EQ(params.out, "web parameters of Web: level 3, delete-log 1\n");
}

TEST_F(Dvadmin, BadInputGivesOneClearLineAndChangesNothing) {
  SetUpServer();
  std::string file = WriteFile("page.txt", kTemplate);
  struct Case {
    Arguments args;
    int code;
    const char* message;
  } cases[] = {
      {{"object", "put", "$S", "Nikde", "x", file}, 1, "no application Nikde"},
      {{"object", "put", "$S", "Web", "0123456789012345678901234567890123", file},
       1,
       "cannot create object"},
      {{"object", "put", "$S", "Web", "bad`name", file}, 1, "cannot create object"},
      {{"object", "put", "$S", "Web", "x", Path("missing.txt")}, 1, "cannot read"},
      {{"object", "put", "$S", "Web", "x", file, "--kind", "page"}, 2, "--kind is"},
      {{"object", "get", "$S", "Web", "x"}, 1, "no object x"},
      {{"server", "create", "../evil", Path("evil.dvdb")}, 1, "server name is not valid"},
      {{"server", "create", "$S", Path("again.dvdb")}, 1, "exists already"},
      {{"app", "create", "nosuch", "A"}, 1, "not registered"},
      {{"app", "create", "$S", "web"}, 1, "already taken"},
      {{"webparams", "$S", "Web", "--level", "4", "--delete-log", "1"}, 2, "webparams takes"},
      {{"user", "create", "$S", "pavel", "--password-stdin"}, 1, "no password"},
      {{"frobnicate"}, 2, "unknown command"},
  };
  for (const Case& c : cases) {
    Result result = Run(c.args);
    EXPECT_EQ(result.code, c.code) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(Run({"object", "list", "$S", "Web"}).out, "");
  std::ifstream evil(Path("evil.dvdb"));
  EXPECT_FALSE(evil.good());
  // A file that is no server database.
  std::string notes = WriteFile("notes.txt", "not a database");
  platform::RegistryKey key;
  ASSERT_TRUE(key.Create(platform::RegistryRoot::kLocalMachine,
                         "SOFTWARE\\Kavrinel\\Dorvane\\Database\\" + server_ + "n"));
  ASSERT_TRUE(key.SetString("Version", "5"));
  ASSERT_TRUE(key.SetString("Path", notes));
  Result refused = Run({"object", "list", server_ + "n", "Web"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("not a Dorvane server database"), std::string::npos) << refused.err;
  std::ifstream still(notes, std::ios::binary);
  std::stringstream contents;
  contents << still.rdbuf();
  EXPECT_EQ(contents.str(), "not a database");
  platform::RegistryKey parent;
  ASSERT_TRUE(parent.Open(platform::RegistryRoot::kLocalMachine,
                          "SOFTWARE\\Kavrinel\\Dorvane\\Database", true));
  EXPECT_TRUE(parent.DeleteSubkeyTree(server_ + "n"));
}

TEST_F(Dvadmin, ALockedObjectIsRefusedAndKept) {
  SetUpServer();
  std::string file = WriteFile("page.txt", kTemplate);
  ASSERT_EQ(Run({"object", "put", "$S", "Web", "seznam", file}).code, 0);
  alignas(8) static unsigned char block[DV_CONNECTION_BLOCK_SIZE];
  ASSERT_EQ(ConnectionInit(block), 0);
  ASSERT_EQ(ServerConnect(block, server_.c_str(), -1), 0);
  ASSERT_EQ(ApplicationSelect(block, "Web", 0), 0);
  DvNumber number;
  ASSERT_EQ(ObjectFind(block, "seznam", kDvCategoryWww, &number), 0);
  ASSERT_EQ(RecordWriteLock(block, 1, number), 0);
  std::string other = WriteFile("other.txt", "changed");
  Result refused = Run({"object", "put", "$S", "Web", "seznam", other});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("is locked"), std::string::npos) << refused.err;
  EXPECT_EQ(Run({"object", "get", "$S", "Web", "seznam"}).out, kTemplate);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(block);
  EXPECT_EQ(Run({"object", "put", "$S", "Web", "seznam", other}).code, 0);
}

TEST_F(Dvadmin, WithoutDorvaneRootNothingRuns) {
#if defined(_WIN32)
  _putenv_s("DORVANE_ROOT", "");
#else
  unsetenv("DORVANE_ROOT");
#endif
  Result result = Run({"server", "create", "$S", database_});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, "dvadmin: DORVANE_ROOT is not set\n");
}

// Sets an environment variable for one test, removing it again at the end.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) { Set(value); }
  ~ScopedVariable() { Set(nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const char* value) {
#if defined(_WIN32)
    _putenv_s(name_, value != nullptr ? value : "");
#else
    if (value != nullptr) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
#endif
  }
  const char* name_;
};

TEST_F(Dvadmin, UnderAWebServerNothingRuns) {
  SetUpServer();
  ScopedVariable gateway("GATEWAY_INTERFACE", "CGI/1.1");
  // What Apache makes of "GET /cgi-bin/dvadmin?app+create+SERVER+pwned", and the rest.
  const Arguments lines[] = {
      {"app", "create", "$S", "pwned"},
      {"sql", "$S", "Web", "CREATE TABLE pwned (a INTEGER)"},
      {"--help"},
      {},
  };
  for (const Arguments& line : lines) {
    Result refused = Run(line);
    EXPECT_EQ(refused.code, kExitRefused);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "dvadmin: GATEWAY_INTERFACE is set: dvadmin does not run under a web server\n");
  }
  alignas(8) unsigned char block[DV_CONNECTION_BLOCK_SIZE] = {};
  ASSERT_EQ(ConnectionInit(block), 0);
  ASSERT_EQ(ServerConnect(block, server_.c_str(), -1), 0);
  DvNumber number = DV_NO_NUMBER;
  EXPECT_NE(ObjectFind(block, "pwned", kDvCategoryApplication, &number), 0);
  EXPECT_EQ(ServerDisconnect(block), 0);
}

TEST_F(Dvadmin, TheUsageNeedsNoRoot) {
#if defined(_WIN32)
  _putenv_s("DORVANE_ROOT", "");
#else
  unsetenv("DORVANE_ROOT");
#endif
  Result help = Run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("usage: dvadmin COMMAND", 0), 0u) << help.out;
  // Every command is named in it.
  for (const char* command :
       {"server create", "app create", "user create", "role create", "role add", "object put",
        "object get", "object list", "program put", "webparams", "sql", "grant"}) {
    EXPECT_NE(help.out.find("\n  " + std::string(command) + " "), std::string::npos) << command;
  }
  Result bare = Run({});
  EXPECT_EQ(bare.code, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(bare.err, help.out);
}

}  // namespace
}  // namespace dvadmin
