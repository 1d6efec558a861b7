// DVOLE417.exe's resources: its string table holds the texts its windows show (the
// table in code), with icon 1, menu 1, bitmaps 1 and 2 and the version block.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "oleserver/server_strings.h"
#include "platform/wide_text.h"

namespace dv::ole {
namespace {

constexpr wchar_t kProgram[] = L"DVOLE417.exe";

TEST(Dvole417ProgramTest, ItsResourcesHoldTheStringsIconMenuAndVersion) {
  HMODULE program = LoadLibraryExW(kProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  int compared = 0;
  for (int id = 1; id < 4000; ++id) {
    std::string expected = ServerString(id);
    wchar_t text[256] = {};
    int length = LoadStringW(program, id, text, 256);
    EXPECT_EQ(platform::WideToUtf8(std::wstring(text, length)), expected) << id;
    if (!expected.empty()) ++compared;
  }
  EXPECT_GT(compared, 20);
  EXPECT_NE(FindResourceW(program, MAKEINTRESOURCEW(1), RT_GROUP_ICON), nullptr);
  EXPECT_NE(FindResourceW(program, MAKEINTRESOURCEW(1), RT_MENU), nullptr);
  EXPECT_NE(FindResourceW(program, MAKEINTRESOURCEW(1), RT_BITMAP), nullptr);
  EXPECT_NE(FindResourceW(program, MAKEINTRESOURCEW(2), RT_BITMAP), nullptr);
  EXPECT_NE(FindResourceW(program, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION), nullptr);
  FreeLibrary(program);
}

}  // namespace
}  // namespace dv::ole
