// Tests of the library's settings under HKLM\SOFTWARE\Kavrinel\Dorvane\WWWEdit.
#include <gtest/gtest.h>

#include <string>

#include "designer/dvcedit_settings.h"
#include "designer/library_state.h"
#include "designer_test_support.h"
#include "platform/profile_file.h"
#include "platform/registry.h"

namespace dv {
namespace {

TEST(SettingsTest, DefaultsStoredValuesAndWritingBack) {
  dvtest::ScratchRoot root("settings");
  platform::RegistryKey key;
  if (key.Open(platform::RegistryRoot::kLocalMachine, kSettingsKey, true)) {
    key.Close();
    platform::RegistryKey parent;
    ASSERT_TRUE(
        parent.Open(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane", true));
    // Cleanup: a key that is not there is gone already.
    (void)parent.DeleteSubkeyTree("WWWEdit");
  }
  DvceditSettings settings;
  settings.modify_template_save_choice = 7;
  settings.Load();
  EXPECT_EQ(settings.modify_template_save_choice, 0u);
  EXPECT_EQ(settings.fw_open_text_window, 1u);
  EXPECT_EQ(settings.fw_folder_for_html, "");
  ASSERT_TRUE(key.Open(platform::RegistryRoot::kLocalMachine, kSettingsKey, true));  // created
  ASSERT_TRUE(key.SetDword("FW Save To File", 1));
  ASSERT_TRUE(key.SetString("FW Folder For HTML File Save", std::string(300, 'f')));
  ASSERT_TRUE(key.SetString("FW Open Text Window", "not a number"));  // another type: ignored
  settings.Load();
  EXPECT_EQ(settings.fw_save_to_file, 1u);
  EXPECT_EQ(settings.fw_open_text_window, 1u);
  EXPECT_EQ(settings.fw_folder_for_html, std::string(259, 'f'));
  settings.use_text_editor_for_new_object = 1;
  settings.fw_external_html_editor = "editor.exe %1";
  ASSERT_TRUE(settings.Save());
  DvceditSettings again;
  again.Load();
  EXPECT_EQ(again.use_text_editor_for_new_object, 1u);
  EXPECT_EQ(again.fw_external_html_editor, "editor.exe %1");
  EXPECT_EQ(again.fw_open_text_window, 1u);
#if !defined(_WIN32)
  // Without the registry value, the editor comes from dorvane.ini in the Windows folder.
  ASSERT_TRUE(key.DeleteValue("FW External HTML Editor"));
  ASSERT_TRUE(platform::ProfileWriteString("dorvane.ini", "ExtEditor", "HTML", "html.exe"));
  again.Load();
  EXPECT_EQ(again.fw_external_html_editor, "html.exe");
#endif
}

TEST(LibraryStateTest, HelpFileLiesBesideTheLibrary) {
  const struct {
    std::string module;
    std::string help;
  } cases[] = {
      {"C:\\Dorvane\\bin\\dvcedit.dll", "C:\\Dorvane\\bin\\di417.zer"},
      {"C:dvcedit.dll", "C:di417.zer"},
      {"/opt/dv/libdvcedit.so", "/opt/dv/di417.zer"},
      {"dvcedit.dll", "di417.zer"},
      // A path that leaves no room for the help file's name gives none.
      {std::string(250, 'a') + "\\dvcedit.dll", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpFileBeside(c.module), c.help) << c.module;
}

}  // namespace
}  // namespace dv
