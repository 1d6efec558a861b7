// The object browser's MDI child.
#include "oleserver/ui/browser_window.h"

#include <iterator>

#include "dvprezen_services.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_strings.h"
#include "oleserver/window_maps.h"

namespace dv::ole {

namespace {

// Ties the MDI child's window messages to the panes it holds. Open makes a new child, creates the
// panes the first time and moves the parked ones into it later, then directs the library's object
// events to them. Detach parks the panes before the child is destroyed, and destruction ends the
// events. The static handlers reach the object through Self; sizing and focus can arrive before
// the panes are ready, so those two check panes_made_.
constexpr char kBrowserClass[] = "DVBrowserWindow";
constexpr wchar_t kChildTypeProperty[] = L"DVCHILDTYPE";
constexpr int kBrowserPosition = 6;

// Valid only for handlers in this class's own message map, where the window object is known to be
// a BrowserWindow.
BrowserWindow& Self(DvWindowObject* self) { return *static_cast<BrowserWindow*>(self); }

// The context must be the BrowserPanes pointer that Open puts in the listener, as it is cast back
// unchecked.
void DV_STDCALL ObjectCreated(void* context, void*, int category, const char* name,
                              DvNumber number) {
  static_cast<BrowserPanes*>(context)->AddNewObject(category, number, name);
}

}  // namespace

BrowserWindow::BrowserWindow(BrowserSession& session, ServedObjectSink& served)
    : panes_(session, served) {}

bool BrowserWindow::RegisterBrowserClass() { return RegisterWindowObjectClass(kBrowserClass, 1) != 0; }

const DvMessageMap* BrowserWindow::GetMessageMap() {
  static const DvMessageHandler handlers[kBrowserHandlerCount] = {
      OnCreate, OnDestroy, OnSize, OnSetFocus, OnCommand, OnMenuChar, OnChildType, OnLocalHelp};
  // Static like the map, which keeps a pointer to these entries. They are filled once, on the
  // first call, and shared by all later ones.
  static DvMessageMapEntry entries[std::size(kBrowserWindowMap)];
  static const DvMessageMap map = [] {
    BuildMessageMap(kBrowserWindowMap, std::size(kBrowserWindowMap), handlers, entries);
    return DvMessageMap{nullptr, entries, static_cast<uint16_t>(std::size(kBrowserWindowMap))};
  }();
  return &map;
}

bool BrowserWindow::Open(HWND mdi_client, int caption_height) {
  BrowserSettings settings = ReadBrowserSettings(caption_height);
  HWND child = static_cast<HWND>(CreateMdiChildWindow(
      this, kBrowserClass, ServerString(kStringBrowserTitle),
      WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, kBrowserPosition,
      kBrowserPosition, settings.browser_width, settings.browser_height, mdi_client));
  if (child == nullptr) return false;
  // The pane and column widths in the settings matter only for the first creation; panes taken
  // back keep their own.
  if (panes_made_) {
    panes_.Reattach(child);
  } else {
    if (!panes_.Create(child, settings, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))) {
      return false;
    }
    panes_made_ = true;
    // The browser closes through the program, not through its own close box.
    EnableMenuItem(GetSystemMenu(child, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  }
  // The library's object events reach the list while the browser is open.
  DvObjectListener listener = {&panes_, ObjectCreated, nullptr, nullptr};
  // Needed at each opening, because OnDestroy removes the listener along with the child.
  SetObjectListener(&listener);
  SetFocus(panes_.tree().handle());
  return true;
}

// Does nothing if there are no panes or no child. Parking must come first, or the panes would be
// destroyed with the child and the next Open would have none to take back.
void BrowserWindow::Detach(HWND mdi_client) {
  if (!panes_made_ || handle() == nullptr) return;
  panes_.Park(mdi_client);
  SendMessageW(mdi_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(handle()), 0);
}

// Marks the window with its child type as a property, which can be read from the handle alone.
intptr_t DV_STDCALL BrowserWindow::OnCreate(DvWindowObject* self) {
  SetPropW(static_cast<HWND>(self->window), kChildTypeProperty,
           reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kBrowserChildType)));
  return self->DefaultProcessing();
}

intptr_t DV_STDCALL BrowserWindow::OnDestroy(DvWindowObject* self) {
  RemovePropW(static_cast<HWND>(self->window), kChildTypeProperty);
  // The listener's context is the panes, so events stop here and a parked list gets no new rows.
  SetObjectListener(nullptr);
  return self->DefaultProcessing();
}

// The split window gets the child's own WM_SIZE values and so fills its client area. Default
// processing must still follow, as an MDI child relies on it for sizing.
intptr_t DV_STDCALL BrowserWindow::OnSize(DvWindowObject* self) {
  BrowserWindow& browser = Self(self);
  if (browser.panes_made_) {
    SendMessageW(browser.panes_.split().handle(), WM_SIZE, browser.wparam, browser.lparam);
  }
  return self->DefaultProcessing();
}

intptr_t DV_STDCALL BrowserWindow::OnSetFocus(DvWindowObject* self) {
  BrowserWindow& browser = Self(self);
  if (browser.panes_made_) SetFocus(browser.panes_.split().handle());
  return self->DefaultProcessing();
}

intptr_t DV_STDCALL BrowserWindow::OnCommand(DvWindowObject* self) {
  BrowserWindow& browser = Self(self);
  switch (LOWORD(browser.wparam)) {
    case kCmdFolderMode: browser.panes_.ToggleFolderMode(); return 0;
    case kCmdUpOneLevel: browser.panes_.GoUpOneLevel(); return 0;
    default: return self->DefaultProcessing();
  }
}

// Lets menu letters act as panel commands. The answer's result is returned in place of default
// processing.
intptr_t DV_STDCALL BrowserWindow::OnMenuChar(DvWindowObject* self) {
  BrowserWindow& browser = Self(self);
  BrowserPanes& panes = browser.panes_;
  PanelContext context{panes.selection_kind(), panes.list().SelectedRow() >= 0, false, false};
  bool maximised = IsZoomed(browser.handle()) != FALSE;
  MenuCharAnswer answer =
      AnswerMenuChar(context, static_cast<char>(LOWORD(browser.wparam)), maximised);
  if (answer.command.has_value()) panes.ExecuteCommand(*answer.command);
  if (answer.forward_to_frame) {
    // Two steps up: the child's parent is the MDI client, and that one's parent is the frame.
    HWND frame = GetParent(GetParent(browser.handle()));
    // SC_KEYMENU with the typed letter opens the frame's menu as if Alt and that letter had been
    // pressed there.
    PostMessageW(frame, WM_SYSCOMMAND, SC_KEYMENU, LOWORD(browser.wparam));
  }
  return answer.result;
}

intptr_t DV_STDCALL BrowserWindow::OnChildType(DvWindowObject*) { return kBrowserChildType; }

// Local help: the program has no help file of its own to open here.
intptr_t DV_STDCALL BrowserWindow::OnLocalHelp(DvWindowObject*) { return 0; }

}  // namespace dv::ole
