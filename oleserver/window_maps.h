// The message maps of DVOLE417's windows as data: for each window class the messages and
// control ids in the order the first matching entry wins, each naming its handler by its
// place in the class's handler list. The windows build dvprezen's maps from them with
// their own handlers, so the routing is tested without windows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dvprezen_windows.h"
#include "oleserver/server_limits.h"

namespace dv::ole {

// Messages that the maps name (their Win32 numbers).
inline constexpr uint32_t kWmCreate = 0x0001;
inline constexpr uint32_t kWmDestroy = 0x0002;
inline constexpr uint32_t kWmSize = 0x0005;
inline constexpr uint32_t kWmSetFocus = 0x0007;
inline constexpr uint32_t kWmPaint = 0x000F;
inline constexpr uint32_t kWmSetCursor = 0x0020;
inline constexpr uint32_t kWmDrawItem = 0x002B;
inline constexpr uint32_t kWmMeasureItem = 0x002C;
inline constexpr uint32_t kWmVKeyToItem = 0x002E;
inline constexpr uint32_t kWmNotify = DVPREZEN_WM_NOTIFY;
inline constexpr uint32_t kWmCommand = DVPREZEN_WM_COMMAND;
inline constexpr uint32_t kWmMenuChar = 0x0120;
inline constexpr uint32_t kWmMouseMove = 0x0200;
inline constexpr uint32_t kWmLButtonDown = 0x0201;
inline constexpr uint32_t kWmLButtonUp = 0x0202;
inline constexpr uint32_t kWmCaptureChanged = 0x0215;
inline constexpr uint32_t kWmTimer = 0x0113;
// The kernel's watch of the servers' registration (DV_SERVER_WATCH_MESSAGE).
inline constexpr uint32_t kMsgServersChanged = 0x8417;

// One entry of a map: message, control id (0 any) and the handler's place.
struct MapRow {
  uint32_t message;
  uint16_t control;
  int handler;
};

// The split window's handlers, in the order of its map.
enum SplitHandler {
  kSplitDestroy, kSplitSize, kSplitPaint, kSplitSetFocus, kSplitLButtonDown, kSplitMouseMove,
  kSplitLButtonUp, kSplitTreeNotify, kSplitListNotify, kSplitNewItem, kSplitForwardNotify,
  kSplitIgnoreCommand, kSplitVKeyToItem, kSplitMeasureItem, kSplitDrawItem,
  kSplitCaptureChanged, kSplitServersChanged, kSplitTimer, kSplitHandlerCount
};
inline constexpr MapRow kSplitWindowMap[] = {
    {kWmDestroy, 0, kSplitDestroy},
    {kWmSize, 0, kSplitSize},
    {kWmPaint, 0, kSplitPaint},
    {kWmSetFocus, 0, kSplitSetFocus},
    {kWmLButtonDown, 0, kSplitLButtonDown},
    {kWmMouseMove, 0, kSplitMouseMove},
    {kWmLButtonUp, 0, kSplitLButtonUp},
    {kWmNotify, kIdTree, kSplitTreeNotify},
    {kWmNotify, kIdList, kSplitListNotify},
    {kWmCommand, kCmdNewItem, kSplitNewItem},
    {kWmNotify, 0, kSplitForwardNotify},
    {kWmCommand, 0, kSplitIgnoreCommand},
    {kWmVKeyToItem, 0, kSplitVKeyToItem},
    {kWmMeasureItem, 0, kSplitMeasureItem},
    {kWmDrawItem, 0, kSplitDrawItem},
    // A drag whose capture is taken away ends there, and its track is erased.
    {kWmCaptureChanged, 0, kSplitCaptureChanged},
    // The server list is refreshed when the registration changes and after a disconnection.
    {kMsgServersChanged, 0, kSplitServersChanged},
    {kWmTimer, 0, kSplitTimer},
};

// The browser's handlers (an MDI child).
enum BrowserHandler {
  kBrowserCreate, kBrowserDestroy, kBrowserSize, kBrowserSetFocus, kBrowserCommand,
  kBrowserMenuChar, kBrowserAnswerChildType, kBrowserLocalHelp, kBrowserHandlerCount
};
inline constexpr MapRow kBrowserWindowMap[] = {
    {kWmCreate, 0, kBrowserCreate},
    {kWmDestroy, 0, kBrowserDestroy},
    {kWmSize, 0, kBrowserSize},
    {kWmSetFocus, 0, kBrowserSetFocus},
    {kWmCommand, 0, kBrowserCommand},
    {kWmMenuChar, 0, kBrowserMenuChar},
    {kMsgChildType, 0, kBrowserAnswerChildType},
    {kMsgLocalHelp, 0, kBrowserLocalHelp},
};

// The control panel's handlers.
enum PanelHandler { kPanelSize, kPanelSetCursor, kPanelCommand, kPanelTabChange, kPanelHandlerCount };
inline constexpr MapRow kPanelWindowMap[] = {
    {kWmSize, 0, kPanelSize},
    {kWmSetCursor, 0, kPanelSetCursor},
    {kWmCommand, 0, kPanelCommand},
    {kWmNotify, kIdTab, kPanelTabChange},
};

// Fills `entries` (as many as `rows`) with the rows' messages and controls and the handlers
// `handlers[row.handler]`.
void BuildMessageMap(const MapRow* rows, size_t count, const DvMessageHandler* handlers,
                     DvMessageMapEntry* entries);

}  // namespace dv::ole
