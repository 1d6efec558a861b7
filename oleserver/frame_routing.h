// The rules of the frame window: where a command goes, what the served object's
// notifications call on it, how the close box acts while a child is open, and which timer
// ends the program. The Win32 frame procedure carries out the answers.
#pragma once

#include <cstdint>
#include <vector>

namespace dv::ole {

enum class CommandRoute {
  kHelp,                // ShowHelp with the arguments of HelpForCommand
  kSwallow,             // the library refused the command
  kDefault,             // DefFrameWindowProc
  kServedNotification,  // a notification of the served object (answered with 0)
  kServedLocalHelp,     // private message 1610 to the served object's window
};

// The route of WM_COMMAND `wparam`: the Help menu's commands (221 to 223, code 0) show
// help; in the library's mode 2 (`library_mode`, the kernel context's mode byte) its
// IsCommandAllowed answer `allowed` decides; else control id 999 is the served object's,
// and local help (low word 222) goes to the served object while it runs (`served_state`
// 1 or more; -1 when there is none).
CommandRoute RouteFrameCommand(uintptr_t wparam, uint8_t library_mode, bool allowed,
                               int served_state);

// The ShowHelp arguments of the Help menu's commands 221, 222, 223.
struct HelpCall {
  int topic_kind;
  int topic;
};
HelpCall HelpForCommand(int command);

// What the frame reads of the served object for a notification.
struct ServedObjectView {
  int state = 0;           // 0 not yet running, 1 running
  uint32_t flags = 0;
  bool has_window = false;
  bool sender_is_window = false;     // the notification came from its window
  bool sender_in_window = false;     // ... or from a child of it
  bool unsaved_work = false;         // its interface's slot-4 answer
  bool changed = false;
};

// One call of an operation of the served object's table.
struct SlotCall {
  int slot;
  intptr_t argument;  // 0 when the operation takes none
  bool operator==(const SlotCall&) const = default;
};

struct NotificationOutcome {
  uint32_t flags;  // the served object's flags word afterwards
  std::vector<SlotCall> calls;
};

// The served object's notification `code` (high word of wParam) from `sender`.
NotificationOutcome HandleServedNotification(int code, const ServedObjectView& object,
                                             intptr_t sender);

// The close box (SC_CLOSE) of the frame.
enum class CloseRoute {
  kDefault,           // DefFrameWindowProc
  kCloseEmbedded,     // the frame sends itself WM_COMMAND 346
  kCloseActiveChild,  // WM_CLOSE to the active MDI child
};
CloseRoute RouteFrameClose(bool child_active, int served_state);

// The bit the frame sets in the served object's flags for notification 4.
inline constexpr uint32_t kServedFlagTouched = 0x20;

}  // namespace dv::ole
