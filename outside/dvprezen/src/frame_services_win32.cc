// The frame's services that show windows: its MDI client, status line and toolbar, the
// library's messages and Yes/No questions in boxes.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "dvprezen_frame.h"
#include "dvprezen_services.h"
#include "frame_layout_win32.h"
#include "platform/wide_text.h"
#include "toolbar_table.h"

namespace {

// Builds and sizes the child windows of one main frame and shows the library's message boxes.
// Children are looked up by control id each time; only the frame itself is remembered, in g_frame,
// which CompleteFrameInit sets. GetMdiClient works on the frame it is given and may run before
// that, while SetToolbar and SetStatusText do nothing until g_frame is set. Layout needs both the
// MDI client and the status line; the toolbar is optional and only pushes the client down.
constexpr const char kMessageCaption[] = "Dorvane";
constexpr const char kQuestionCaption[] = "Potvrzení";

// The frame that CompleteFrameInit made ready.
HWND g_frame = nullptr;

// Takes a null frame, so callers can pass g_frame before it is set. GetDlgItem finds a child by id
// in any window, not just in dialogs.
HWND FrameChild(HWND frame, int id) { return frame != nullptr ? GetDlgItem(frame, id) : nullptr; }

void EnsureCommonControls() {
  // Registers the toolbar and status bar classes, which must exist before either window is
  // created. Repeating the call does no harm.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  (void)InitCommonControlsEx(&controls);
}

int Box(HWND owner, const char* text, const char* caption, UINT style) {
  std::wstring wide_text = platform::Utf8ToWide(text != nullptr ? text : "");
  std::wstring wide_caption = platform::Utf8ToWide(caption);
  return MessageBoxW(owner, wide_text.c_str(), wide_caption.c_str(), style);
}

}  // namespace

namespace dvprezen {

bool LayOutFrame(HWND frame) {
  HWND client = FrameChild(frame, DVPREZEN_MDI_CLIENT_ID);
  HWND status = FrameChild(frame, DVPREZEN_STATUS_LINE_ID);
  if (client == nullptr || status == nullptr) return false;
  RECT area = {};
  GetClientRect(frame, &area);
  int top = 0;
  if (HWND toolbar = FrameChild(frame, DVPREZEN_TOOLBAR_ID)) {
    // The toolbar fits its own height to its buttons here, so it has to be measured after this
    // message.
    SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
    RECT bar = {};
    GetWindowRect(toolbar, &bar);
    top = bar.bottom - bar.top;
  }
  // On WM_SIZE a status bar moves itself to the parent's bottom edge and ignores the size passed,
  // hence the zeros; its height is read afterwards.
  SendMessageW(status, WM_SIZE, 0, 0);
  RECT line = {};
  GetWindowRect(status, &line);
  int bottom = area.bottom - (line.bottom - line.top);
  // With a client area 600 high, a toolbar of 28 and a status line of 22, top is 28, bottom 578
  // and the MDI client 550 high. In a very low frame the height stops at 0 instead of going
  // negative.
  MoveWindow(client, 0, top, area.right, bottom > top ? bottom - top : 0, TRUE);
  return true;
}

}  // namespace dvprezen

DVPREZEN_API void* DV_STDCALL GetMdiClient(void* frame) {
  auto window = static_cast<HWND>(frame);
  if (window == nullptr) return nullptr;
  // An existing client is returned, so repeated calls do not create a second one.
  if (HWND client = FrameChild(window, DVPREZEN_MDI_CLIENT_ID)) return client;
  CLIENTCREATESTRUCT create = {};
  // Windows numbers the MDI children upwards from this id, so the range must not overlap the
  // frame's other command and control ids.
  create.idFirstChild = DVPREZEN_FIRST_MDI_CHILD;
  RECT area = {};
  GetClientRect(window, &area);
  return CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                         WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0,
                         area.right, area.bottom, window,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(DVPREZEN_MDI_CLIENT_ID)),
                         GetModuleHandleW(nullptr), &create);
}

DVPREZEN_API int DV_STDCALL CompleteFrameInit(void* frame) {
  auto window = static_cast<HWND>(frame);
  if (window == nullptr) return 0;
  EnsureCommonControls();
  // A status line that already exists is kept, which lets the call be repeated; if creating one
  // fails, g_frame keeps its former value.
  if (FrameChild(window, DVPREZEN_STATUS_LINE_ID) == nullptr &&
      CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                      window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(DVPREZEN_STATUS_LINE_ID)),
                      GetModuleHandleW(nullptr), nullptr) == nullptr) {
    return 0;
  }
  g_frame = window;
  dvprezen::LayOutFrame(window);
  return 1;
}

