// The client configuration: dvcgi.ini with and without a Directory, the levels, the
// write-back, the default log directory, the rules, and the "_wparams" record.
#include "cgi/diag/client_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "platform/profile_file.h"
#include "platform/registry.h"
#include "test_support.h"

namespace dv {
namespace {

class ClientConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::ScratchDir();
    test::SetDorvaneRoot(dir_);
    ini_ = test::JoinTestPath(dir_, "dvcgi.ini");
    logs_ = test::JoinTestPath(dir_, "logs");
    std::filesystem::create_directory(logs_);
    error_.SetKernel(&kernel_);
  }

  void TearDown() override {
    config_.reset();
    delete log_;
  }

  // Reads `ini_text` as dvcgi.ini: the result of Read.
  // The configuration is the default one, dvcgi.ini in DORVANE_ROOT, unless `file` is given.
  int ReadConfig(const std::string& ini_text, const std::string& file = std::string()) {
    if (!ini_text.empty()) test::WriteTestFile(ini_, ini_text);
    config_ = std::make_unique<ClientConfig>(file);
    config_->SetErrorRecord(&error_);
    return config_->Read(&log_);
  }

  std::string LogText() const {
    std::string text;
    for (int i = 0; log_ != nullptr && i < log_->LineCount(); ++i) text += log_->LineAt(i);
    return text;
  }

  std::string Logging() const { return "[Logging]\nDirectory=" + logs_ + "\n"; }

  std::string dir_;
  std::string ini_;
  std::string logs_;
  test::FakeKernel kernel_;
  ErrorRecord error_;
  std::unique_ptr<ClientConfig> config_;
  RequestLog* log_ = nullptr;
};

TEST_F(ClientConfigTest, TheFileNamesDirectoryLevelDeleteLogAndPerformance) {
  ASSERT_EQ(ReadConfig(Logging() +
                       "Level=paranoia\nDeleteLog=1\n[Performance]\nPermanentClientsPerServer=3\n"
                       "TempFileMinDataSize=4096\nPermanentConnectionRefreshTime=60\n"),
            1);
  EXPECT_STREQ(config_->log_directory(), logs_.c_str());
  EXPECT_EQ(config_->level(), kLogParanoia);
  EXPECT_EQ(config_->delete_log(), 1);
  EXPECT_EQ(config_->permanent_clients_per_server(), 3);
  EXPECT_EQ(config_->temp_file_min_data_size(), 4096);
  EXPECT_EQ(config_->permanent_connection_refresh_time(), 60);
  EXPECT_FALSE(config_->write_back());
  ASSERT_NE(log_, nullptr);
  EXPECT_EQ(log_->level(), kLogParanoia);
  EXPECT_STREQ(log_->directory(), logs_.c_str());
  EXPECT_EQ(error_.log(), log_);
}

TEST_F(ClientConfigTest, TheAllowedDirectoriesOfSendDiskFileAreReadWholeAndNoneByDefault) {
  ASSERT_EQ(ReadConfig(Logging() + "Level=normal\n"), 1);
  EXPECT_EQ(config_->allowed_directories(), "");
  config_.reset();
  delete log_;
  log_ = nullptr;
  const std::string many = "/srv/www;" + std::string(600, 'd');
  ASSERT_EQ(ReadConfig(Logging() + "Level=normal\n[Files]\nAllowedDirectories=" + many + "\n"), 1);
  EXPECT_EQ(config_->allowed_directories(), many);
}

