// The idle exit of DVOLE417: started with the server, the frame's timer 1 ends the program
// 30 seconds later unless the view control stops it first (it shows the browser or keeps
// the server for its object).
#pragma once

#include <cstdint>

namespace dv::ole {

// Window timers as the frame has them (SetTimer and KillTimer on the frame window), so that
// a test runs the timer on a fake clock.
class TimerHost {
 public:
  virtual ~TimerHost() = default;
  // Sets timer `id` to fire every `ms` milliseconds; answers the id (0 on failure).
  virtual uintptr_t SetTimer(uintptr_t id, uint32_t ms) = 0;
  virtual void KillTimer(uintptr_t id) = 0;
};

class IdleTimer {
 public:
  // Starts the idle timer (a second start restarts it).
  void Start(TimerHost& host);
  // Kills the timer when one is set and clears its id.
  void Stop(TimerHost& host);
  bool running() const { return id_ != 0; }
  uintptr_t id() const { return id_; }

  // Whether a WM_TIMER with `timer_id` is the idle time passing: only the idle timer,
  // while it runs, ends the program; the frame's other timers do not.
  bool IsIdleExpiry(uintptr_t timer_id) const;

 private:
  uintptr_t id_ = 0;
};

}  // namespace dv::ole
