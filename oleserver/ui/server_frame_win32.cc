// DVOLE417's frame window.
#include "oleserver/ui/server_frame.h"

#include "dvprezen_frame.h"
#include "oleserver/server_limits.h"

namespace dv::ole {

namespace {

ServerFrame& Frame(DvWindowObject* self) { return *static_cast<ServerFrame*>(self); }

}  // namespace

bool ServerFrame::RegisterFrameClass() { return RegisterWindowObjectClass(kFrameClass, 0) == 1; }

bool ServerFrame::Create(HINSTANCE instance, int width, int height) {
  HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(kFrameMenuId));
  auto frame = static_cast<HWND>(CreateChildWindow(this, kFrameClass, kFrameTitle,
                                                   WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                                   CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                                                   nullptr, 0));
  if (frame == nullptr) {
    if (menu != nullptr) DestroyMenu(menu);
    return false;
  }
  if (menu != nullptr) SetMenu(frame, menu);
  if (HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(kFrameIconId))) {
    SendMessageW(frame, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  }
  mdi_client_ = static_cast<HWND>(GetMdiClient(frame));
  if (mdi_client_ == nullptr || CompleteFrameInit(frame) == 0) {
    DestroyWindow(frame);
    return false;
  }
  return true;
}

uintptr_t ServerFrame::SetTimer(uintptr_t id, uint32_t ms) {
  return ::SetTimer(handle(), id, ms, nullptr);
}

void ServerFrame::KillTimer(uintptr_t id) { ::KillTimer(handle(), id); }

const DvMessageMap* ServerFrame::GetMessageMap() {
  static const DvMessageMapEntry entries[] = {
      {WM_DESTROY, 0, OnDestroy},         {WM_COMMAND, 0, OnCommand},
      {WM_SYSCOMMAND, 0, OnSysCommand},   {WM_TIMER, 0, OnTimer},
      {kMsgBrowser, 0, OnBrowser},        {kMsgIdleQuery, 0, OnIdleQuery},
  };
  static const DvMessageMap map = {nullptr, entries, sizeof entries / sizeof entries[0]};
  return &map;
}

intptr_t DV_STDCALL ServerFrame::OnDestroy(DvWindowObject* self) {
  ServerFrame& frame = Frame(self);
  frame.idle_->Stop(frame);
  frame.owner_.FrameDestroyed();
  if (frame.mdi_client_ != nullptr) SendMessageW(frame.mdi_client_, WM_MDISETMENU, 0, 0);
  if (HMENU menu = GetMenu(frame.handle())) {
    SetMenu(frame.handle(), nullptr);
    DestroyMenu(menu);
  }
  intptr_t result = frame.DefaultProcessing();
  frame.mdi_client_ = nullptr;
  PostQuitMessage(0);
  return result;
}

intptr_t DV_STDCALL ServerFrame::OnCommand(DvWindowObject* self) {
  ServerFrame& frame = Frame(self);
  ServerFrameOwner& owner = frame.owner_;
  uint8_t mode = owner.LibraryMode();
  int command = static_cast<int>(self->wparam & 0xFFFF);
  bool allowed = mode == 2 && owner.IsCommandAllowed(command);
  switch (RouteFrameCommand(self->wparam, mode, allowed, owner.ServedState())) {
    case CommandRoute::kHelp:
      owner.ShowHelp(HelpForCommand(command));
      return 0;
    case CommandRoute::kSwallow:
      return 0;
    case CommandRoute::kServedNotification: {
      auto sender = reinterpret_cast<HWND>(self->lparam);
      int code = static_cast<int>((self->wparam >> 16) & 0xFFFF);
      owner.ApplyNotification(HandleServedNotification(code, owner.ViewServed(sender), self->lparam));
      return 0;
    }
    case CommandRoute::kServedLocalHelp:
      if (HWND served = owner.ServedWindow()) SendMessageW(served, kMsgLocalHelp, 0, 0);
      return 0;
    case CommandRoute::kDefault:
      break;
  }
  return frame.DefaultProcessing();
}

intptr_t DV_STDCALL ServerFrame::OnSysCommand(DvWindowObject* self) {
  ServerFrame& frame = Frame(self);
  if ((self->wparam & 0xFFF0) != SC_CLOSE) return frame.DefaultProcessing();
  auto active = reinterpret_cast<HWND>(SendMessageW(frame.mdi_client_, WM_MDIGETACTIVE, 0, 0));
  switch (RouteFrameClose(active != nullptr, frame.owner_.ServedState())) {
    case CloseRoute::kCloseEmbedded:
      SendMessageW(frame.handle(), WM_COMMAND, kCmdCloseEmbedded, 0);
      return 0;
    case CloseRoute::kCloseActiveChild:
      SendMessageW(active, WM_CLOSE, 0, 0);
      return 0;
    case CloseRoute::kDefault:
      break;
  }
  return frame.DefaultProcessing();
}

intptr_t DV_STDCALL ServerFrame::OnTimer(DvWindowObject* self) {
  ServerFrame& frame = Frame(self);
  // Only the idle timer ends the program; the frame's other timers pass on.
  if (!frame.idle_->IsIdleExpiry(self->wparam)) return frame.DefaultProcessing();
  frame.idle_->Stop(frame);
  DestroyWindow(frame.handle());
  return 0;
}

intptr_t DV_STDCALL ServerFrame::OnBrowser(DvWindowObject* self) {
  ServerFrame& frame = Frame(self);
  if (self->wparam != 0) {
    frame.owner_.OpenBrowser();
  } else {
    frame.owner_.DetachBrowser();
  }
  return 0;
}

intptr_t DV_STDCALL ServerFrame::OnIdleQuery(DvWindowObject*) { return 0; }

}  // namespace dv::ole