TEST_F(ClientConfigTest, LevelNamesInAnyCase) {
  struct Case {
    const char* text;
    int level;
  };
  const Case cases[] = {{"none", 0},  {"Normal", 1},   {"DEBUG", 2},
                        {"debug", 2}, {"PaRaNoIa", 3}, {"\"normal\"", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TearDown();
    log_ = nullptr;
    EXPECT_EQ(ReadConfig(Logging() + "Level=" + c.text + "\n"), 1);
    EXPECT_EQ(config_->level(), c.level);
  }
}

TEST_F(ClientConfigTest, AnInvalidOrMissingLevelIsDebugWithError39) {
  struct Case {
    const char* line;
    const char* value;
  };
  const Case cases[] = {{"Level=verbose\nDeleteLog=1\n", "verbose"}, {"DeleteLog=1\n", "!*none*!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TearDown();
    log_ = nullptr;
    error_.Clear();
    EXPECT_EQ(ReadConfig(Logging() + c.line), 0);
    EXPECT_EQ(config_->level(), kLogDebug);
    EXPECT_EQ(config_->delete_log(), 0);
    EXPECT_EQ(error_.code(), 39);
    EXPECT_EQ(LogText(), std::string("ERROR: invalid value '") + c.value +
                             "' in parameter Level in section Logging\n");
  }
}

TEST_F(ClientConfigTest, WithoutDirectoryTheDefaultsAreWrittenBack) {
  ASSERT_EQ(ReadConfig("[Logging]\nLevel=paranoia\n"), 1);
  EXPECT_EQ(config_->level(), kLogNormal);
  EXPECT_EQ(config_->delete_log(), 0);
  EXPECT_TRUE(config_->write_back());
  std::string expected = test::JoinTestPath(dir_, "wwwlog");
  ASSERT_NE(config_->log_directory(), nullptr);
  EXPECT_EQ(std::string(config_->log_directory()), expected);
  EXPECT_TRUE(test::TestPathExists(expected));
#if !defined(_WIN32)
  EXPECT_EQ(std::filesystem::status(expected).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0750));
#endif
  EXPECT_EQ(config_->WriteSettings(), 1);
  EXPECT_EQ(platform::ProfileReadString(ini_, "Logging", "Directory", "?"), expected);
  EXPECT_EQ(platform::ProfileReadString(ini_, "Logging", "Level", "?"), "normal");
  EXPECT_EQ(platform::ProfileReadString(ini_, "Logging", "DeleteLog", "?"), "0");
}

TEST_F(ClientConfigTest, TheDestructorWritesBackWhenTheFlagIsStillSet) {
  ASSERT_EQ(ReadConfig(""), 1);
  EXPECT_TRUE(config_->write_back());
  config_.reset();
  EXPECT_EQ(platform::ProfileReadString(ini_, "Logging", "Level", "?"), "normal");
  // Read again: the directory is now configured and nothing is written back.
  delete log_;
  log_ = nullptr;
  ASSERT_EQ(ReadConfig(""), 1);
  EXPECT_FALSE(config_->write_back());
  EXPECT_EQ(config_->level(), kLogNormal);
}

TEST_F(ClientConfigTest, NoDirectoryIsNeverWrittenAsAnEmptyOne) {
  // DORVANE_ROOT is a plain file, so no default directory can be made there.
  std::string blocked = test::JoinTestPath(dir_, "blocked");
  test::WriteTestFile(blocked, "x");
  test::SetDorvaneRoot(blocked);
  ASSERT_EQ(ReadConfig("[Other]\nkey=1\n", ini_), 1);
  EXPECT_EQ(config_->log_directory(), nullptr);
  EXPECT_EQ(log_->level(), kLogNone);
  EXPECT_EQ(config_->WriteSettings(), 0);
  config_.reset();
  EXPECT_EQ(test::ReadTestFile(ini_), "[Other]\nkey=1\n");
  EXPECT_EQ(error_.code(), 38);
}

TEST_F(ClientConfigTest, AnInstallationDirectoryComesFirst) {
#if defined(_WIN32)
  // The real registry is shared by the tests that run at the same time; another test
  // would find this installation instead of its own default directory.
  GTEST_SKIP() << "needs a registry of its own";
#endif
  std::string installation = test::JoinTestPath(dir_, "install");
  std::filesystem::create_directory(installation);
  std::string key_name = installation;
  for (char& c : key_name) {
    if (c == '/' || c == '\\') c = '*';
  }
  const char kInstallations[] = "SOFTWARE\\Kavrinel\\Dorvane\\Installation";
  platform::RegistryKey key;
  ASSERT_TRUE(key.Create(platform::RegistryRoot::kLocalMachine,
                         std::string(kInstallations) + "\\" + key_name));
  key.Close();
  char* found = FindDefaultLogDirectory();
  platform::RegistryKey parent;
  ASSERT_TRUE(parent.Open(platform::RegistryRoot::kLocalMachine, kInstallations, true));
  // Cleanup: a key that is not there is gone already.
  (void)parent.DeleteSubkeyTree(key_name);
  ASSERT_NE(found, nullptr);
  std::string expected = test::JoinTestPath(installation, "wwwlog");
  EXPECT_EQ(std::string(found), expected);
  std::free(found);
}

TEST_F(ClientConfigTest, RulesAreReadInOrderUpToTheFirstMissingPair) {
  ASSERT_EQ(ReadConfig(Logging() + "Level=normal\n[ErrorHTTPCodes]\n"
                                   "Error1=1-10,3-5\nHTTPCode1=404 Not Found\n"
                                   "Error2=1, 2\nHTTPCode2=400\n"
                                   "Error3=all\nHTTPCode3=500 Server Error\n"
                                   "Error4=20\n"
                                   "Error5=21\nHTTPCode5=503\n"),
            1);
  const ErrorHttpCodeRuleArray& rules = config_->rules();
  ASSERT_EQ(rules.Count(), 2);
  EXPECT_EQ(rules.At(0)->http_code(), 404);
  EXPECT_STREQ(rules.At(0)->reason(), "Not Found");
  EXPECT_EQ(rules.At(1)->http_code(), 500);
  EXPECT_TRUE(rules.At(1)->CoversAll());
  // The invalid rule 2 was logged and left out.
  EXPECT_EQ(LogText(), "ERROR: in config file in ErrorHTTPCodes section\n");
}

TEST_F(ClientConfigTest, AnErrorValueWithoutItsHttpCodeEndsTheRules) {
  ASSERT_EQ(ReadConfig(Logging() + "Level=normal\n[ErrorHTTPCodes]\nError1=1\n"
                                   "Error2=2\nHTTPCode2=404\n"),
            1);
  EXPECT_EQ(config_->rules().Count(), 0);
}

TEST_F(ClientConfigTest, WebParamsOverrideLevelAndDeleteLog) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool exists;
    bool read_fails;
    int delete_log;
    int level;
    const char* log;
  };
  const Case cases[] = {
      {{1, 1, 3}, true, false, 1, kLogParanoia, ""},
      {{1, 0, 0}, true, false, 0, kLogNone, ""},
      {{0, 1, 3}, true, false, 0, kLogNormal, ""},   // the use flag is clear
      {{1, 1}, true, false, 0, kLogNormal, ""},      // too short to carry settings
      {{1, 1, 3}, false, false, 0, kLogNormal, ""},  // no "_wparams" object
      {{1, 1, 3}, true, true, 0, kLogNormal, ""},    // the read fails
      {{1, 0, 7},
       true,
       false,
       0,
       kLogNormal,
       "ERROR: invalid value '\?\?\?' in parameter Level in section Logging\n"
       "the parameters setup was read from the database\n"},
  };
  for (const Case& c : cases) {
    TearDown();
    log_ = nullptr;
    error_.Clear();
    ASSERT_EQ(ReadConfig(Logging() + "Level=normal\n"), 1);
    kernel_.web_params = c.bytes;
    kernel_.objects = c.exists ? std::vector<std::string>{"_wparams"} : std::vector<std::string>{};
    kernel_.var_part_fails = c.read_fails;
    config_->ReadWebParams(nullptr);
    EXPECT_EQ(config_->delete_log(), c.delete_log);
    EXPECT_EQ(config_->level(), c.level);
    EXPECT_EQ(LogText(), c.log);
    // A bad level never becomes the request's error.
    EXPECT_EQ(error_.code(), 0);
  }
}

}  // namespace
}  // namespace dv
