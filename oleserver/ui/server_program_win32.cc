// DVOLE417 as a whole: the entry's steps and what the callbacks, the frame and the browser
// need of the program.
#include "oleserver/ui/server_program.h"

#include <string>

#include "dvkernel.h"
#include "dvprezen_frame.h"
#include "dvprezen_services.h"
#include "oleserver/browser_settings.h"
#include "oleserver/command_line.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_strings.h"
#include "platform/wide_text.h"

namespace dv::ole {

namespace {

constexpr char kBoxCaption[] = "Dorvane - OLE Server";
// The values with which the browser asks its Yes/No questions (help topic, caption, keys).
constexpr int kQuestionHelpTopic = 3772;
constexpr int kQuestionCaption = 7027;
constexpr char kQuestionKeys[] = "JF";
// EditViewObject's second value: 2 for the view control's activation, the browser's own
// for a new view.
constexpr int kEditFromControl = 2;

// The served object's operations: one argument after the object, and slot 34's source.
using SlotOperation = intptr_t(DV_STDCALL*)(DvViewObject* self, intptr_t argument);
using StoreSourceOperation = intptr_t(DV_STDCALL*)(DvViewObject* self, const char* server,
                                                   const char* application, const char* object,
                                                   int kind, int mode);
// The persistence interface's IsDirty (slot 4): 0 (S_OK) while there is unsaved work.
using IsDirtyOperation = long(DV_STDCALL*)(void* self);
constexpr int kIsDirtySlot = 4;

bool HasUnsavedWork(const DvViewObject& object) {
  if (object.persist == nullptr) return false;
  auto operation = reinterpret_cast<IsDirtyOperation>((*static_cast<void***>(object.persist))[kIsDirtySlot]);
  return operation(object.persist) == 0;
}

}  // namespace

ServerProgram::ServerProgram(HINSTANCE instance, void* connection)
    : instance_(instance),
      connection_(connection),
      frame_(*this),
      session_(connection, *this),
      browser_(session_, *this),
      callbacks_(MakeServerCallbacks(*this, reinterpret_cast<void*>(&::HandleServerSlot3))) {
  frame_.UseIdleTimer(callbacks_.idle);
  if (DvViewContext* context = GetKernelContext()) session_.set_table_filter(context->table_filter != 0);
}

ServerProgram::~ServerProgram() {
  if (IsWindow(frame_.handle())) DestroyWindow(frame_.handle());
}

bool ServerProgram::RegisterClasses() {
  return ServerFrame::RegisterFrameClass() && BrowserWindow::RegisterBrowserClass();
}

bool ServerProgram::CreateFrame() {
  FrameSize size = ReadFrameSize();
  return frame_.Create(instance_, size.width, size.height);
}

int ServerProgram::Run(const char* command_line, bool previous) {
  if (!previous && !RegisterClasses()) return 0;
  if (!CreateFrame()) return 0;
  if (RegisterClassFactory(&callbacks_) == 0) {
    StartIdleTimer(callbacks_);
    CommandLine line = ParseCommandLine(command_line != nullptr ? command_line : "");
    if (!line.embedding) {
      ShowMessageById(frame_.handle(), kMessageNoEmbedding);
    } else {
      ShowStatusText(StartupStatusString(line));
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }
  (void)UnRegisterClassFactory();
  if (IsWindow(frame_.handle())) DestroyWindow(frame_.handle());
  return 0;
}

void ServerProgram::ShowStatusText(int id) {
  std::string text = id == 0 ? "" : ServerString(id);
  if (text.size() > static_cast<size_t>(kStatusTextMax)) text.resize(kStatusTextMax);
  SetStatusText(text.c_str());
}

void ServerProgram::ShowBox(const char* text, UINT style) {
  std::wstring wide = platform::Utf8ToWide(text != nullptr ? text : "");
  std::wstring caption = platform::Utf8ToWide(kBoxCaption);
  MessageBoxW(frame_.handle(), wide.c_str(), caption.c_str(), style);
}

// ---- ServerHost ----------------------------------------------------------------------------

void* ServerProgram::LoadMainMenu() { return LoadMenuW(instance_, MAKEINTRESOURCEW(kFrameMenuId)); }

intptr_t ServerProgram::HandleServerSlot2(ServerCallbacks* self, int argument) {
  return ::HandleServerSlot2(self, argument);
}

intptr_t ServerProgram::HandleServerSlot7(ServerCallbacks* self, intptr_t a, intptr_t b) {
  return ::HandleServerSlot7(self, a, b);
}

void ServerProgram::ShowFrame() {
  ShowWindow(frame_.handle(), SW_SHOW);
  UpdateWindow(frame_.handle());
}

void ServerProgram::OpenBrowser() { (void)browser_.Open(frame_.mdi_client(), GetSystemMetrics(SM_CYCAPTION)); }

int ServerProgram::EditServedObject(void* served) {
  return EditViewObject(connection_, served, 0, kEditFromControl, 0, 0, 0);
}

void ServerProgram::CallServedSlot(void* served, int slot, intptr_t argument) {
  auto* object = static_cast<DvViewObject*>(served);
  if (object == nullptr || object->table == nullptr) return;
  (void)reinterpret_cast<SlotOperation>(object->table[slot])(object, argument);
}

void ServerProgram::ShowEditFailure(int) { ShowBox(ServerString(kStringEditFailed), MB_OK | MB_ICONEXCLAMATION); }

// ---- ServerFrameOwner ---------------------------------------------------------------------

// No help file comes with the server: the Help menu's commands show nothing.
void ServerProgram::ShowHelp(const HelpCall&) {}

uint8_t ServerProgram::LibraryMode() {
  DvViewContext* context = GetKernelContext();
  return context != nullptr ? context->mode : 0;
}

// The library restricts none of the frame's commands.
bool ServerProgram::IsCommandAllowed(int) { return true; }

int ServerProgram::ServedState() { return served() != nullptr ? served()->state : -1; }

ServedObjectView ServerProgram::ViewServed(HWND sender) {
  ServedObjectView view;
  DvViewObject* object = served();
  if (object == nullptr) return view;
  auto window = static_cast<HWND>(object->window);
  view.state = object->state;
  view.flags = object->flags;
  view.has_window = window != nullptr;
  view.sender_is_window = window != nullptr && sender == window;
  view.sender_in_window = window != nullptr && sender != nullptr && IsChild(window, sender);
  view.unsaved_work = HasUnsavedWork(*object);
  view.changed = object->changed != 0;
  return view;
}

HWND ServerProgram::ServedWindow() { return served() != nullptr ? static_cast<HWND>(served()->window) : nullptr; }

void ServerProgram::ApplyNotification(const NotificationOutcome& outcome) {
  DvViewObject* object = served();
  if (object == nullptr) return;
  object->flags = outcome.flags;
  for (const SlotCall& call : outcome.calls) CallServedSlot(object, call.slot, call.argument);
}

void ServerProgram::DetachBrowser() { browser_.Detach(frame_.mdi_client()); }

// The frame is going: the view control no longer shows a connected server.
void ServerProgram::FrameDestroyed() {
  if (session_.connected()) SetKrnlStat(KernelStatusValue(false));
}

// ---- BrowserPrompts -----------------------------------------------------------------------

void ServerProgram::ShowStatusMessage(int message_id) { SetStatusText(GetMessageText(message_id)); }

// The library keeps no connection-state record of its own: the status line's texts say
// where the connection stands.
void ServerProgram::UpdateConnectionStatus(void*) {}

void ServerProgram::ShowKernelError(void* connection, int) {
  ShowBox(GetKernelErrorText(connection), MB_OK | MB_ICONEXCLAMATION);
}

void ServerProgram::ShowLastKernelError(void*) { ::ShowLastKernelError(); }

void ServerProgram::ShowOutOfMemory() { ShowBox(ServerString(kStringOutOfMemory), MB_OK | MB_ICONSTOP); }

int ServerProgram::AskLogin(void* connection, const std::string& server) {
  char user[DVPREZEN_LOGIN_TEXT_MAX + 1] = {};
  char password[DVPREZEN_LOGIN_TEXT_MAX + 1] = {};
  // A refused login shows the kernel's text and asks again, the user kept.
  while (::AskLogin(frame_.handle(), server.c_str(), user, password) != 0) {
    if (UserLogin(connection, user, password) == 0) return 1;
    ShowBox(GetKernelErrorText(connection), MB_OK | MB_ICONEXCLAMATION);
    password[0] = '\0';
  }
  return 0;
}

int ServerProgram::AskConfirmation(const std::string& text) {
  return ::AskConfirmation(frame_.handle(), text.c_str(), kQuestionHelpTopic, kQuestionCaption,
                           kQuestionKeys);
}

// ---- ServedObjectSink ---------------------------------------------------------------------

void ServerProgram::StoreSource(const SourceChoice& choice) {
  DvViewObject* object = served();
  if (object == nullptr || object->table == nullptr) return;
  auto operation = reinterpret_cast<StoreSourceOperation>(object->table[kSlotStoreSource]);
  (void)operation(object, choice.server.c_str(), choice.application.c_str(), choice.object.c_str(),
                  choice.kind, choice.mode);
}

int ServerProgram::EditNewView() {
  return EditViewObject(connection_, served(), 0, DVPREZEN_VIEW_FROM_BROWSER, 0, 0, 0);
}

void ServerProgram::EditEnded(int accepted) { CallServedSlot(served(), kSlotEditEnded, accepted); }

void ServerProgram::EditCancelled() { CallServedSlot(served(), kSlotEditCancelled, 0); }

void ServerProgram::ShowHint(const char* text) { SetStatusText(text); }

}  // namespace dv::ole
