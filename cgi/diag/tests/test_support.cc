// Support of the diagnostics tests: scratch directories, files and the fakes.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dv::test {

namespace fs = std::filesystem;

std::string ScratchDir() {
  const char* base = std::getenv("DV_TEST_TMPDIR");
  std::string root = base != nullptr && base[0] != '\0' ? base : fs::temp_directory_path().string();
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                     : std::string("scratch");
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  fs::path path = fs::path(root) / name;
  std::error_code ignored;
  fs::remove_all(path, ignored);
  fs::create_directories(path, ignored);
  // An absolute path of the platform (on Windows with its drive), as the system's own
  // paths are.
  fs::path absolute = fs::absolute(path, ignored);
  if (!absolute.empty()) path = absolute;
  return path.make_preferred().string();
}

void SetDorvaneRoot(const std::string& directory) {
#if defined(_WIN32)
  _putenv_s("DORVANE_ROOT", directory.c_str());
#else
  setenv("DORVANE_ROOT", directory.c_str(), 1);
#endif
}

std::string JoinTestPath(const std::string& a, const std::string& b) {
  return (fs::path(a) / b).string();
}

bool WriteTestFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  return static_cast<bool>(out);
}

std::string ReadTestFile(const std::string& path, bool text_mode) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  std::string text = contents.str();
  if (text_mode) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      plain += text[i];
    }
    text = plain;
  }
  return text;
}

bool TestPathExists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

std::vector<std::string> ListTestFiles(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(directory, ignored)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void FakeKernel::ErrorTextGet(KernelConnection, int number, char* buffer, size_t size) {
  text_number_asked = number;
  std::snprintf(buffer, size, "%s", error_text.c_str());
}

DvResult FakeKernel::ObjectFind(KernelConnection, const char* name, int category,
                                DvNumber* object) {
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i] == name) {
      *object = static_cast<DvNumber>(i + 1);
      return 0;
    }
  }
  if (category == 1) error_detail = detail_after_user_lookup;
  return 1;
}

DvResult FakeKernel::VarPartRead(KernelConnection, DvNumber table, DvNumber, int column, DvNumber,
                                 uint32_t offset, uint32_t length, void* buffer, uint32_t* read) {
  if (var_part_fails || table != 1 || column != 6) return 1;
  uint32_t available =
      offset < web_params.size() ? static_cast<uint32_t>(web_params.size()) - offset : 0;
  uint32_t count = std::min(length, available);
  if (count > 0) std::memcpy(buffer, web_params.data() + offset, count);
  *read = count;
  return 0;
}

void FakeKernel::TimestampFormat(DvTimestamp timestamp, int format, char* buffer, size_t size) {
  std::snprintf(buffer, size, "TS%d/%d", static_cast<int>(timestamp), format);
}

}  // namespace dv::test
