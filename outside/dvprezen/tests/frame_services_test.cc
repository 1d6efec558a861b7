// Tests of the frame's services that need no window: the message of a server started by
// hand, the object-event callback beside the listener, the product's settings keys, and the
// toolbar record tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dvprezen_frame.h"
#include "dvprezen_services.h"
#include "platform/registry.h"
#include "toolbar_table.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

TEST(FrameServicesTest, ServerOnlyMessageIsInTheTable) {
  const char* text = GetMessageText(DVPREZEN_MSG_SERVER_ONLY);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(std::string(text).find("OLE server"), std::string::npos) << text;
}

struct ObjectEvent {
  int category;
  DvNumber number;
  std::string name;
  uint32_t flags;
  intptr_t reserved;
  int event;
};
std::vector<ObjectEvent> g_events;
int g_listened = 0;

void DV_STDCALL RecordEvent(int category, DvNumber number, const char* name, uint32_t flags,
                            intptr_t reserved, int event) {
  g_events.push_back({category, number, name, flags, reserved, event});
}
void DV_STDCALL Listened(void*, void*, int, const char*, DvNumber) { ++g_listened; }

TEST(FrameServicesTest, NewObjectsReachTheEventCallbackAndTheListener) {
  g_events.clear();
  g_listened = 0;
  DvObjectListener listener = {};
  listener.created = Listened;
  SetObjectListener(&listener);
  SetObjectEventCallback(RecordEvent);
  NotifyObjectCreated(nullptr, 2, "Přehled", 17);
  NotifyObjectCreated(nullptr, 3, nullptr, 18);
  NotifyObjectChanged(nullptr, 17, 2);  // no event for a change
  SetObjectEventCallback(nullptr);
  NotifyObjectCreated(nullptr, 2, "Pozdě", 19);
  SetObjectListener(nullptr);

  ASSERT_EQ(g_events.size(), 2u);
  EXPECT_EQ(g_events[0].category, 2);
  EXPECT_EQ(g_events[0].number, 17);
  EXPECT_EQ(g_events[0].name, "Přehled");
  EXPECT_EQ(g_events[1].name, "");
  for (const ObjectEvent& event : g_events) {
    EXPECT_EQ(event.flags, 0u);
    EXPECT_EQ(event.reserved, 0);
    EXPECT_EQ(event.event, DVPREZEN_OBJECT_EVENT_NEW);
  }
  EXPECT_EQ(g_listened, 3);
}

class SettingsKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef _WIN32
    // The settings live in a scratch store of their own.
    const char* before = std::getenv("DORVANE_ROOT");
    if (before != nullptr) saved_root_ = before;
    had_root_ = before != nullptr;
    char pattern[] = "/tmp/dvprezen-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_ = pattern;
    setenv("DORVANE_ROOT", pattern, 1);
