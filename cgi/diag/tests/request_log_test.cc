// The request log: the entry's exact format at every level, the lines each level keeps,
// DeleteLog, the log directories, the debug hook, and concurrent writers.
#include "cgi/diag/request_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "cgi/diag/error_record.h"
#include "test_support.h"

namespace dv {
namespace {

const std::string kUnderscores(50, '_');
// The head line of an entry, with its time as a pattern.
const char kHeadPattern[] =
    R"(#-- [ 0-9][0-9]:[0-9]{2}:[0-9]{2}\.[0-9][0-9 ]{2} \(CGI\(Windows\) Client v\. 7\.0\.10\)\n)";

class RequestLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::ScratchDir();
    test::SetDorvaneRoot(dir_);
    logs_ = test::JoinTestPath(dir_, "logs");
    std::error_code ignored;
    std::filesystem::create_directory(logs_, ignored);
  }

  // The text of the one log file of `directory` ("" when there is none).
  std::string LogFileText(const std::string& directory) {
    std::vector<std::string> files = test::ListTestFiles(directory);
    if (files.size() != 1) return "";
    return test::ReadTestFile(test::JoinTestPath(directory, files[0]), true);
  }

  // The entry with its head line replaced by "HEAD\n".
  static std::string WithoutTime(const std::string& text) {
    return std::regex_replace(text, std::regex(kHeadPattern), "HEAD\n");
  }

  std::string dir_;
  std::string logs_;
};

TEST_F(RequestLogTest, TheEntryAtEachLevel) {
  struct Case {
    int level;
    const char* entry;  // null: no file
  };
  const std::string debug_entry =
      "\n" + kUnderscores +
      "\nHEAD\nIP address of the web-browser: 10.1.2.3\ninfo one\nerror "
      "one\n" +
      kUnderscores + "\n\n";
  const Case cases[] = {
      {kLogNone, nullptr},
      {kLogNormal, "HEAD\nIP address of the web-browser: 10.1.2.3\nerror one\n"},
      {kLogDebug, debug_entry.c_str()},
      {kLogParanoia, "HEAD\nIP address of the web-browser: 10.1.2.3\ninfo one\nerror one\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::string directory = test::JoinTestPath(logs_, std::to_string(c.level));
    std::filesystem::create_directory(directory);
    {
      RequestLog log(nullptr, directory.c_str(), 0, c.level);
      log.SetClientAddress("10.1.2.3");
      log.Info("info one\n");
      log.ApplyLevel(c.level, 0);
      log.Error("error one\n");
    }
    std::vector<std::string> files = test::ListTestFiles(directory);
    if (c.entry == nullptr) {
      EXPECT_TRUE(files.empty());
      continue;
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0], std::regex("[0-9]{8}\\.LOG")));
    std::string text = LogFileText(directory);
    EXPECT_EQ(WithoutTime(text), c.entry) << text;
  }
}

TEST_F(RequestLogTest, LevelNormalKeepsExactlyTheErrorLinesInOrder) {
  {
    RequestLog log(nullptr, logs_.c_str(), 0, kLogNormal);
    log.Error("e1\n");
    log.Info("i1\n");
    log.ErrorF("e%d\n", 2);
    log.ApplyLevel(kLogNormal, 0);
    log.Info("i2\n");
    log.InfoF("i%d\n", 3);
    char* adopted = static_cast<char*>(std::malloc(4));
    std::memcpy(adopted, "i4\n", 4);
    log.AddLine(adopted);
    log.Error("e3\n");
  }
  EXPECT_EQ(WithoutTime(LogFileText(logs_)), "HEAD\ne1\ne2\ne3\n");
}

TEST_F(RequestLogTest, ARequestThatNeverAppliedItsLevelWritesEveryLine) {
  {
    RequestLog log(nullptr, logs_.c_str(), 0, kLogNormal);
    log.Info("  the WWW object has'n the extension in the URL\n");
    log.Error("ERROR: can't find the WWW object name from URL\n");
  }
  EXPECT_EQ(WithoutTime(LogFileText(logs_)),
            "HEAD\n  the WWW object has'n the extension in the URL\n"
            "ERROR: can't find the WWW object name from URL\n");
}

TEST_F(RequestLogTest, LevelNoneAppliedWritesNothing) {
  {
    RequestLog log(nullptr, logs_.c_str(), 0, kLogDebug);
    log.Error("e\n");
    log.ApplyLevel(kLogNone, 0);
    log.Error("e\n");
    EXPECT_EQ(log.LineCount(), 0);
  }
  EXPECT_TRUE(test::ListTestFiles(logs_).empty());
}

