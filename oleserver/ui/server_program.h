// DVOLE417 as a whole: the frame, the object browser and the ServerCallbacks object that
// the view control drives, with what each of them needs of the program (ServerHost for the
// callbacks' slots, ServerFrameOwner for the frame, BrowserPrompts and ServedObjectSink
// for the browser), and the entry's steps from the registration of the frame class to the
// end of the message loop.
#pragma once

#include <windows.h>

#include <string>

#include "dvview.h"
#include "oleserver/browser_session.h"
#include "oleserver/server_callbacks.h"
#include "oleserver/ui/browser_window.h"
#include "oleserver/ui/server_frame.h"

namespace dv::ole {

class ServerProgram : public ServerHost,
                      public ServerFrameOwner,
                      public BrowserPrompts,
                      public ServedObjectSink {
 public:
  // `connection` is the view control's kernel connection block (GetCdp).
  ServerProgram(HINSTANCE instance, void* connection);
  ~ServerProgram() override;

  // The program's entry after GetCdp: registers the window classes (unless `previous`),
  // creates the hidden frame, registers the class factory, starts the idle timer, reads
  // `command_line` and runs the message loop while the embedding switch was given (else
  // the library's message 1425); unregisters the class factory in every case. 0.
  int Run(const char* command_line, bool previous);

  // Registers the frame's, browser's, split window's and panel's classes.
  static bool RegisterClasses();
  // Creates the hidden frame with DORVANE.INI's size, its MDI client and status line.
  bool CreateFrame();
  // The status line shows string `id` (at most kStatusTextMax characters; 0 the empty text).
  void ShowStatusText(int id);

  ServerCallbacks& callbacks() { return callbacks_; }
  ServerFrame& frame() { return frame_; }
  BrowserWindow& browser() { return browser_; }
  BrowserSession& session() { return session_; }
  DvViewObject* served() const { return static_cast<DvViewObject*>(callbacks_.served); }

  // ServerHost.
  void* LoadMainMenu() override;
  void* MainWindow() override { return frame_.handle(); }
  intptr_t HandleServerSlot2(ServerCallbacks* self, int argument) override;
  intptr_t HandleServerSlot7(ServerCallbacks* self, intptr_t a, intptr_t b) override;
  void ShowFrame() override;
  void OpenBrowser() override;
  int EditServedObject(void* served) override;
  void CallServedSlot(void* served, int slot, intptr_t argument) override;
  void ShowEditFailure(int answer) override;
  TimerHost& Timers() override { return frame_; }

  // ServerFrameOwner.
  void ShowHelp(const HelpCall& call) override;
  uint8_t LibraryMode() override;
  bool IsCommandAllowed(int command) override;
  int ServedState() override;
  ServedObjectView ViewServed(HWND sender) override;
  HWND ServedWindow() override;
  void ApplyNotification(const NotificationOutcome& outcome) override;
  void DetachBrowser() override;
  void FrameDestroyed() override;

  // BrowserPrompts.
  void ShowStatusString(int string_id) override { ShowStatusText(string_id); }
  void ShowStatusMessage(int message_id) override;
  void UpdateConnectionStatus(void* connection) override;
  void ShowKernelError(void* connection, int error) override;
  void ShowLastKernelError(void* connection) override;
  void ShowOutOfMemory() override;
  bool LoginDialogWanted() override { return true; }
  int AskLogin(void* connection, const std::string& server) override;
  int AskConfirmation(const std::string& text) override;
  void SetKernelStatus(int value) override { SetKrnlStat(value); }

  // ServedObjectSink.
  void StoreSource(const SourceChoice& choice) override;
  int EditNewView() override;
  void EditEnded(int accepted) override;
  void EditCancelled() override;
  void ShowHint(const char* text) override;

 private:
  void ShowBox(const char* text, UINT style);

  HINSTANCE instance_;
  void* connection_;
  ServerFrame frame_;
  BrowserSession session_;
  BrowserWindow browser_;
  ServerCallbacks callbacks_;
};

}  // namespace dv::ole
