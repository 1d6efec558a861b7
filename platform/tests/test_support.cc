// The platform tests' scratch folders, environment and raw file access, alike natively
// and under Wine.
#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <unistd.h>
#endif

#include "platform/directories.h"

namespace platform_test {

std::string ScratchRoot() {
  const char* root = std::getenv("DV_TEST_TMPDIR");
  std::string path = root != nullptr && *root != '\0'
                         ? std::string(root)
                         : std::filesystem::temp_directory_path().string();
#ifdef _WIN32
  // Wine maps the POSIX file system to drive Z:.
  if (!path.empty() && path[0] == '/') {
    for (char& c : path)
      if (c == '/') c = '\\';
    path = "Z:" + path;
  }
#endif
  return path;
}

std::string FreshScratchDirectory(const std::string& name) {
  const std::string path = platform::JoinPath(ScratchRoot(), name);
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(path), ignored);
  std::filesystem::create_directories(std::filesystem::path(path), ignored);
  return path;
}

void SetEnvironment(const std::string& name, const std::string& value) {
#ifdef _WIN32
  SetEnvironmentVariableW(platform::Utf8ToWide(name).c_str(), platform::Utf8ToWide(value).c_str());
#else
  setenv(name.c_str(), value.c_str(), 1);
#endif
}

bool WriteRawFile(const std::string& path, const std::string& text) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string ReadRawFile(const std::string& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ProcessTag() {
#ifdef _WIN32
  return std::to_string(GetCurrentProcessId());
#else
  return std::to_string(getpid());
#endif
}

}  // namespace platform_test
