// The browser's control panel (control id 1005): a tab control with one tab and the seven
// object-source buttons, shown and enabled for the current selection as the panel model
// says, with a status-line hint per button and a popup menu of the same commands.
#pragma once

#include <windows.h>

#include "dvprezen_windows.h"
#include "oleserver/source_panel_model.h"

namespace dv::ole {

// What the panel hands on: commands (buttons and menu entries) and status-line hints.
class SourcePanelOwner {
 public:
  virtual ~SourcePanelOwner() = default;
  virtual void ExecuteCommand(int command) = 0;
  // The hint for the control under the mouse ("" clears the status line).
  virtual void ShowHint(const char* text) = 0;
};

class SourcePanel : public DvWindowObject {
 public:
  static bool RegisterPanelClass();

  // Creates the panel as a child of `parent` with its tab control and buttons in `font`.
  HWND Create(HWND parent, HFONT font);
  // Arranges the buttons for `context`; nothing changes when kind and index are those of
  // the last arrangement.
  void UpdateButtons(const PanelContext& context, int index);
  // The popup menu at the screen point, its entries for `context`.
  void ShowContextMenu(const PanelContext& context, POINT at);

  void set_owner(SourcePanelOwner* owner) { owner_ = owner; }
  HWND handle() const { return static_cast<HWND>(window); }
  HWND button(int id) const;
  HWND tab() const { return tab_; }

  intptr_t DefaultProcessing() override { return DefaultWindowProc(this); }
  const DvMessageMap* GetMessageMap() override;

 private:
  static intptr_t DV_STDCALL OnSize(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSetCursor(DvWindowObject* self);
  static intptr_t DV_STDCALL OnCommand(DvWindowObject* self);
  static intptr_t DV_STDCALL OnTabChange(DvWindowObject* self);

  void Arrange(const PanelContext& context);

  HWND tab_ = nullptr;
  HWND buttons_[kPanelButtonCount] = {};
  HWND hinted_ = nullptr;  // the control whose hint the status line shows
  PanelArrangement arrangement_;
  PanelContext last_context_;
  int tab_index_ = 0;
  SourcePanelOwner* owner_ = nullptr;
};

}  // namespace dv::ole
