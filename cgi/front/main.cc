// dvcgi: the CGI program that a web server starts once per request. main sets up the
// process, runs the request on the executive thread and watches it with the time-out.
#include <cstdio>
#include <new>

#include "cgi/connector/connector_engine.h"
#include "cgi/diag/client_config.h"
#include "cgi/front/cgi_request.h"
#include "cgi/front/client_settings.h"
#include "cgi/front/connection_manager.h"
#include "cgi/front/fault_guard.h"
#include "cgi/front/front_limits.h"
#include "cgi/front/process_pages.h"
#include "cgi/front/process_state.h"
#include "cgi/front/watchdog.h"
#include "cgi/front/watched_thread.h"
#include "cgi/template/htd_template_engine.h"
#include "common/process_end.h"
#include "dvinet.h"
#include "name_value_pair.h"
#include "platform/input_drain.h"
#include "platform/settings_snapshot.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dv {
namespace {

// A connector statement gave up the connection (a Relogin that could not return to the web
// user): the request is disconnected and no longer logged on.
void DropCurrentConnection() {
  if (WebRequest* request = CurrentRequest()) request->DropConnection();
}

// The directories SendDiskFile may read, from the current request's dvcgi.ini.
const char* CurrentAllowedDirectories() {
  WebRequest* request = CurrentRequest();
  if (request == nullptr || request->config() == nullptr) return nullptr;
  return request->config()->allowed_directories().c_str();
}

// Runs Execute of the current request (RunGuarded's body).
void ExecuteCurrentRequest(void* /*unused*/) {
  if (WebRequest* request = CurrentRequest()) request->Execute();
}

}  // namespace

// Runs the current request inside the fault guard. After a fault the request is
// disconnected when it was logged on and the exception page is written; the caller then
// destroys the request as usual, which writes its log up to the fault.
void RunRequestGuarded() {
  if (RunGuarded(ExecuteCurrentRequest, nullptr, nullptr)) return;
  if (WebRequest* request = CurrentRequest()) request->DropConnection();
  WriteProcessPage(ProcessPage::kException, true);
}

// The executive thread: builds the request, runs it guarded and destroys it.
void ExecutiveThreadProc(void* /*unused*/) {
  CgiRequest* request = new (std::nothrow) CgiRequest(ProcessArgumentCount(), ProcessArguments());
  if (request == nullptr) {
    std::fputs("Dorvane Internet Client fatal error: out of memory\n\n", stderr);
    return;
  }
#if defined(_WIN32)
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  SetCurrentRequest(request);
  RunRequestGuarded();
  SetCurrentRequest(nullptr);
  delete request;
}

}  // namespace dv

int main(int argc, char** argv) {
  using namespace dv;
  // One process serves one request: it reads dvcgi.ini and the registry store once (the
  // Windows registry and profile functions are the system's own and read as they do).
  platform::KeepSettingsReads(true);
#if defined(NDEBUG)
  SetMemoryLeftToProcessEnd(true);
#endif
#if defined(__GLIBC__)
  // One heap arena for every thread (a thread's own arena grows a page at a time, one
  // mprotect each), grown in large steps and never trimmed, as a process that ends after
  // its request can afford.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TOP_PAD, kHeapGrowthStep);
  mallopt(M_TRIM_THRESHOLD, kHeapTrimThreshold);
#endif
  SingleConnectionManager* manager = new (std::nothrow) SingleConnectionManager();
  SetProcessConnectionManager(manager);
  SetProcessArguments(argc, argv);

  // The variables that the run-time support library reads while a program runs.
  NameValueArray* variables =
      new (std::nothrow) NameValueArray(kArrayInitialCapacity, kArrayGrowthStep);
  if (manager == nullptr || variables == nullptr) {
    delete variables;
    delete manager;
    return kFatalExitCode;
  }
  *GetpdcPromenna() = static_cast<PointerArray*>(variables);

  // The template engine parses and writes the HTD templates of every run context, the
  // connector engine runs its DVC connectors.
  InstallTemplateEngine();
  InstallConnectorEngine();
  SetConnectorProgramSection(&ProgramSection());
  SetConnectionLostHandler(DropCurrentConnection);
  SetAllowedDirectoriesSource(CurrentAllowedDirectories);

  const ClientSettings settings = ReadClientSettings();
  const uint32_t timeout = settings.timeout_ms;
  SetRequestBodyCap(settings.body_cap);
  // Without the handlers a fault ends the process as it would without a guard; the request
  // still runs.
  (void)InstallFaultHandlers();

#if defined(_WIN32)
  WatchedThread executive;
  if (!executive.Start(ExecutiveThreadProc, nullptr)) {
    WriteProcessPage(ProcessPage::kNoThread, true);
  } else if (!executive.Wait(timeout)) {
    RunWatchdog(executive);
  }
#else
  // The request runs on this thread, watched by a timer: the request starts at once, and
  // a request that ends in time never starts a second thread (one costs every request its
  // start, its end with the process and a heap run with locks). At the time-out this
  // thread stops where the C library's state is whole, and the watchdog's thread acts as
  // on Windows. Never destroyed: the watchdog may still be running when the process ends.
  static WatchedThread* const executive = new WatchedThread();
  if (!executive->WatchCaller(timeout, RunWatchdog)) {
    WriteProcessPage(ProcessPage::kNoThread, true);
  } else {
    ExecutiveThreadProc(nullptr);
    executive->EndWatch();
  }
#endif
  // The answer goes out first; then the rest of the input is read, so that the server
  // does not lose the answer to a reset connection.
  std::fflush(stdout);
  platform::DrainStandardInput(kInputDrainTimeMs, kInputDrainBytesMax);

  *GetpdcPromenna() = nullptr;
  delete variables;
  SetProcessConnectionManager(nullptr);
  delete manager;
  return 0;
}
