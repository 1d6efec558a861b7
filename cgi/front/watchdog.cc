// The watchdog of dvcgi: the time-out page, the server message and the disconnect of a
// request that overran the time-out, and the end of the process.
#include "cgi/front/watchdog.h"

#include <cstdio>

#include "cgi/diag/diag_limits.h"
#include "cgi/front/front_limits.h"
#include "cgi/front/process_pages.h"
#include "cgi/front/process_state.h"
#include "cgi/front/watched_thread.h"
#include "cgi/front/web_request.h"
#include "dvkernel.h"
#include "platform/temp_file.h"

namespace dv {
namespace {

// Bytes of the server message: the fixed text and a 31-byte object name.
constexpr size_t kTimeoutMessageSize = 96;

// The work that touches what the stopped thread may also have been using.
void TellServerAndDisconnect(void* /*unused*/) {
  if (WebRequest* request = CurrentRequest(); request != nullptr && request->logged_on()) {
    char message[kTimeoutMessageSize];
    std::snprintf(message, sizeof message, "DVCGI: timeout termination (%s)",
                  request->WwwObjectName());
    // The process ends next: a message that cannot be sent is lost with it.
    (void)ConnectionActivate(request->connection());
    (void)ServerMessageSend(request->connection(), message);
    request->DropConnection();
  }
  platform::RemovePrivateTempDirectory();
}

}  // namespace

void RunWatchdog(WatchedThread& executive) {
  bool stopped = executive.Stop();
  WriteProcessPage(ProcessPage::kTimeout, false);
  // A thread that did not stop is still using its request: it is left alone.
  if (stopped) {
#if !defined(_WIN32)
    // The helper's start takes heap memory (its handle, the new thread's own blocks), whose
    // lock the stopped thread may hold: a deadline that takes none ends the process should
    // the start or the helper overrun.
    (void)EndProcessAfter(kWatchdogDisconnectWaitMs + kWatchdogDeadlineMarginMs, 0);
#endif
    // Static: a helper that overruns its time is left running until the process ends.
    static WatchedThread helper;
    if (helper.Start(TellServerAndDisconnect, nullptr)) helper.Wait(kWatchdogDisconnectWaitMs);
  }
  bool ended = stopped && executive.Terminate(kFatalExitCode);
  // POSIX threads are not ended alone: the process ends with them, as after an ended
  // thread.
#if defined(_WIN32)
  EndProcessNow(ended ? 0 : kFatalExitCode);
#else
  (void)ended;
  EndProcessNow(stopped ? 0 : kFatalExitCode);
#endif
}

}  // namespace dv
