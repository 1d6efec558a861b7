// Message maps of the window framework: each window class names its handlers by message
// and control id; the first matching entry wins, and without one the default processing
// runs. On the 32-bit build an entry is packed in 10 bytes (message, control id, handler)
// as the presentation library reads it.
#pragma once

#include <cstdint>

namespace dv::ole {

// Messages that the maps and the models name (their Win32 numbers).
inline constexpr uint32_t kWmCreate = 0x0001;
inline constexpr uint32_t kWmDestroy = 0x0002;
inline constexpr uint32_t kWmSize = 0x0005;
inline constexpr uint32_t kWmSetFocus = 0x0007;
inline constexpr uint32_t kWmPaint = 0x000F;
inline constexpr uint32_t kWmClose = 0x0010;
inline constexpr uint32_t kWmSetCursor = 0x0020;
inline constexpr uint32_t kWmDrawItem = 0x002B;
inline constexpr uint32_t kWmMeasureItem = 0x002C;
inline constexpr uint32_t kWmVKeyToItem = 0x002E;
inline constexpr uint32_t kWmNotify = 0x004E;
inline constexpr uint32_t kWmCommand = 0x0111;
inline constexpr uint32_t kWmSysCommand = 0x0112;
inline constexpr uint32_t kWmTimer = 0x0113;
inline constexpr uint32_t kWmMenuChar = 0x0120;
inline constexpr uint32_t kWmMouseMove = 0x0200;
inline constexpr uint32_t kWmLButtonDown = 0x0201;
inline constexpr uint32_t kWmLButtonUp = 0x0202;
inline constexpr uint32_t kWmCaptureChanged = 0x0215;

class FrameworkWindow;
// A handler reads the message from its window object and answers the message's result.
using MessageHandler = intptr_t (*)(FrameworkWindow& window);

#if UINTPTR_MAX == 0xFFFFFFFFu
#pragma pack(push, 1)
#endif
struct MessageMapEntry {
  uint32_t message;
  uint16_t control_id;  // WM_COMMAND and WM_NOTIFY: the sending control; 0 any
  MessageHandler handler;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
#pragma pack(pop)
static_assert(sizeof(MessageMapEntry) == 10, "the library reads 10-byte entries");
#endif

struct MessageMap {
  const MessageMap* base;  // null: no base class
  const MessageMapEntry* entries;
  uint16_t count;
};

// The first entry of `map` (then of its bases) that handles `message`: WM_COMMAND matches
// by the low word of `wparam`, WM_NOTIFY by `wparam` (the sender's id), an entry with
// control id 0 matches any. Null when none does.
const MessageMapEntry* FindMessageEntry(const MessageMap& map, uint32_t message, uintptr_t wparam);

}  // namespace dv::ole