TEST_F(RequestLogTest, EntriesAppendAndDeleteLogKeepsOnlyTheLast) {
  for (int i = 0; i < 2; ++i) {
    RequestLog log(nullptr, logs_.c_str(), 0, kLogParanoia);
    log.ApplyLevel(kLogParanoia, 0);
    log.InfoF("append %d\n", i);
  }
  EXPECT_EQ(WithoutTime(LogFileText(logs_)), "HEAD\nappend 0\nHEAD\nappend 1\n");
  for (int i = 0; i < 2; ++i) {
    RequestLog log(nullptr, logs_.c_str(), 1, kLogParanoia);
    log.ApplyLevel(kLogParanoia, 1);
    log.InfoF("request %d\n", i);
  }
  EXPECT_EQ(WithoutTime(LogFileText(logs_)), "HEAD\nrequest 1\n");
}

TEST_F(RequestLogTest, AMissingDirectoryIsError38AndLevelNone) {
  const std::string missing = test::JoinTestPath(dir_, "missing");
  const char* directories[] = {missing.c_str(), "", nullptr};
  for (const char* directory : directories) {
    ErrorRecord error;
    {
      RequestLog log(&error, directory, 0, kLogDebug);
      EXPECT_EQ(log.level(), kLogNone);
      log.Error("e\n");
      log.ApplyLevel(kLogDebug, 0);  // a log without a directory stays off
      EXPECT_EQ(log.level(), kLogNone);
    }
    EXPECT_EQ(error.code(), 38);
  }
  EXPECT_FALSE(test::TestPathExists(missing));
}

TEST_F(RequestLogTest, ApplicationDirectoriesAreFormedOnlyOnceTheLevelIsApplied) {
  {
    RequestLog log(nullptr, logs_.c_str(), 0, kLogParanoia);
    log.SetDirectory("srv", "app");
    EXPECT_FALSE(test::TestPathExists(test::JoinTestPath(logs_, "srv")));
    log.ApplyLevel(kLogParanoia, 0);
    log.Info("line\n");
  }
  std::string app_dir = test::JoinTestPath(test::JoinTestPath(logs_, "srv"), "app");
  EXPECT_TRUE(test::TestPathExists(app_dir));
  std::string text = WithoutTime(LogFileText(app_dir));
  EXPECT_NE(text.find("setting up the logfile directory: "), std::string::npos) << text;
  EXPECT_NE(text.find("line\n"), std::string::npos);
}

TEST_F(RequestLogTest, ARequestThatNeverAttachedWritesIntoTheBaseDirectory) {
  {
    RequestLog log(nullptr, logs_.c_str(), 0, kLogNormal);
    log.SetDirectory("nosuchserver", "app");
    log.Error("e\n");
  }
  EXPECT_FALSE(test::TestPathExists(test::JoinTestPath(logs_, "nosuchserver")));
  EXPECT_EQ(WithoutTime(LogFileText(logs_)), "HEAD\ne\n");
}

TEST_F(RequestLogTest, UnsafeNamesNeverBecomeDirectories) {
  const char* names[][2] = {{"..", "app"},   {"srv", ".."},   {"a/b", "app"},
                            {"srv", "a\\b"}, {"srv", "x\ny"}, {"", "app"}};
  for (const auto& pair : names) {
    std::string base = test::JoinTestPath(logs_, "unsafe");
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
    std::filesystem::create_directory(base);
    {
      RequestLog log(nullptr, base.c_str(), 0, kLogParanoia);
      log.SetDirectory(pair[0], pair[1]);
      log.ApplyLevel(kLogParanoia, 0);
      log.Info("x\n");
      EXPECT_STREQ(log.directory(), base.c_str());
    }
    EXPECT_EQ(test::ListTestFiles(base).size(), 1u);
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(base)) {
      (void)entry;
      ++entries;
    }
    EXPECT_EQ(entries, 1u) << pair[0] << " " << pair[1];
  }
}

