// The idle exit of DVOLE417.
#include "oleserver/idle_timer.h"

#include "oleserver/server_limits.h"

namespace dv::ole {

// A failed SetTimer leaves the id 0, so the timer counts as not running.
void IdleTimer::Start(TimerHost& host) { id_ = host.SetTimer(kIdleTimerId, kIdleTimeoutMs); }

void IdleTimer::Stop(TimerHost& host) {
  if (id_ != 0) host.KillTimer(id_);
  // With the id cleared, a WM_TIMER that was already queued no longer passes IsIdleExpiry.
  id_ = 0;
}

bool IdleTimer::IsIdleExpiry(uintptr_t timer_id) const {
  return id_ != 0 && timer_id == id_;
}

}  // namespace dv::ole
