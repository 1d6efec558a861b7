// The object browser's MDI child ("Which view use as object source?"): it holds the panes,
// which outlive it: closing the browser parks them in the MDI client, and the next opening
// takes them back with the connection as it was.
#pragma once

#include <windows.h>

#include "dvprezen_windows.h"
#include "oleserver/ui/browser_panes.h"

namespace dv::ole {

class BrowserWindow : public DvWindowObject {
 public:
  BrowserWindow(BrowserSession& session, ServedObjectSink& served);

  static bool RegisterBrowserClass();

  // Opens the browser in `mdi_client`: the settings are read again, the child is made at
  // 6, 6 with the browser's width and height, and the panes are created or taken back.
  // False when no window could be made.
  bool Open(HWND mdi_client, int caption_height);
  // Parks the panes in the MDI client and destroys the child.
  void Detach(HWND mdi_client);

  BrowserPanes& panes() { return panes_; }
  HWND handle() const { return static_cast<HWND>(window); }

  intptr_t DefaultProcessing() override { return DefMdiChildWindowProc(this); }
  const DvMessageMap* GetMessageMap() override;

 private:
  static intptr_t DV_STDCALL OnCreate(DvWindowObject* self);
  static intptr_t DV_STDCALL OnDestroy(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSize(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSetFocus(DvWindowObject* self);
  static intptr_t DV_STDCALL OnCommand(DvWindowObject* self);
  static intptr_t DV_STDCALL OnMenuChar(DvWindowObject* self);
  static intptr_t DV_STDCALL OnChildType(DvWindowObject* self);
  static intptr_t DV_STDCALL OnLocalHelp(DvWindowObject* self);

  BrowserPanes panes_;
  bool panes_made_ = false;
};

}  // namespace dv::ole