TEST_F(RequestLogTest, ADirectoryThatCannotBeCreatedLogsAndUsesTheBase) {
  // A plain file stands where the database directory would go.
  ASSERT_TRUE(test::WriteTestFile(test::JoinTestPath(logs_, "srv"), "x"));
  {
    RequestLog log(nullptr, logs_.c_str(), 0, kLogNormal);
    log.SetDirectory("srv", "app");
    log.ApplyLevel(kLogNormal, 0);
    EXPECT_STREQ(log.directory(), logs_.c_str());
  }
  std::vector<std::string> files = test::ListTestFiles(logs_);
  ASSERT_EQ(files.size(), 2u);  // the file "srv" and the log
  std::string text = test::ReadTestFile(test::JoinTestPath(logs_, files[0]), true);
  EXPECT_NE(text.find("can't create the "), std::string::npos) << text;
  EXPECT_NE(text.find(" directory, the logfile will be created in the " + logs_ + " directory\n"),
            std::string::npos)
      << text;
}

TEST_F(RequestLogTest, ALineTooLongForTheFormatBufferIsDropped) {
  RequestLog log(nullptr, logs_.c_str(), 0, kLogNone);
  std::string longest(64510, 'x');
  EXPECT_EQ(log.InfoF("%s\n", longest.c_str()), 1);
  std::string too_long(64511, 'x');
  EXPECT_EQ(log.InfoF("%s\n", too_long.c_str()), 0);
  EXPECT_EQ(log.ErrorF("%s\n", too_long.c_str()), 0);
  EXPECT_EQ(log.LineCount(), 1);
  // Unformatted lines have no such limit.
  EXPECT_EQ(log.Info((too_long + "\n").c_str()), 1);
  EXPECT_EQ(log.LineCount(), 2);
}

TEST_F(RequestLogTest, TheDebugHookWritesOnlyIntoARunningProgramsLog) {
  RequestLog log(nullptr, logs_.c_str(), 0, kLogNone);
  log_dvinet_debug("outside %d\n", 1);
  EXPECT_EQ(log.LineCount(), 0);
  RequestLog::SetCurrentProgramLog(&log);
  log_dvinet_debug("inside %d\n", 2);
  ASSERT_EQ(log.LineCount(), 1);
  EXPECT_STREQ(log.LineAt(0), "inside 2\n");
  log.ApplyLevel(kLogNormal, 0);
  log_dvinet_debug("at level normal\n");
  EXPECT_EQ(log.LineCount(), 0);
  RequestLog::SetCurrentProgramLog(nullptr);
}

// Writers that share the day's file: every entry arrives whole, its lines together.
void WriteEntries(const std::string& directory, char writer, int entries, int lines) {
  for (int e = 0; e < entries; ++e) {
    RequestLog log(nullptr, directory.c_str(), 0, kLogParanoia);
    log.ApplyLevel(kLogParanoia, 0);
    for (int l = 0; l < lines; ++l) log.InfoF("%c %d %d %s\n", writer, e, l, "payload");
  }
}

void ExpectWholeEntries(const std::string& text, int writers, int entries, int lines) {
  std::vector<std::string> blocks;
  std::string rest = text;
  std::regex head(kHeadPattern);
  std::sregex_token_iterator it(rest.begin(), rest.end(), head, -1), end;
  for (; it != end; ++it) {
    if (!it->str().empty()) blocks.push_back(it->str());
  }
  ASSERT_EQ(static_cast<int>(blocks.size()), writers * entries);
  for (const std::string& block : blocks) {
    char writer = block[0];
    int entry = std::atoi(block.c_str() + 2);
    std::string expected;
    for (int l = 0; l < lines; ++l) {
      expected += std::string(1, writer) + " " + std::to_string(entry) + " " + std::to_string(l) +
                  " payload\n";
    }
    EXPECT_EQ(block, expected);
  }
}

TEST_F(RequestLogTest, TwoThreadsWithTheirOwnMutexesLeaveWholeEntries) {
  constexpr int kEntries = 20;
  constexpr int kLines = 200;
  std::thread first(WriteEntries, logs_, 'A', kEntries, kLines);
  std::thread second(WriteEntries, logs_, 'B', kEntries, kLines);
  first.join();
  second.join();
  ExpectWholeEntries(LogFileText(logs_), 2, kEntries, kLines);
}

#if !defined(_WIN32)
TEST_F(RequestLogTest, TwoProcessesLoggingAtOnceLeaveWholeEntries) {
  constexpr int kEntries = 20;
  constexpr int kLines = 200;
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) {
      WriteEntries(logs_, static_cast<char>('A' + i), kEntries, kLines);
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ExpectWholeEntries(LogFileText(logs_), 2, kEntries, kLines);
}
#endif

}  // namespace
}  // namespace dv
