// The settings of DVOLE417's windows: the frame's size from DORVANE.INI ([MainWindow]
// XSIZE, YSIZE) and the browser's sizes and folder mode from the "ControlPanel" key of the
// product's settings, read each time the browser opens. A missing value, one of another
// type, or a size that is not positive gives the default.
#pragma once

#include <cstdint>
#include <string>

namespace dv::ole {

// The product's settings key; "ControlPanel" lies below it.
inline constexpr const char kSettingsKeyPath[] = "SOFTWARE\\Kavrinel\\Dorvane";
inline constexpr const char kControlPanelKey[] = "ControlPanel";
inline constexpr const char kIniFile[] = "DORVANE.INI";

struct FrameSize {
  int width;
  int height;
};

// The frame's size from DORVANE.INI in the Windows directory.
FrameSize ReadFrameSize();

struct BrowserSettings {
  int browser_width = 540;
  int browser_height = 0;  // caption height + 334 by default
  int list_width = 150;
  int list_name_width = 150;  // the list width by default
  int list_time_width = 120;
  int tree_width = 150;
  bool folders_upon_categories = false;
};

// Reads the settings from HKLM\SOFTWARE\Kavrinel\Dorvane\ControlPanel; `caption_height` is
// the system's caption height (for the default browser height).
BrowserSettings ReadBrowserSettings(int caption_height);

}  // namespace dv::ole
