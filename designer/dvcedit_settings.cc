// Reading and writing the library's settings.
#include "designer/dvcedit_settings.h"

#include "common/letters.h"
#include "platform/profile_file.h"
#include "platform/registry.h"

namespace dv {
namespace {

// The DWORD settings in the order of the registry table.
struct DwordSetting {
  const char* name;
  uint32_t DvceditSettings::*field;
};
constexpr DwordSetting kDwordSettings[] = {
    {"Modify Template Default Choice", &DvceditSettings::modify_template_default_choice},
    {"Modify Template Save Choice", &DvceditSettings::modify_template_save_choice},
    {"FW Open Text Window", &DvceditSettings::fw_open_text_window},
    {"FW Copy To Clipboard", &DvceditSettings::fw_copy_to_clipboard},
    {"FW Save To File", &DvceditSettings::fw_save_to_file},
    {"FW Open In External HTML Editor", &DvceditSettings::fw_open_in_external_editor},
    {"Use Text Editor For New Object", &DvceditSettings::use_text_editor_for_new_object},
};
constexpr char kFolderValue[] = "FW Folder For HTML File Save";
constexpr char kEditorValue[] = "FW External HTML Editor";

std::string Cut(const std::string& text) {
  return text.substr(0, CutUtf8(text, kSettingTextMax));
}

bool loaded = false;

}  // namespace

void DvceditSettings::Load() {
  *this = DvceditSettings();
  platform::RegistryKey key;
  if (!key.Create(platform::RegistryRoot::kLocalMachine, kSettingsKey)) return;
  for (const DwordSetting& setting : kDwordSettings) {
    uint32_t value = 0;
    if (key.QueryDword(setting.name, &value)) this->*setting.field = value;
  }
  std::string text;
  if (key.QueryString(kFolderValue, &text)) fw_folder_for_html = Cut(text);
  if (key.QueryString(kEditorValue, &text)) {
    fw_external_html_editor = Cut(text);
  } else {
    fw_external_html_editor =
        Cut(platform::ProfileReadString("dorvane.ini", "ExtEditor", "HTML", ""));
  }
}

bool DvceditSettings::Save() const {
  platform::RegistryKey key;
  if (!key.Create(platform::RegistryRoot::kLocalMachine, kSettingsKey)) return false;
  bool ok = true;
  for (const DwordSetting& setting : kDwordSettings)
    ok = key.SetDword(setting.name, this->*setting.field) && ok;
  ok = key.SetString(kFolderValue, Cut(fw_folder_for_html)) && ok;
  ok = key.SetString(kEditorValue, Cut(fw_external_html_editor)) && ok;
  return ok;
}

DvceditSettings& LibrarySettings() {
  // Never destroyed: the detach writes it back after the other statics may be gone.
  static DvceditSettings* settings = new DvceditSettings();
  if (!loaded) {
    settings->Load();
    loaded = true;
  }
  return *settings;
}

void SaveLibrarySettings() {
  if (loaded) LibrarySettings().Save();
}

}  // namespace dv
