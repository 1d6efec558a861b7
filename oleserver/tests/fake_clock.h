// A clock that the test moves, with window timers on it (the frame's SetTimer and
// KillTimer), for the idle exit.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "oleserver/idle_timer.h"

namespace dv::ole {

class FakeClock : public TimerHost {
 public:
  uintptr_t SetTimer(uintptr_t id, uint32_t ms) override {
    timers_[id] = {ms, now_ + ms};
    return id;
  }
  void KillTimer(uintptr_t id) override { timers_.erase(id); }
  // Moves the clock on; the ids of the timers that fired, in order.
  std::vector<uintptr_t> Advance(uint32_t ms) {
    std::vector<uintptr_t> fired;
    uint64_t end = now_ + ms;
    for (;;) {
      auto next = timers_.end();
      for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due)) {
          next = it;
        }
      }
      if (next == timers_.end()) break;
      now_ = next->second.due;
      next->second.due += next->second.period;
      fired.push_back(next->first);
    }
    now_ = end;
    return fired;
  }

 private:
  struct Timer {
    uint32_t period;
    uint64_t due;
  };
  uint64_t now_ = 0;
  std::map<uintptr_t, Timer> timers_;
};

}  // namespace dv::ole
