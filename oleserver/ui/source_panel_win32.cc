// The browser's control panel.
#include "oleserver/ui/source_panel.h"

#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>

#include "oleserver/server_limits.h"
#include "oleserver/server_strings.h"
#include "oleserver/window_maps.h"
#include "platform/wide_text.h"

namespace dv::ole {

namespace {

constexpr char kPanelClass[] = "DVObjectSourcePanel";
constexpr int kTabWidth = 150;
constexpr int kTabHeight = 30;

SourcePanel& Self(DvWindowObject* self) { return *static_cast<SourcePanel*>(self); }

}  // namespace

bool SourcePanel::RegisterPanelClass() {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  return RegisterWindowObjectClass(kPanelClass, 0) != 0;
}

const DvMessageMap* SourcePanel::GetMessageMap() {
  static const DvMessageHandler handlers[kPanelHandlerCount] = {OnSize, OnSetCursor, OnCommand,
                                                                OnTabChange};
  static DvMessageMapEntry entries[std::size(kPanelWindowMap)];
  static const DvMessageMap map = [] {
    BuildMessageMap(kPanelWindowMap, std::size(kPanelWindowMap), handlers, entries);
    return DvMessageMap{nullptr, entries, static_cast<uint16_t>(std::size(kPanelWindowMap))};
  }();
  return &map;
}

HWND SourcePanel::Create(HWND parent, HFONT font) {
  HWND panel = static_cast<HWND>(CreateChildWindow(this, kPanelClass, "",
                                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                                   100, 100, parent, kIdPanel));
  if (panel == nullptr) return nullptr;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  tab_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                         kTabWidth, kTabHeight, panel,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdTab)), instance, nullptr);
  SendMessageW(tab_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  std::wstring control = platform::Utf8ToWide(ServerString(kStringControlTab));
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = control.data();
  SendMessageW(tab_, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  auto layout = ArrangeButtons(PanelContext());
  for (int i = 0; i < kPanelButtonCount; ++i) {
    std::wstring caption = platform::Utf8ToWide(ServerString(layout[i].id));
    DWORD style = WS_CHILD | WS_TABSTOP | (layout[i].is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    buttons_[i] = CreateWindowExW(0, L"BUTTON", caption.c_str(), style, kPanelButtonX,
                                  layout[i].y, kPanelButtonWidth, kPanelButtonHeight, panel,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout[i].id)),
                                  instance, nullptr);
    SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return panel;
}

HWND SourcePanel::button(int id) const {
  int index = id - kCmdUseCopy;
  return index >= 0 && index < kPanelButtonCount ? buttons_[index] : nullptr;
}

void SourcePanel::Arrange(const PanelContext& context) {
  last_context_ = context;
  auto layout = ArrangeButtons(context);
  for (int i = 0; i < kPanelButtonCount; ++i) {
    ShowWindow(buttons_[i], layout[i].shown ? SW_SHOW : SW_HIDE);
    EnableWindow(buttons_[i], layout[i].enabled ? TRUE : FALSE);
  }
  InvalidateRect(handle(), nullptr, TRUE);
}

void SourcePanel::UpdateButtons(const PanelContext& context, int index) {
  if (!arrangement_.Update(context.kind, index)) return;
  Arrange(context);
}

void SourcePanel::ShowContextMenu(const PanelContext& context, POINT at) {
  std::vector<MenuEntry> entries = ContextMenuEntries(context.kind, context.selected);
  if (entries.empty()) return;
  HMENU menu = CreatePopupMenu();
  for (const MenuEntry& entry : entries) {
    std::wstring text = platform::Utf8ToWide(ServerString(entry.command));
    AppendMenuW(menu, MF_STRING | (entry.grayed ? MF_GRAYED : 0),
                static_cast<UINT_PTR>(entry.command), text.c_str());
  }
  TrackPopupMenu(menu, TPM_CENTERALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, handle(), nullptr);
  DestroyMenu(menu);
}

intptr_t DV_STDCALL SourcePanel::OnSize(DvWindowObject* self) {
  SourcePanel& panel = Self(self);
  if (panel.wparam == SIZE_MINIMIZED) return 0;
  MoveWindow(panel.tab_, 0, 0, LOWORD(panel.lparam), HIWORD(panel.lparam), TRUE);
  return 0;
}

intptr_t DV_STDCALL SourcePanel::OnSetCursor(DvWindowObject* self) {
  SourcePanel& panel = Self(self);
  HWND under = reinterpret_cast<HWND>(panel.wparam);
  if (under != panel.hinted_ && panel.owner_ != nullptr) {
    panel.hinted_ = under;
    int id = GetDlgCtrlID(under);
    bool is_button = id >= kCmdUseCopy && id <= kCmdOpen && under != panel.handle();
    panel.owner_->ShowHint(is_button ? ServerString(ButtonHint(id)) : "");
  }
  return DefaultWindowProc(self);
}

intptr_t DV_STDCALL SourcePanel::OnCommand(DvWindowObject* self) {
  SourcePanel& panel = Self(self);
  if (HIWORD(panel.wparam) != 0 || panel.owner_ == nullptr) return 0;
  // A hidden or disabled button offers nothing: its command does not run, however it came.
  HWND sender = reinterpret_cast<HWND>(panel.lparam);
  if (sender != nullptr && (!IsWindowVisible(sender) || !IsWindowEnabled(sender))) return 0;
  panel.owner_->ExecuteCommand(LOWORD(panel.wparam));
  return 0;
}

intptr_t DV_STDCALL SourcePanel::OnTabChange(DvWindowObject* self) {
  SourcePanel& panel = Self(self);
  auto* header = reinterpret_cast<NMHDR*>(panel.lparam);
  if (header == nullptr || header->code != static_cast<UINT>(TCN_SELCHANGE)) return 0;
  panel.tab_index_ = static_cast<int>(SendMessageW(panel.tab_, TCM_GETCURSEL, 0, 0));
  panel.arrangement_.Forget();
  panel.Arrange(panel.last_context_);
  return 0;
}

}  // namespace dv::ole
