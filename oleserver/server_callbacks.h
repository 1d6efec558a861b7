// ServerCallbacks: the object that DVOLE417 hands to the view control (RegisterClassFactory).
// Its first field points at a table of nine operations in a fixed order, each called with
// the object as its first argument (the stdcall form of a C++ object's virtual call); slot 3
// holds the presentation library's own operation. What the program does for each slot
// goes through ServerHost, so that the slots' rules are tested without windows.
#pragma once

#include <cstdint>

#include "dv_api.h"
#include "oleserver/idle_timer.h"

namespace dv::ole {

struct ServerCallbacks;

struct ServerCallbackTable {
  void*(DV_STDCALL* load_main_menu)(ServerCallbacks* self);                         // 0
  void*(DV_STDCALL* get_main_window)(ServerCallbacks* self);                        // 1
  intptr_t(DV_STDCALL* forward_release)(ServerCallbacks* self);                     // 2
  void* handle_server_slot3;                                                        // 3
  void(DV_STDCALL* set_served_object)(ServerCallbacks* self, void* object);         // 4
  void(DV_STDCALL* show_browser)(ServerCallbacks* self);                            // 5
  void(DV_STDCALL* activate_served_object)(ServerCallbacks* self);                  // 6
  intptr_t(DV_STDCALL* forward_notify)(ServerCallbacks* self, intptr_t a, intptr_t b);  // 7
  void(DV_STDCALL* stop_idle_timer)(ServerCallbacks* self);                         // 8
};

// What the program does behind the slots.
class ServerHost {
 public:
  virtual ~ServerHost() = default;
  virtual void* LoadMainMenu() = 0;   // menu resource 1
  virtual void* MainWindow() = 0;     // the frame
  // The presentation library's HandleServerSlot2 (with -1) and HandleServerSlot7.
  virtual intptr_t HandleServerSlot2(ServerCallbacks* self, int argument) = 0;
  virtual intptr_t HandleServerSlot7(ServerCallbacks* self, intptr_t a, intptr_t b) = 0;
  virtual void ShowFrame() = 0;
  virtual void OpenBrowser() = 0;
  // Runs the served object's view window (EditViewObject (connection, served, 0, 2, ...)).
  virtual int EditServedObject(void* served) = 0;
  // Calls the served object's operation at `slot` with `argument`.
  virtual void CallServedSlot(void* served, int slot, intptr_t argument) = 0;
  virtual void ShowEditFailure(int answer) = 0;
  virtual TimerHost& Timers() = 0;
};

struct ServerCallbacks {
  const ServerCallbackTable* table;
  IdleTimer idle;            // the idle timer, its id kept here
  ServerHost* host;
  void* served = nullptr;    // the embedded object the server works for
};

// The object for `host`; `slot3` is the library's HandleServerSlot3, placed in slot 3 as it is.
ServerCallbacks MakeServerCallbacks(ServerHost& host, void* slot3);

// Starts the idle timer: from here until slot 5 or 8, the program ends 30 seconds later.
void StartIdleTimer(ServerCallbacks& callbacks);

}  // namespace dv::ole
