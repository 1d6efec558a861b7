// The frame's rules: the command line, the idle exit on a fake clock, where commands and
// the served object's notifications go, and the windows' message maps.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "fake_clock.h"
#include "oleserver/command_line.h"
#include "oleserver/frame_routing.h"
#include "oleserver/idle_timer.h"
#include "oleserver/window_maps.h"
#include "oleserver/server_limits.h"

namespace dv::ole {
namespace {

// The tests feed tables of input to the frame's decision functions and compare the answers: a
// parsed command line, a route, a list of slot calls, a handler's place in a message map. No
// window is created. Time comes from FakeClock, whose Advance gives the ids of the timers that
// fired, and IdleTimer tells whether an id is its own. Message maps are built from their rows with
// dummy handlers that return their own index, so a lookup can be checked as a number.
TEST(CommandLineTest, TheSwitchAndTheStatusText) {
  struct Case {
    const char* text;
    bool embedding;
    int status;
  };
  // The switch needs "-" or "/" in front, matches in upper or lower case and must end as a word:
  // the comma in "-Embedding," ends it, the "s" of "-Embeddings" does not. In these rows "&*"
  // selects the other status text both before and after the switch; "&" alone or in front of a
  // name does not.
  const Case cases[] = {
      {"-Embedding", true, kStringStartingServer},
      {"/EMBEDDING", true, kStringStartingServer},
      {"  xEmbedding", false, kStringStartingServer},  // a first word is the program's name
      {"Embedding", false, kStringStartingServer},
      {"DVOLE417.EXE -Embedding", true, kStringStartingServer},
      {"DVOLE417.EXE-embedding", true, kStringStartingServer},  // the name ends at "-"
      {"-Embedding &*", true, kStringLookingForServers},
      {"-Embedding &Server1", true, kStringStartingServer},
      {"&*;-embedding", true, kStringLookingForServers},
      {"-Embeddings", false, kStringStartingServer},
      {"-Embedding,\r\n&*x", true, kStringLookingForServers},
      {"", false, kStringStartingServer},
      {"   ", false, kStringStartingServer},
      {"&", false, kStringStartingServer},
  };
  for (const Case& c : cases) {
    CommandLine line = ParseCommandLine(c.text);
    EXPECT_EQ(line.embedding, c.embedding) << c.text;
    EXPECT_EQ(StartupStatusString(line), c.status) << c.text;
  }
}

// Runs the frame's timer handling for `ms`: true when the program ended.
bool RunFor(FakeClock& clock, const IdleTimer& idle, uint32_t ms) {
  // Ids of other timers are passed over. The clock has moved the full `ms` even when the loop
  // returns early.
  for (uintptr_t id : clock.Advance(ms)) {
    if (idle.IsIdleExpiry(id)) return true;
  }
  return false;
}

TEST(IdleTimerTest, EndsTheUnusedProgramAfterThirtySecondsAndOnlyByItsOwnId) {
  FakeClock clock;
  IdleTimer idle;
  idle.Start(clock);
  EXPECT_TRUE(idle.running());
  // The server list's refresh timer fires meanwhile and ends nothing.
  clock.SetTimer(kServerRefreshTimerId, kServerRefreshDelayMs);
  // The two calls add up to exactly kIdleTimeoutMs, so the exit may come neither one millisecond
  // early nor one late.
  EXPECT_FALSE(RunFor(clock, idle, kIdleTimeoutMs - 1));
  EXPECT_TRUE(RunFor(clock, idle, 1));
}

TEST(IdleTimerTest, StoppedByTheViewControlItNeverFires) {
  FakeClock clock;
  IdleTimer idle;
  idle.Start(clock);
  EXPECT_FALSE(RunFor(clock, idle, 20000));
  idle.Stop(clock);
  EXPECT_FALSE(idle.running());
  // A stopped timer refuses even its own id, so a timer message already queued when Stop ran
  // cannot end the program.
  EXPECT_FALSE(idle.IsIdleExpiry(kIdleTimerId));
  EXPECT_FALSE(RunFor(clock, idle, 10 * kIdleTimeoutMs));
  idle.Stop(clock);  // a second stop is harmless
  // Id 0 stands for "no timer", also after the repeated stop.
  EXPECT_EQ(idle.id(), 0u);
}

TEST(FrameRoutingTest, Commands) {
  struct Case {
    uintptr_t wparam;
    uint8_t mode;
    bool allowed;
    int state;
    CommandRoute route;
  };
  // WM_COMMAND packs two values: the low word is the command id, the high word is 1 for an
  // accelerator and 0 for a menu. 0x10000 | id is therefore the same command given by key.
  const uintptr_t accelerator = 1u << 16;
  // For a control the high word is its notification code, here 4, and the low word the control's
  // id.
  const uintptr_t notification = (4u << 16) | kServedNotifyId;
  // Local help from the menu goes to the frame's help even with state 1; from the accelerator it
  // goes to the served object, but only with state 1. Command 500 is swallowed when mode is 2 and
  // `allowed` is false; changing either one gives the default route.
  const Case cases[] = {
      {kCmdHelpOnHelp, 0, false, -1, CommandRoute::kHelp},
      {kCmdHelpTopics, 2, false, -1, CommandRoute::kHelp},  // help runs in every mode
      {kCmdLocalHelp, 0, false, 1, CommandRoute::kHelp},
      {accelerator | kCmdLocalHelp, 0, false, 1, CommandRoute::kServedLocalHelp},
      {accelerator | kCmdLocalHelp, 0, false, 0, CommandRoute::kDefault},
      {notification, 0, false, 1, CommandRoute::kServedNotification},
      {notification, 2, true, 1, CommandRoute::kDefault},  // mode 2: the library decides
      {500, 2, false, 1, CommandRoute::kSwallow},
      {500, 2, true, 1, CommandRoute::kDefault},
      {500, 0, false, 1, CommandRoute::kDefault},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RouteFrameCommand(c.wparam, c.mode, c.allowed, c.state), c.route) << c.wparam;
  }
  EXPECT_EQ(HelpForCommand(kCmdHelpOnHelp).topic, 1);
  EXPECT_EQ(HelpForCommand(kCmdLocalHelp).topic, 2);
  EXPECT_EQ(HelpForCommand(kCmdHelpTopics).topic_kind, 11);
}

TEST(FrameRoutingTest, NotificationsOfTheServedObject) {
  // Each later view is a copy with one or two fields changed, so the copies must come after the
  // fields set here. `stranger` starts from `child` and ends with both sender flags false.
  ServedObjectView window_running;
  window_running.state = 1;
  window_running.has_window = true;
  window_running.sender_is_window = true;
  ServedObjectView dirty = window_running;
  dirty.unsaved_work = true;
  ServedObjectView changed = window_running;
  changed.changed = true;
  ServedObjectView child = window_running;
  child.sender_is_window = false;
  child.sender_in_window = true;
  ServedObjectView stranger = child;
  stranger.sender_in_window = false;
  ServedObjectView loading = window_running;
  loading.state = 0;
  ServedObjectView windowless;
  windowless.state = 1;

  struct Case {
    int code;
    ServedObjectView object;
    std::vector<SlotCall> calls;
    bool touched;
  };
  // Slots 33 and 30 must receive this value; the other expected arguments are 0 or 1, so a mix-up
  // would show.
  const intptr_t sender = 0x1234;
  // Each call is {slot, argument}, and the order counts. Code 4 is taken from the window or from
  // one inside it, code 2 only from the window itself. With unsaved work or a change, code 2 puts
  // slot 25 between 32 and 27. A loading object (state 0) is still marked touched by code 4, but
  // no slot is called.
  const Case cases[] = {
      {4, window_running, {{28, 0}}, true},
      {4, child, {{28, 0}}, true},
      {4, loading, {}, true},
      {4, stranger, {}, false},
      {2, window_running, {{32, 0}, {27, 1}}, false},
      {2, dirty, {{32, 0}, {25, 0}, {27, 1}}, false},
      {2, changed, {{32, 0}, {25, 0}, {27, 1}}, false},
      {2, loading, {}, false},
      {2, child, {}, false},
      {1, windowless, {{33, sender}}, false},
      {1, window_running, {}, false},
      {3, stranger, {{29, 0}}, false},
      {7, stranger, {{30, sender}}, false},
      {8, stranger, {{31, 0}}, false},
      {5, window_running, {}, false},
  };
  for (const Case& c : cases) {
    NotificationOutcome outcome = HandleServedNotification(c.code, c.object, sender);
    EXPECT_EQ(outcome.calls, c.calls) << "code " << c.code;
    // Only the touched bit is compared; other flags may be set without failing the row.
    EXPECT_EQ((outcome.flags & kServedFlagTouched) != 0, c.touched) << "code " << c.code;
  }
}

TEST(FrameRoutingTest, TheCloseBox) {
  // The second argument is varied only with a first argument of true: 0, 1 and 2 then take three
  // routes, and 2 ends at the same default as false.
  EXPECT_EQ(RouteFrameClose(false, 0), CloseRoute::kDefault);
  EXPECT_EQ(RouteFrameClose(true, 0), CloseRoute::kCloseEmbedded);
  EXPECT_EQ(RouteFrameClose(true, 1), CloseRoute::kCloseActiveChild);
  EXPECT_EQ(RouteFrameClose(true, 2), CloseRoute::kDefault);
}

// Each handler answers its place in its class's list.
template <int N>
intptr_t DV_STDCALL Answer(DvWindowObject*) {
  return N;
}

template <int... N>
std::vector<DvMessageHandler> Handlers(std::integer_sequence<int, N...>) {
  // The pack expands in order, so element i is Answer<i> and calling it returns i.
  return {&Answer<N>...};
}

// The handler's place that a class's map gives (message, control), or -1 for none.
// Every class has fewer handlers than the split window.
static_assert(int{kBrowserHandlerCount} <= int{kSplitHandlerCount} &&
              int{kPanelHandlerCount} <= int{kSplitHandlerCount});

int Route(const MapRow* rows, size_t count, uint32_t message, uint16_t control) {
  // Built once, on the first call, and sized for the split window, so the smaller classes' handler
  // indexes stay in range too.
  static const std::vector<DvMessageHandler> handlers =
      Handlers(std::make_integer_sequence<int, kSplitHandlerCount>());
  std::vector<DvMessageMapEntry> entries(count);
  BuildMessageMap(rows, count, handlers.data(), entries.data());
  // The map only points into `entries`, so it must not outlive this call.
  DvMessageMap map{nullptr, entries.data(), static_cast<uint16_t>(count)};
  const DvMessageMapEntry* entry = FindMessageMapEntry(&map, message, control);
  return entry == nullptr ? -1 : static_cast<int>(entry->handler(nullptr));
}

TEST(WindowMapsTest, SplitWindowRoutesTreeListAndOtherControls) {
  struct Case {
    uint32_t message;
    uint16_t control;
    int handler;
  };
  // A notification from kIdTab has no row of its own here and falls to the forwarding handler,
  // while kWmSize finds its handler although a control id is given.
  const Case cases[] = {
      {kWmNotify, kIdTree, kSplitTreeNotify},
      {kWmNotify, kIdList, kSplitListNotify},
      {kWmNotify, kIdTab, kSplitForwardNotify},  // any other control goes to the parent
      {kWmCommand, kCmdNewItem, kSplitNewItem},
      {kWmCommand, 10, kSplitIgnoreCommand},
      {kWmLButtonUp, 0, kSplitLButtonUp},
      {kWmSize, kIdTree, kSplitSize},  // the control counts only for commands and notifications
      {kWmDrawItem, 0, kSplitDrawItem},
      {kWmCaptureChanged, 0, kSplitCaptureChanged},
      {kMsgServersChanged, 0, kSplitServersChanged},
      {kWmTimer, kServerRefreshTimerId, kSplitTimer},
      {kWmMenuChar, 0, -1},  // the default processing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Route(kSplitWindowMap, std::size(kSplitWindowMap), c.message, c.control), c.handler)
        << c.message << "/" << c.control;
  }
  // Adding or removing a map row means changing this count as well.
  EXPECT_EQ(std::size(kSplitWindowMap), 18u);
}

TEST(WindowMapsTest, BrowserAndPanel) {
  struct Case {
    const MapRow* rows;
    size_t count;
    uint32_t message;
    uint16_t control;
    int handler;
  };
  const size_t browser = std::size(kBrowserWindowMap), panel = std::size(kPanelWindowMap);
  // Unlike the split window, the panel has no handler for notifications of other controls: kIdList
  // finds nothing and gives -1.
  const Case cases[] = {
      {kBrowserWindowMap, browser, kWmCommand, kCmdFolderMode, kBrowserCommand},
      {kBrowserWindowMap, browser, kMsgChildType, 0, kBrowserAnswerChildType},
      {kBrowserWindowMap, browser, kMsgLocalHelp, 0, kBrowserLocalHelp},
      {kBrowserWindowMap, browser, kWmMenuChar, 0, kBrowserMenuChar},
      {kBrowserWindowMap, browser, kWmPaint, 0, -1},
      {kPanelWindowMap, panel, kWmNotify, kIdTab, kPanelTabChange},
      {kPanelWindowMap, panel, kWmNotify, kIdList, -1},
      {kPanelWindowMap, panel, kWmCommand, kCmdUseCopy, kPanelCommand},
      {kPanelWindowMap, panel, kWmSetCursor, 0, kPanelSetCursor},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Route(c.rows, c.count, c.message, c.control), c.handler) << c.message;
  }
  EXPECT_EQ(browser, 8u);
  EXPECT_EQ(panel, 4u);
  // With 4-byte pointers a naturally aligned entry would have a size divisible by 4; 10 bytes
  // holds only while the struct is packed.
  if (sizeof(void*) == 4) {
    EXPECT_EQ(sizeof(DvMessageMapEntry), 10u);
  }
}

}  // namespace
}  // namespace dv::ole
