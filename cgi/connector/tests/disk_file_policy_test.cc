// The directories SendDiskFile may read: links and ".." resolved before comparing, nothing
// allowed by default, relative entries ignored.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cgi/connector/disk_file_policy.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

class DiskFilePolicy : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of this test's own: the tests of the suite run side by side. The native
    // form: a Windows path without its drive is not absolute, and is refused.
    root_ = fs::path(scratch::NativePath(scratch::ScratchBase())) /
            scratch::CurrentTestFolderName() / "disk_files";
    fs::remove_all(root_);
    fs::create_directories(root_ / "allowed" / "sub");
    fs::create_directories(root_ / "elsewhere");
    std::ofstream(root_ / "allowed" / "sub" / "page.txt") << "inside";
    std::ofstream(root_ / "elsewhere" / "secret.txt") << "outside";
    std::ofstream(root_ / "allowed-twin.txt") << "twin";
  }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
  // The file's text when it opens under `allowed`, else "refused".
  std::string Read(const std::string& path, const std::string& allowed) const {
    std::string resolved;
    FILE* file =
        OpenAllowedDiskFile(path.c_str(), allowed.empty() ? nullptr : allowed.c_str(), &resolved);
    if (file == nullptr) return "refused";
    char buffer[64] = {};
    size_t read = std::fread(buffer, 1, sizeof(buffer) - 1, file);
    std::fclose(file);
    return std::string(buffer, read);
  }
  fs::path root_;
};

TEST_F(DiskFilePolicy, OnlyFilesBelowAnAllowedDirectoryOpen) {
  const std::string allowed = Path("allowed");
  struct Case {
    std::string path;
    std::string allowed;
    std::string text;
  };
  const Case cases[] = {
      {Path("allowed/sub/page.txt"), allowed, "inside"},
      {Path("allowed/sub/page.txt"), " /nowhere ; " + allowed + " ", "inside"},
      {Path("allowed/sub/page.txt"), "", "refused"},
      {Path("allowed/sub/page.txt"), "allowed", "refused"},
      {Path("allowed/sub/../../elsewhere/secret.txt"), allowed, "refused"},
      {Path("elsewhere/secret.txt"), allowed, "refused"},
      {Path("allowed-twin.txt"), allowed, "refused"},
      {Path("allowed/sub/missing.txt"), allowed, "refused"},
      {Path("allowed"), allowed, "refused"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.path, c.allowed), c.text) << c.path;
}

#if !defined(_WIN32)
TEST_F(DiskFilePolicy, ALinkOutOfTheDirectoryIsRefused) {
  fs::create_symlink(root_ / "elsewhere" / "secret.txt", root_ / "allowed" / "link.txt");
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "allowed" / "door");
  EXPECT_EQ(Read(Path("allowed/link.txt"), Path("allowed")), "refused");
  EXPECT_EQ(Read(Path("allowed/door/secret.txt"), Path("allowed")), "refused");
  // A link to the allowed directory itself is resolved the same way.
  fs::create_directory_symlink(root_ / "allowed", root_ / "alias");
  EXPECT_EQ(Read(Path("allowed/sub/page.txt"), Path("alias")), "inside");
}
#endif

TEST(AllowedDirectories, RelativeAndEmptyEntriesAreLeftOut) {
#if defined(_WIN32)
  EXPECT_EQ(SplitAllowedDirectories("C:\\www; data ;;\\\\host\\share"),
            (std::vector<std::string>{"C:\\www", "\\\\host\\share"}));
#else
  EXPECT_EQ(SplitAllowedDirectories("/srv/www; data ;; /tmp/x "),
            (std::vector<std::string>{"/srv/www", "/tmp/x"}));
#endif
}

}  // namespace
}  // namespace dv
