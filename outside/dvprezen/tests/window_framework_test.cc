// Tests of the window framework's message maps: the packed entry, the first match, control
// ids for commands and notifications only, the base map, and the default processing.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "dvprezen_windows.h"

namespace {

constexpr uint32_t kPaint = 0x000F;
constexpr uint32_t kSize = 0x0005;

std::vector<std::string> g_calls;

intptr_t DV_STDCALL OnOk(DvWindowObject*) {
  g_calls.push_back("ok");
  return 1;
}
intptr_t DV_STDCALL OnAnyCommand(DvWindowObject*) {
  g_calls.push_back("any command");
  return 2;
}
intptr_t DV_STDCALL OnPaint(DvWindowObject* w) {
  g_calls.push_back("paint " + std::to_string(w->wparam));
  return 3;
}
intptr_t DV_STDCALL OnList(DvWindowObject*) {
  g_calls.push_back("list notify");
  return 4;
}
intptr_t DV_STDCALL OnBaseSize(DvWindowObject*) {
  g_calls.push_back("base size");
  return 5;
}
intptr_t DV_STDCALL OnSecondPaint(DvWindowObject*) {
  g_calls.push_back("second paint");
  return 6;
}

const DvMessageMapEntry kBaseEntries[] = {{kSize, 0, OnBaseSize}, {kPaint, 0, OnSecondPaint}};
const DvMessageMap kBaseMap = {nullptr, kBaseEntries, 2};
const DvMessageMapEntry kEntries[] = {
    {DVPREZEN_WM_COMMAND, 1, OnOk}, {DVPREZEN_WM_COMMAND, 0, OnAnyCommand},
    {kPaint, 77, OnPaint},  // the control id means nothing for other messages
    {kPaint, 0, OnSecondPaint},     {DVPREZEN_WM_NOTIFY, 1006, OnList},
};
const DvMessageMap kMap = {&kBaseMap, kEntries, 5};

class Window : public DvWindowObject {
 public:
  intptr_t DefaultProcessing() override {
    g_calls.push_back("default");
    return -7;
  }
  const DvMessageMap* GetMessageMap() override { return &kMap; }
};

TEST(WindowFrameworkTest, EntriesArePackedAsTheMapsExpect) {
  EXPECT_EQ(offsetof(DvMessageMapEntry, control), 4u);
  EXPECT_EQ(offsetof(DvMessageMapEntry, handler), 6u);
#if UINTPTR_MAX == 0xFFFFFFFFu
  EXPECT_EQ(sizeof(DvMessageMapEntry), 10u);
#endif
}

TEST(WindowFrameworkTest, DispatchTable) {
  // A notification header {window, id, code} as the list sends it.
  uintptr_t list_header[3] = {0, 1006, 0};
  uintptr_t other_header[3] = {0, 1007, 0};
  struct Case {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
    intptr_t result;
    const char* call;
  } cases[] = {
      {DVPREZEN_WM_COMMAND, 1, 0, 1, "ok"},
      {DVPREZEN_WM_COMMAND, (5u << 16) | 1, 0, 1, "ok"},  // the notification code is not the id
      {DVPREZEN_WM_COMMAND, 2, 0, 2, "any command"},
      {kPaint, 9, 0, 3, "paint 9"},  // first match wins
      {DVPREZEN_WM_NOTIFY, 0, reinterpret_cast<intptr_t>(list_header), 4, "list notify"},
      {DVPREZEN_WM_NOTIFY, 0, reinterpret_cast<intptr_t>(other_header), -7, "default"},
      {kSize, 0, 0, 5, "base size"},  // from the base class's map
      {0x0100, 0, 0, -7, "default"},
  };
  Window window;
  for (const Case& c : cases) {
    g_calls.clear();
    EXPECT_EQ(window.Handle(c.message, c.wparam, c.lparam), c.result) << c.call;
    EXPECT_EQ(g_calls, std::vector<std::string>{c.call});
    EXPECT_EQ(window.message, c.message);  // held for the handler
  }
  EXPECT_EQ(FindMessageMapEntry(nullptr, kPaint, 0), nullptr);
  EXPECT_EQ(DispatchThroughMessageMap(nullptr), 0);
}

}  // namespace
