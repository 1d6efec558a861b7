// The settings of DVOLE417's windows.
#include "oleserver/browser_settings.h"

#include "oleserver/server_limits.h"
#include "platform/profile_file.h"
#include "platform/registry.h"

namespace dv::ole {

namespace {

// The browser's height over the caption when the settings give none.
constexpr int kBrowserBodyHeight = 334;

int PositiveOr(int value, int fallback) { return value > 0 ? value : fallback; }

// A 4-byte size: the default unless it is a number above 0 (as a signed value).
int ReadSize(const platform::RegistryKey& key, const char* name, int fallback) {
  uint32_t value = 0;
  if (!key.IsOpen() || !key.QueryDword(name, &value)) return fallback;
  // The cast makes values from 0x80000000 up negative, so 0xFFFFFFFF is read as -1 and gives the
  // default.
  return PositiveOr(static_cast<int32_t>(value), fallback);
}

}  // namespace

FrameSize ReadFrameSize() {
  int width = platform::ProfileReadInt(kIniFile, "MainWindow", "XSIZE", kFrameWidthDefault);
  int height = platform::ProfileReadInt(kIniFile, "MainWindow", "YSIZE", kFrameHeightDefault);
  // The default is applied twice: the read uses it for a missing entry, PositiveOr for an entry
  // that is zero or negative.
  return {PositiveOr(width, kFrameWidthDefault), PositiveOr(height, kFrameHeightDefault)};
}

// A key that can't be opened is no error: ReadSize and the mode test check IsOpen, and every
// setting keeps its default.
BrowserSettings ReadBrowserSettings(int caption_height) {
  BrowserSettings settings;
  platform::RegistryKey key;
  (void)key.Open(platform::RegistryRoot::kLocalMachine,
                 std::string(kSettingsKeyPath) + "\\" + kControlPanelKey);
  settings.browser_width = ReadSize(key, "BrowserWidth", settings.browser_width);
  // With a caption height of 19 the default is 19 + 334 = 353.
  settings.browser_height = ReadSize(key, "BrowserHeight", caption_height + kBrowserBodyHeight);
  settings.list_width = ReadSize(key, "ListWidth", settings.list_width);
  // Has to follow the read of ListWidth, whose result is the default here: a ListWidth of 200
  // alone makes both widths 200.
  settings.list_name_width = ReadSize(key, "ListNameWidth", settings.list_width);
  settings.list_time_width = ReadSize(key, "ListTimeWidth", settings.list_time_width);
  settings.tree_width = ReadSize(key, "TreeWidth", settings.tree_width);
  uint32_t mode = 0;
  settings.folders_upon_categories = key.IsOpen() && key.QueryDword("FoldersUponCats", &mode) &&
                                     mode != 0;
  return settings;
}

}  // namespace dv::ole
