// The rules of the frame window.
#include "oleserver/frame_routing.h"

#include "oleserver/server_limits.h"

namespace dv::ole {

namespace {

// The library's restricted mode: it decides which commands run.
constexpr uint8_t kRestrictedMode = 2;

}  // namespace

// The order of the tests decides the route. With 222 in the low word and 1 in the high word,
// wparam is 0x000100DE: it equals none of the three help ids, so outside mode 2 it reaches the
// last test and goes to a running served object.
CommandRoute RouteFrameCommand(uintptr_t wparam, uint8_t library_mode, bool allowed,
                               int served_state) {
  // The Help menu's own commands (notification code 0); the same ids with another code,
  // such as an accelerator's, count as other commands.
  uintptr_t whole = wparam & 0xFFFFFFFFu;
  // Tested before the library mode, so these three show help even when the library would refuse
  // the command.
  if (whole == kCmdHelpOnHelp || whole == kCmdLocalHelp || whole == kCmdHelpTopics) {
    return CommandRoute::kHelp;
  }
  // In mode 2 this line always returns, so neither the served object's notifications nor its local
  // help are routed then.
  if (library_mode == kRestrictedMode) return allowed ? CommandRoute::kDefault : CommandRoute::kSwallow;
  int command = static_cast<int>(wparam & 0xFFFF);
  if (command == kServedNotifyId) return CommandRoute::kServedNotification;
  if (command == kCmdLocalHelp && served_state >= 1) return CommandRoute::kServedLocalHelp;
  return CommandRoute::kDefault;
}

HelpCall HelpForCommand(int command) {
  switch (command) {
    case kCmdHelpOnHelp: return {1, 1};
    case kCmdLocalHelp: return {1, 2};
    default: return {11, 0};
  }
}

// Works on a snapshot and calls nothing itself: the caller gets the new flags word and the calls
// in the order to make them. An unknown code leaves the flags as they were and the list empty.
NotificationOutcome HandleServedNotification(int code, const ServedObjectView& object,
                                             intptr_t sender) {
  NotificationOutcome outcome{object.flags, {}};
  switch (code) {
    case 4:
      if (object.sender_is_window || object.sender_in_window) {
        outcome.flags |= kServedFlagTouched;
        if (object.state == 1) outcome.calls.push_back({28, 0});
      }
      break;
    case 2:
      // Only the object's own window counts here, while code 4 also takes a child of it.
      if (!object.sender_is_window) break;
      if (object.state != 0) outcome.calls.push_back({32, 0});
      if (object.state == 1) {
        if (object.unsaved_work || object.changed) outcome.calls.push_back({25, 0});
        // With state 1 and unsaved work the calls are 32, 25, then 27 with argument 1; without
        // changes 25 is left out, and a state other than 0 and 1 gets 32 alone.
        outcome.calls.push_back({27, 1});
      }
      break;
    case 1:
      if (!object.has_window) outcome.calls.push_back({33, sender});
      break;
    case 3: outcome.calls.push_back({29, 0}); break;
    case 7: outcome.calls.push_back({30, sender}); break;
    case 8: outcome.calls.push_back({31, 0}); break;
    default: break;
  }
  return outcome;
}

CloseRoute RouteFrameClose(bool child_active, int served_state) {
  if (!child_active) return CloseRoute::kDefault;
  if (served_state == 0) return CloseRoute::kCloseEmbedded;
  if (served_state == 1) return CloseRoute::kCloseActiveChild;
  // Reached with -1 (no served object) and with states above 1.
  return CloseRoute::kDefault;
}

}  // namespace dv::ole
