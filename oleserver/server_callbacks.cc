// ServerCallbacks: the view control's way into DVOLE417.
#include "oleserver/server_callbacks.h"

#include "oleserver/source_commands.h"

namespace dv::ole {

namespace {

void* DV_STDCALL LoadMainMenu(ServerCallbacks* self) { return self->host->LoadMainMenu(); }

void* DV_STDCALL GetMainWindow(ServerCallbacks* self) { return self->host->MainWindow(); }

intptr_t DV_STDCALL ForwardRelease(ServerCallbacks* self) {
  return self->host->HandleServerSlot2(self, -1);
}

// The pointer is only stored; ActivateServedObject later passes it to the host for the edit and
// its closing call.
void DV_STDCALL SetServedObject(ServerCallbacks* self, void* object) { self->served = object; }

void DV_STDCALL StopIdleTimer(ServerCallbacks* self) { self->idle.Stop(self->host->Timers()); }

void DV_STDCALL ShowBrowser(ServerCallbacks* self) {
  // Stopped before the browser opens, so that the idle time cannot end the program while the user
  // works in it.
  StopIdleTimer(self);
  self->host->ShowFrame();
  self->host->OpenBrowser();
}

// Leaves the idle timer alone; slot 8 is the way to stop it for an embedded object.
void DV_STDCALL ActivateServedObject(ServerCallbacks* self) {
  self->host->ShowFrame();
  int answer = self->host->EditServedObject(self->served);
  EditReaction reaction = AfterActivatedEdit(answer);
  if (reaction.show_failure) self->host->ShowEditFailure(answer);
  // The object hears of the end of the edit exactly once, after any failure has been shown: ended
  // with 1, or cancelled with 0.
  if (reaction.outcome == EditOutcome::kAccepted) {
    self->host->CallServedSlot(self->served, kSlotEditEnded, 1);
  } else {
    self->host->CallServedSlot(self->served, kSlotEditCancelled, 0);
  }
}

intptr_t DV_STDCALL ForwardNotify(ServerCallbacks* self, intptr_t a, intptr_t b) {
  return self->host->HandleServerSlot7(self, a, b);
}

}  // namespace

ServerCallbacks MakeServerCallbacks(ServerHost& host, void* slot3) {
  // One table per process; slot 3 is the library's, the same for every object.
  static ServerCallbackTable table = {LoadMainMenu,    GetMainWindow, ForwardRelease,
                                      nullptr,         SetServedObject, ShowBrowser,
                                      ActivateServedObject, ForwardNotify, StopIdleTimer};
  // The table is shared, so this sets slot 3 for the objects made earlier as well.
  table.handle_server_slot3 = slot3;
  // The object keeps a pointer to host, which must outlive it. The timer is not yet running.
  ServerCallbacks callbacks{&table, IdleTimer(), &host, nullptr};
  return callbacks;
}

// The timer's id is kept in this very object, so slots 5 and 8 must be called with it, not with a
// copy made before the start.
void StartIdleTimer(ServerCallbacks& callbacks) { callbacks.idle.Start(callbacks.host->Timers()); }

}  // namespace dv::ole
