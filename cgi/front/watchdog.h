// The watchdog of dvcgi: what main does when the executive thread overran the time-out.
#pragma once

namespace dv {

class WatchedThread;

// Stops the executive thread, writes the time-out page, and when the current request is
// logged on, sends "DVCGI: timeout termination (<WWW object>)" to the server and
// disconnects (on a helper thread that gets kWatchdogDisconnectWaitMs: a stopped thread
// may hold a lock that they need). The request's log is never written. Then the process
// ends at once with exit code 0, or 99 when the thread could not be stopped or ended. When
// it could not be stopped, only the page's write and the end are done, which is also all
// that is safe when this runs in that thread's signal handler (WatchCaller).
[[noreturn]] void RunWatchdog(WatchedThread& executive);

}  // namespace dv