DVPREZEN_API void DV_STDCALL SetStatusText(const char* text) {
  HWND status = FrameChild(g_frame, DVPREZEN_STATUS_LINE_ID);
  if (status == nullptr) return;
  std::wstring wide = platform::Utf8ToWide(text != nullptr ? text : "");
  SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

DVPREZEN_API void DV_STDCALL ShowMessageById(void* owner, int id) {
  const char* text = GetMessageText(id);
  std::string shown = text != nullptr ? text : "Zpráva " + std::to_string(id);
  (void)Box(static_cast<HWND>(owner), shown.c_str(), kMessageCaption, MB_OK | MB_ICONINFORMATION);
}

DVPREZEN_API int DV_STDCALL AskConfirmation(void* owner, const char* text, int, int,
                                            const char*) {
  // Any result but IDYES counts as No, including the 0 that MessageBoxW gives when the box cannot
  // be shown.
  int answer = Box(static_cast<HWND>(owner), text, kQuestionCaption, MB_YESNO | MB_ICONQUESTION);
  return answer == IDYES ? DVPREZEN_ANSWER_YES : DVPREZEN_ANSWER_NO;
}

DVPREZEN_API int DV_STDCALL SetToolbar(void*, const uint8_t* records, int) {
  if (g_frame == nullptr) return 0;
  if (HWND old = FrameChild(g_frame, DVPREZEN_TOOLBAR_ID)) DestroyWindow(old);
  std::vector<dvprezen::ToolbarButton> buttons;
  // Null records mean "no toolbar" and succeed. A table that cannot be read also leaves the frame
  // without one, but answers 0.
  bool ok = records == nullptr || dvprezen::ReadToolbarTable(records, &buttons);
  if (records != nullptr && ok) {
    EnsureCommonControls();
    HWND toolbar = CreateWindowExW(
        0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0,
        0, 0, 0, g_frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(DVPREZEN_TOOLBAR_ID)),
        GetModuleHandleW(nullptr), nullptr);
    if (toolbar == nullptr) {
      ok = false;
    } else {
      // The control must learn the size of TBBUTTON before any bitmap or button is added.
      SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
      // The library has no images of its own: the buttons take the system's standard ones.
      TBADDBITMAP standard = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
      SendMessageW(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard));
      constexpr uint32_t kStandardImages = STD_PRINT + 1;
      std::vector<TBBUTTON> shown;
      for (const dvprezen::ToolbarButton& button : buttons) {
        TBBUTTON item = {};
        // STD_PRINT is 14, so there are 15 images and the remainder keeps the index among them:
        // image 17 shows image 2.
        item.iBitmap = static_cast<int>(button.image % kStandardImages);
        item.idCommand = button.command;
        item.fsState = TBSTATE_ENABLED | (button.pressed ? TBSTATE_CHECKED : 0);
        item.fsStyle = BTNS_BUTTON;
        shown.push_back(item);
      }
      SendMessageW(toolbar, TB_ADDBUTTONSW, shown.size(), reinterpret_cast<LPARAM>(shown.data()));
    }
  }
  // Runs on success and failure alike, because removing the old toolbar already changed the room
  // left for the client.
  dvprezen::LayOutFrame(g_frame);
  return ok ? 1 : 0;
}

namespace dvprezen {

// The handle can outlast its window, so IsWindow is asked before the frame is given out.
HWND ReadyFrame() { return g_frame != nullptr && IsWindow(g_frame) ? g_frame : nullptr; }

}  // namespace dvprezen

DVPREZEN_API intptr_t DV_STDCALL HandleServerSlot2(void*, int argument) {
  constexpr int kLastClientGone = -1;
  HWND frame = dvprezen::ReadyFrame();
  if (argument != kLastClientGone || frame == nullptr) return 0;
  DestroyWindow(frame);
  return 1;
}

DVPREZEN_API intptr_t DV_STDCALL HandleServerSlot3(void*) { return 0; }

DVPREZEN_API intptr_t DV_STDCALL HandleServerSlot7(void*, intptr_t, intptr_t) { return 0; }
