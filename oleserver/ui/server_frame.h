// DVOLE417's frame ("Dorvane - OLE Server"): an MDI frame of dvprezen's window framework
// whose procedure carries out the frame's rules (frame_routing.h): the Help menu, the
// served object's notifications and local help, the close box while a child is open, the
// idle timer's end of the program, and the private messages that open and detach the
// browser. What lies beyond the frame goes through ServerFrameOwner.
#pragma once

#include <windows.h>

#include <cstdint>

#include "dvprezen_windows.h"
#include "oleserver/frame_routing.h"
#include "oleserver/idle_timer.h"

namespace dv::ole {

// The frame's window class and title.
inline constexpr const char kFrameClass[] = "RARODUVUR32";
inline constexpr const char kFrameTitle[] = "Dorvane - OLE Server";
// Menu resource 1 of the program, icon resource 1.
inline constexpr int kFrameMenuId = 1;
inline constexpr int kFrameIconId = 1;

class ServerFrameOwner {
 public:
  virtual ~ServerFrameOwner() = default;
  virtual void ShowHelp(const HelpCall& call) = 0;
  // The kernel context's mode byte and, in mode 2, the library's IsCommandAllowed.
  virtual uint8_t LibraryMode() = 0;
  virtual bool IsCommandAllowed(int command) = 0;
  // The served object's state (-1 without one), what the frame reads of it for a
  // notification from `sender`, its window, and the calls and flags a notification gives.
  virtual int ServedState() = 0;
  virtual ServedObjectView ViewServed(HWND sender) = 0;
  virtual HWND ServedWindow() = 0;
  virtual void ApplyNotification(const NotificationOutcome& outcome) = 0;
  // Private message 1724: wParam nonzero opens the browser, zero detaches it.
  virtual void OpenBrowser() = 0;
  virtual void DetachBrowser() = 0;
  // The frame is going (WM_DESTROY): the connection's windows are let go.
  virtual void FrameDestroyed() = 0;
};

class ServerFrame : public DvWindowObject, public TimerHost {
 public:
  explicit ServerFrame(ServerFrameOwner& owner) : owner_(owner) {}

  static bool RegisterFrameClass();
  // Creates the hidden frame of `width` x `height` at the system's default place, with
  // menu resource 1 of `instance`, its MDI client and status line. False on failure.
  bool Create(HINSTANCE instance, int width, int height);

  HWND handle() const { return static_cast<HWND>(window); }
  HWND mdi_client() const { return mdi_client_; }
  IdleTimer& idle() { return *idle_; }
  // The idle timer whose expiry ends the program: the frame's own unless the program keeps
  // it elsewhere (its ServerCallbacks object).
  void UseIdleTimer(IdleTimer& timer) { idle_ = &timer; }

  // TimerHost: the frame's own timers.
  uintptr_t SetTimer(uintptr_t id, uint32_t ms) override;
  void KillTimer(uintptr_t id) override;

  intptr_t DefaultProcessing() override { return DefFrameWindowProc(this, mdi_client_); }
  const DvMessageMap* GetMessageMap() override;

 private:
  static intptr_t DV_STDCALL OnDestroy(DvWindowObject* self);
  static intptr_t DV_STDCALL OnCommand(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSysCommand(DvWindowObject* self);
  static intptr_t DV_STDCALL OnTimer(DvWindowObject* self);
  static intptr_t DV_STDCALL OnBrowser(DvWindowObject* self);
  static intptr_t DV_STDCALL OnIdleQuery(DvWindowObject* self);

  ServerFrameOwner& owner_;
  HWND mdi_client_ = nullptr;
  IdleTimer own_idle_;
  IdleTimer* idle_ = &own_idle_;
};

}  // namespace dv::ole
