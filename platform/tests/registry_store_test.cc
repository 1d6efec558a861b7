// The POSIX registry store: malformed texts are reported and never written over, every
// byte survives the text form, and processes see (and never lose) each other's writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/registry.h"
#include "platform/registry_store.h"
#include "test_support.h"

namespace platform {
namespace {

const std::string kHeader = "registry 1\n";

TEST(RegistryStoreTextTest, MalformedTextsNameTheLineAndTheFault) {
  struct Row {
    std::string text;
    std::string error;  // the start of the error text
  };
  const Row kRows[] = {
      {"key HKLM \"A\"\n", "line 1: the store must start with \"registry 1\""},
      {"registry 2\n", "line 1: unsupported store format version 2"},
      {kHeader + "string \"v\" \"x\"\n", "line 2: a value before the first key line"},
      {kHeader + "key HKXX \"A\"\n", "line 2: a key line needs a root"},
      {kHeader + "key HKLM A\n", "line 2: a key name must be quoted"},
      {kHeader + "key HKLM \"\"\n", "line 2: a key name must be quoted, not empty"},
      {kHeader + "key HKLM \"a\\\\b\"\n", "line 2: a key name must be quoted, not empty, without"},
      {kHeader + "key HKLM \"" + std::string(256, 'k') + "\"\n", "line 2: a key name"},
      {kHeader + "key HKLM \"A\"\nkey HKLM \"a\"\n", "line 3: the key is listed twice"},
      {kHeader + "key HKLM \"A\n", "line 2: unterminated quoted string"},
      {kHeader + "key HKLM \"A\\q\"\n", "line 2: unknown escape \\q"},
      {kHeader + "key HKLM \"A\\x4\"\n", "line 2: \\x needs two hex digits"},
      {kHeader + "key HKLM \"A\"x\n", "line 2: a quoted string must be followed by a blank"},
      {kHeader + "key HKLM \"A\tB\"\n", "line 2: control character in a quoted string"},
      {kHeader + "key HKLM \"A\"\n  qword \"v\" 1\n", "line 3: unknown line \"qword\""},
      {kHeader + "key HKLM \"A\"\n  string \"v\"\n", "line 3: a value line is: type \"name\" data"},
      {kHeader + "key HKLM \"A\"\n  string v \"x\"\n", "line 3: a value line is"},
      {kHeader + "key HKLM \"A\"\n  string \"v\" x\n", "line 3: a string value must be quoted"},
      {kHeader + "key HKLM \"A\"\n  dword \"v\" 4294967296\n", "line 3: a dword value must be"},
      {kHeader + "key HKLM \"A\"\n  dword \"v\" -1\n", "line 3: a dword value must be"},
      {kHeader + "key HKLM \"A\"\n  dword \"v\" 12x\n", "line 3: a dword value must be"},
      {kHeader + "key HKLM \"A\"\n  binary \"v\" 0g\n", "line 3: a binary value must be"},
      {kHeader + "key HKLM \"A\"\n  binary \"v\" 123\n", "line 3: a binary value must be"},
      {kHeader + "key HKLM \"A\"\n  string \"v\" \"1\"\n  dword \"V\" 2\n",
       "line 4: the value \"V\" is listed twice"},
      {kHeader + "\"quoted\"\n", "line 2: a line must start with a word"},
      {kHeader + "key HKLM \"A\"\n  string \"v\" \"" + std::string(1024 * 1024 + 1, 'x') + "\"\n",
       "line 3: a value is larger than"},
  };
  for (const Row& row : kRows) {
    RegistryStore store;
    std::string error;
    EXPECT_FALSE(store.Parse(row.text, &error)) << row.text.substr(0, 80);
    EXPECT_EQ(error.substr(0, row.error.size()), row.error) << row.text.substr(0, 80);
    // Nothing of a malformed text stays in the store.
    EXPECT_TRUE(store.Root(RegistryRoot::kLocalMachine).subkeys().empty());
  }
}

TEST(RegistryStoreTextTest, EmptyAndCommentOnlyTextsAreEmptyStores) {
  for (const std::string& text : {std::string(), std::string("# nothing yet\n\n  \n")}) {
    RegistryStore store;
    std::string error;
    EXPECT_TRUE(store.Parse(text, &error)) << error;
  }
}

TEST(RegistryStoreTextTest, AnyBytesSurviveTheTextForm) {
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes.push_back(static_cast<char>(b));
  const std::string no_backslash = "odd \"name\" \x01\xFF\xC4\x8D\t=";
  RegistryStore store;
  RegistryNode* key = store.CreateKey(RegistryRoot::kCurrentUser, {"Software", no_backslash});
  key->SetValue({all_bytes, RegistryValueType::kString, all_bytes, 0});
  key->SetValue({"", RegistryValueType::kBinary, all_bytes, 0});
  key->SetValue({"n", RegistryValueType::kDword, "", 4294967295u});
  store.CreateKey(RegistryRoot::kLocalMachine, {"Empty"});
  const std::string text = store.Render();

  RegistryStore again;
  std::string error;
  ASSERT_TRUE(again.Parse(text, &error)) << error;
  EXPECT_EQ(again.Render(), text);
  const RegistryNode* back = again.FindKey(RegistryRoot::kCurrentUser, {"SOFTWARE", no_backslash});
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->FindValue(all_bytes), nullptr);
  EXPECT_EQ(back->FindValue(all_bytes)->data, all_bytes);
  EXPECT_EQ(back->FindValue("")->data, all_bytes);
  EXPECT_EQ(back->FindValue("N")->number, 4294967295u);
  EXPECT_NE(again.FindKey(RegistryRoot::kLocalMachine, {"empty"}), nullptr);
  // Printable text and valid UTF-8 stay readable in the file.
  EXPECT_NE(text.find("\xC4\x8D"), std::string::npos);
  EXPECT_NE(text.find("odd \\\"name\\\" \\x01\\xff"), std::string::npos);
}

TEST(RegistryStoreTextTest, ReadsAHandWrittenStore) {
  const std::string text =
      "# machine settings\r\n"
      "registry 1\r\n"
      "\r\n"
      "key HKEY_LOCAL_MACHINE \"SOFTWARE\" \"Kavrinel\" \"Dorvane\" \"Database\" \"demo\"\r\n"
      "\tstring \"Version\" \"5\"\r\n"
      "  string \"Path\" \"/srv/demo.db\"\r\n"
      "key HKLM \"SOFTWARE\" \"Kavrinel\" \"Dorvane\"\r\n"
      "  dword \"CGI Client Timeout (ms)\" 700000\r\n"
      "  binary \"Empty\" -\r\n";
  RegistryStore store;
  std::string error;
  ASSERT_TRUE(store.Parse(text, &error)) << error;
  const RegistryNode* dorvane =
      store.FindKey(RegistryRoot::kLocalMachine, {"software", "kavrinel", "dorvane"});
  ASSERT_NE(dorvane, nullptr);
  EXPECT_EQ(dorvane->FindValue("cgi client timeout (ms)")->number, 700000u);
  EXPECT_EQ(dorvane->FindValue("Empty")->data, "");
  // The parent listed after its child is the same key, not a second one.
  ASSERT_EQ(dorvane->subkeys().size(), 1u);
  EXPECT_EQ(dorvane->subkeys()[0]->subkeys()[0]->FindValue("path")->data, "/srv/demo.db");
}

class RegistryStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = platform_test::FreshScratchDirectory("store-" + name);
    platform_test::SetEnvironment("DORVANE_ROOT", root_);
    store_ = JoinPath(root_, "registry");
  }
  std::string root_;
  std::string store_;
};