#endif
    platform::RegistryKey product;
    ASSERT_TRUE(product.Create(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane"));
    (void)product.DeleteSubkeyTree("FrameTest");
  }
  void TearDown() override {
#ifndef _WIN32
    if (had_root_) {
      setenv("DORVANE_ROOT", saved_root_.c_str(), 1);
    } else {
      unsetenv("DORVANE_ROOT");
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
#endif
  }
  std::string scratch_;
  std::string saved_root_;
  bool had_root_ = false;
};

TEST_F(SettingsKeyTest, OpensReadsAndWritesOneKeyBelowTheProduct) {
  EXPECT_EQ(OpenSettingsKey("FrameTest", 0), nullptr);  // not there yet
  for (const char* bad : {"", "FrameTest\\Below", "..\\Other"}) {
    EXPECT_EQ(OpenSettingsKey(bad, 1), nullptr) << bad;
  }
  EXPECT_EQ(OpenSettingsKey(nullptr, 1), nullptr);

  DvSettingsKey* written = OpenSettingsKey("FrameTest", 1);
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(WriteSettingsDword(written, "TreeWidth", -5), 1);
  CloseSettingsKey(written);
  {
    platform::RegistryKey raw;
    ASSERT_TRUE(raw.Open(platform::RegistryRoot::kLocalMachine,
                         "SOFTWARE\\Kavrinel\\Dorvane\\FrameTest", true));
    ASSERT_TRUE(raw.SetString("ListWidth", "150"));
  }

  DvSettingsKey* read = OpenSettingsKey("frametest", 0);  // names compare without case
  ASSERT_NE(read, nullptr);
  int32_t value = 7;
  EXPECT_EQ(ReadSettingsDword(read, "TreeWidth", &value), 1);
  EXPECT_EQ(value, -5);
  value = 7;
  EXPECT_EQ(ReadSettingsDword(read, "ListWidth", &value), 0);  // a string
  EXPECT_EQ(ReadSettingsDword(read, "Missing", &value), 0);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(WriteSettingsDword(read, "TreeWidth", 1), 0);  // opened for reading
  CloseSettingsKey(read);
  EXPECT_EQ(ReadSettingsDword(nullptr, "TreeWidth", &value), 0);
  CloseSettingsKey(nullptr);
}

std::vector<uint8_t> Record(uint16_t size, uint16_t kind, uint32_t image, uint16_t command,
                            uint16_t flags) {
  std::vector<uint8_t> bytes;
  auto put = [&bytes](uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  put(size, 2);
  put(kind, 2);
  put(image, 4);
  put(command, 2);
  put(flags, 2);
  put(0, 1);
  return bytes;
}

std::vector<uint8_t> Table(const std::vector<std::vector<uint8_t>>& records) {
  std::vector<uint8_t> table;
  for (const auto& record : records) table.insert(table.end(), record.begin(), record.end());
  return table;
}

TEST(ToolbarTableTest, ReadsButtonsUpToTheEndAndRefusesMalformedTables) {
  const auto end = Record(13, DVPREZEN_TOOLBAR_END, 0, 0, 0);
  std::vector<std::vector<uint8_t>> unended(DVPREZEN_TOOLBAR_RECORDS_MAX + 1, Record(13, 1, 2, 3, 0));
  unended.push_back(end);
  struct Case {
    const char* name;
    std::vector<uint8_t> table;
    bool ok;
    size_t buttons;
  } cases[] = {
      {"three buttons", Table({Record(13, 8, 19, 1610, 3), Record(13, 0x81, 62, 137, 3),
                               Record(13, 1, 79, 139, 0x19), end}),
       true, 3},
      {"only the end", end, true, 0},
      {"a pressed end is still the end", Record(13, DVPREZEN_TOOLBAR_END | 0x80, 0, 0, 0), true, 0},
      {"a record of another size", Table({Record(13, 1, 2, 3, 0), Record(12, 1, 2, 3, 0), end}),
       false, 0},
      {"no end within the limit", Table(unended), false, 0},
  };
  for (const Case& c : cases) {
    std::vector<dvprezen::ToolbarButton> buttons(1);
    EXPECT_EQ(dvprezen::ReadToolbarTable(c.table.data(), &buttons), c.ok) << c.name;
    EXPECT_EQ(buttons.size(), c.buttons) << c.name;
  }

  std::vector<dvprezen::ToolbarButton> buttons;
  auto browser = Table({Record(13, 8, 19, 1610, 3), Record(13, 0x81, 62, 137, 3), end});
  ASSERT_TRUE(dvprezen::ReadToolbarTable(browser.data(), &buttons));
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].kind, 8);
  EXPECT_FALSE(buttons[0].pressed);
  EXPECT_EQ(buttons[0].image, 19u);
  EXPECT_EQ(buttons[0].command, 1610);
  EXPECT_EQ(buttons[1].kind, 1);
  EXPECT_TRUE(buttons[1].pressed);
  EXPECT_EQ(buttons[1].flags, 3);
  EXPECT_FALSE(dvprezen::ReadToolbarTable(nullptr, &buttons));
}

}  // namespace
