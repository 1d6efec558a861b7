// The library's nine settings, kept under HKLM\SOFTWARE\Kavrinel\Dorvane\WWWEdit: read when
// the library is attached and written back when it is detached.
#pragma once

#include <cstdint>
#include <string>

namespace dv {

inline constexpr char kSettingsKey[] = "SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit";
// The two text settings hold at most this many bytes (their registry buffers are 260).
inline constexpr size_t kSettingTextMax = 259;

struct DvceditSettings {
  uint32_t modify_template_default_choice = 0;  // "Modify Template Default Choice"
  uint32_t modify_template_save_choice = 0;     // "Modify Template Save Choice"
  uint32_t fw_open_text_window = 1;             // "FW Open Text Window"
  uint32_t fw_copy_to_clipboard = 0;            // "FW Copy To Clipboard"
  uint32_t fw_save_to_file = 0;                 // "FW Save To File"
  std::string fw_folder_for_html;               // "FW Folder For HTML File Save"
  uint32_t fw_open_in_external_editor = 0;      // "FW Open In External HTML Editor"
  uint32_t use_text_editor_for_new_object = 0;  // "Use Text Editor For New Object"
  std::string fw_external_html_editor;          // "FW External HTML Editor"

  // The defaults, then every value that the key holds (creating the key when missing). A
  // missing "FW External HTML Editor" is taken from key HTML of [ExtEditor] in the Windows
  // folder's dorvane.ini.
  void Load();
  // Writes all nine values; false when the key cannot be opened for writing.
  bool Save() const;
};

// The library's settings, loaded on first use (when the library is attached).
DvceditSettings& LibrarySettings();
// Writes the settings back when they were loaded (when the library is detached).
void SaveLibrarySettings();

}  // namespace dv