TEST_F(RegistryStoreFileTest, MalformedStoreFailsEveryOperationAndIsNeverWrittenOver) {
  RegistryKey key;
  ASSERT_TRUE(key.Create(RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane"));
  ASSERT_TRUE(key.SetString("Kept", "value"));
  const std::string broken = platform_test::ReadRawFile(store_) + "  string \"half\n";
  ASSERT_TRUE(platform_test::WriteRawFile(store_, broken));

  std::string text;
  EXPECT_FALSE(key.QueryString("Kept", &text));
  EXPECT_NE(RegistryLastError().find("registry store " + store_ + ": line "), std::string::npos)
      << RegistryLastError();
  EXPECT_NE(RegistryLastError().find("unterminated quoted string"), std::string::npos);
  EXPECT_FALSE(key.SetString("Other", "x"));
  RegistryKey other;
  EXPECT_FALSE(other.Open(RegistryRoot::kLocalMachine, "SOFTWARE"));
  EXPECT_FALSE(other.Create(RegistryRoot::kCurrentUser, "New"));
  EXPECT_FALSE(key.DeleteValue("Kept"));
  EXPECT_EQ(platform_test::ReadRawFile(store_), broken);
}

TEST_F(RegistryStoreFileTest, BinaryGarbageIsAMalformedStore) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) & 0xFF));
  ASSERT_TRUE(platform_test::WriteRawFile(store_, garbage));
  RegistryKey key;
  EXPECT_FALSE(key.Open(RegistryRoot::kLocalMachine, ""));
  EXPECT_FALSE(RegistryLastError().empty());
  EXPECT_EQ(platform_test::ReadRawFile(store_), garbage);
}

TEST_F(RegistryStoreFileTest, StoreKeepsItsModeAndStartsPrivate) {
  RegistryKey key;
  ASSERT_TRUE(key.Create(RegistryRoot::kLocalMachine, "A"));
  struct stat info;
  ASSERT_EQ(stat(store_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  ASSERT_EQ(chmod(store_.c_str(), 0644), 0);
  ASSERT_TRUE(key.SetDword("n", 1));
  ASSERT_EQ(stat(store_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(RegistryStoreFileTest, ProcessesSeeEachOthersWrites) {
  RegistryKey key;
  ASSERT_TRUE(key.Create(RegistryRoot::kLocalMachine, "Shared"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RegistryKey mine;
    const bool ok =
        mine.Open(RegistryRoot::kLocalMachine, "shared", true) && mine.SetString("From", "child");
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string text;
  EXPECT_TRUE(key.QueryString("from", &text));
  EXPECT_EQ(text, "child");
}

TEST_F(RegistryStoreFileTest, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 8;
  constexpr int kKeysEach = 10;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = true;
      for (int k = 0; k < kKeysEach && ok; ++k) {
        RegistryKey key;
        const std::string name = "W" + std::to_string(w) + "K" + std::to_string(k);
        ok = key.Create(RegistryRoot::kCurrentUser, "Race\\" + name) && key.SetDword("n", k);
      }
      _exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  RegistryKey race;
  ASSERT_TRUE(race.Open(RegistryRoot::kCurrentUser, "Race"));
  std::string name;
  uint32_t count = 0;
  while (race.EnumerateSubkey(count, &name)) ++count;
  EXPECT_EQ(count, static_cast<uint32_t>(kWriters * kKeysEach));
}

}  // namespace
}  // namespace platform
