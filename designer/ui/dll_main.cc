// The entry point of dvcedit.dll: common controls, the edit control class, the drag list
// message, the help file beside the library, the settings, and the windows that the
// designer's logic opens through its seams.
#include <windows.h>

#include <commctrl.h>

#include "designer/component_dialogs.h"
#include "designer/connector_windows.h"
#include "designer/dvcedit_settings.h"
#include "designer/library_state.h"
#include "designer/ui/component_windows.h"
#include "designer/ui/edit_control.h"
#include "designer/ui/insert_wizard.h"
#include "designer/ui/message_box.h"
#include "designer/ui/win32_presentation.h"
#include "designer/ui/win32_windows.h"
#include "dvprezen_services.h"
#include "platform/wide_text.h"

namespace {

constexpr char kLoadCaption[] = "DVCEDIT.DLL Error";

bool Attach(HINSTANCE instance) {
  dv::LibraryState& library = dv::Library();
  library.instance = instance;
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  if (dv::ui::RegisterEditControlClass(instance) == 0) {
    dv::ui::ShowMessageBox(nullptr, "DVCEdit_EditControl class registration failed!",
                           kLoadCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  library.drag_list_message = RegisterWindowMessageW(DRAGLISTMSGSTRING);
  if (library.drag_list_message == 0) {
    dv::ui::ShowMessageBox(nullptr, "DRAGLISTMSGSTRING message registration failed!",
                           kLoadCaption, MB_OK | MB_ICONERROR);
    dv::ui::UnregisterEditControlClass(instance);
    return false;
  }
  wchar_t module[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(instance, module, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    library.help_file = dv::HelpFileBeside(platform::WideToUtf8(module));
  }
  dv::LibrarySettings();
  dv::SetWindows(&dv::ui::Win32Windows());
  dv::SetComponentDialogs(&dv::ui::Win32ComponentDialogs());
  dv::SetPresentation(&dv::ui::Win32Presentation());
  // Over the component dialogs: the wizard keeps every other command for them.
  dv::ui::InstallInsertWizard();
  SetKindClassifier(dv::ui::ClassifyForEditor);
  return true;
}

void Detach(HINSTANCE instance) {
  // The classification is code of this library, which is leaving.
  SetKindClassifier(nullptr);
  dv::SetWindows(nullptr);
  dv::SetComponentDialogs(nullptr);
  dv::SetPresentation(nullptr);
  dv::ui::UnregisterEditControlClass(instance);
  dv::SaveLibrarySettings();
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return Attach(instance) ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) Detach(instance);
  return TRUE;
}
