// The callbacks that the view control calls: the table's order, the idle exit that slots 5
// and 8 stop, and what the served object's view window answers lead to.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "fake_clock.h"
#include "oleserver/server_callbacks.h"
#include "oleserver/server_limits.h"

namespace dv::ole {
namespace {

// The tests make a ServerCallbacks over this host and call its table's entries with the record as
// first argument, as the view control does. The host writes most calls to `log` in order, so a
// test compares one list to check both which calls were made and their sequence. Its Timers() is
// the FakeClock, so the idle exit runs on time that Expired advances.
class RecordingHost : public ServerHost {
 public:
  void* LoadMainMenu() override { return &menu; }
  void* MainWindow() override { return &frame; }
  intptr_t HandleServerSlot2(ServerCallbacks* self, int argument) override {
    // " self" appears only when the record passed in is the one the test stored in `seen`, which
    // is null until then.
    log.push_back("slot2 " + std::to_string(argument) + (self == seen ? " self" : ""));
    return 12;
  }
  // The sum shows that both arguments arrived: 3 and 4 give 7.
  intptr_t HandleServerSlot7(ServerCallbacks*, intptr_t a, intptr_t b) override { return a + b; }
  void ShowFrame() override { log.push_back("show frame"); }
  void OpenBrowser() override { log.push_back("open browser"); }
  int EditServedObject(void* served) override {
    log.push_back(served == &object ? "edit served" : "edit other");
    return answer;
  }
  void CallServedSlot(void*, int slot, intptr_t argument) override {
    log.push_back("slot " + std::to_string(slot) + " " + std::to_string(argument));
  }
  void ShowEditFailure(int answer) override { log.push_back("failure " + std::to_string(answer)); }
  TimerHost& Timers() override { return clock; }

  int menu = 0, frame = 0, object = 0;
  int answer = 1;
  ServerCallbacks* seen = nullptr;
  std::vector<std::string> log;
  FakeClock clock;
};

// `callbacks` must have been made over the same `host`, since its idle timer was set on that
// host's clock.
bool Expired(RecordingHost& host, const ServerCallbacks& callbacks, uint32_t ms) {
  for (uintptr_t id : host.clock.Advance(ms)) {
    if (callbacks.idle.IsIdleExpiry(id)) return true;
  }
  return false;
}

TEST(ServerCallbacksTest, TableOrderAndPassedCalls) {
  static_assert(offsetof(ServerCallbackTable, load_main_menu) == 0 * sizeof(void*));
  static_assert(offsetof(ServerCallbackTable, handle_server_slot3) == 3 * sizeof(void*));
  static_assert(offsetof(ServerCallbackTable, stop_idle_timer) == 8 * sizeof(void*));
  // With the table pointer first, a pointer to the record can be used like a pointer to an object
  // with a function table.
  static_assert(offsetof(ServerCallbacks, table) == 0);
  RecordingHost host;
  int slot3 = 0;
  ServerCallbacks callbacks = MakeServerCallbacks(host, &slot3);
  host.seen = &callbacks;
  const ServerCallbackTable& t = *callbacks.table;
  EXPECT_EQ(t.load_main_menu(&callbacks), &host.menu);
  EXPECT_EQ(t.get_main_window(&callbacks), &host.frame);
  // The release entry passes -1 to the host's slot 2 handler and returns that handler's 12
  // unchanged.
  EXPECT_EQ(t.forward_release(&callbacks), 12);
  EXPECT_EQ(host.log, (std::vector<std::string>{"slot2 -1 self"}));
  // Slot 3 holds the pointer given to MakeServerCallbacks itself; it is compared and not called.
  EXPECT_EQ(t.handle_server_slot3, &slot3);
  EXPECT_EQ(t.forward_notify(&callbacks, 3, 4), 7);
  t.set_served_object(&callbacks, &host.object);
  EXPECT_EQ(callbacks.served, &host.object);
}

TEST(ServerCallbacksTest, ShowingTheBrowserOrStoppingEndsTheIdleExit) {
  for (int slot : {5, 8}) {
    RecordingHost host;
    ServerCallbacks callbacks = MakeServerCallbacks(host, nullptr);
    StartIdleTimer(callbacks);
    EXPECT_FALSE(Expired(host, callbacks, kIdleTimeoutMs - 1000));
    if (slot == 5) {
      callbacks.table->show_browser(&callbacks);
      EXPECT_EQ(host.log, (std::vector<std::string>{"show frame", "open browser"}));
    } else {
      callbacks.table->stop_idle_timer(&callbacks);
      EXPECT_TRUE(host.log.empty());
    }
    EXPECT_FALSE(callbacks.idle.running());
    EXPECT_FALSE(Expired(host, callbacks, 10 * kIdleTimeoutMs)) << slot;
  }
  // The counter-check: without slot 5 or 8 the same timer does expire, so the false results above
  // do not come from a timer that never ran.
  RecordingHost unused;
  ServerCallbacks idle = MakeServerCallbacks(unused, nullptr);
  StartIdleTimer(idle);
  EXPECT_TRUE(Expired(unused, idle, kIdleTimeoutMs));
}

TEST(ServerCallbacksTest, ActivatingTheServedObject) {
  struct Case {
    int answer;
    std::vector<std::string> log;
  };
  // Answers 1 and 2 both end in slot 27 with argument 1, so the answer itself is not passed on. 0
  // goes to slot 35, and a negative answer shows the failure first and then goes there too.
  const Case cases[] = {
      {1, {"show frame", "edit served", "slot 27 1"}},
      {2, {"show frame", "edit served", "slot 27 1"}},
      {0, {"show frame", "edit served", "slot 35 0"}},
      {-5, {"show frame", "edit served", "failure -5", "slot 35 0"}},  // never accepted
  };
  for (const Case& c : cases) {
    RecordingHost host;
    ServerCallbacks callbacks = MakeServerCallbacks(host, nullptr);
    callbacks.table->set_served_object(&callbacks, &host.object);
    host.answer = c.answer;
    callbacks.table->activate_served_object(&callbacks);
    EXPECT_EQ(host.log, c.log) << c.answer;
  }
}

}  // namespace
}  // namespace dv::ole
