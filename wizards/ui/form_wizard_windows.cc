// The exports of the form wizard, the version check of the common controls, the Win32
// sheets of the framework and dialog 161.
#include "wizards/ui/form_wizard_windows.h"

#include <shlwapi.h>

#include "designer/connector_windows.h"
#include "designer/library_state.h"
#include "designer/presentation.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/message_box.h"
#include "designer/ui/window_text.h"
#include "wizards/built_in/form_wizards.h"
#include "wizards/data_display/data_wizard_kinds.h"
#include "wizards/framework/connection_wizard.h"
#include "wizards/framework/form_wizard.h"
#include "wizards/framework/wizard_sheets.h"
#include "wizards/framework/wizard_texts.h"
#include "wizards/ui/final_sheet.h"
#include "wizards/ui/form_wizard_help.h"
#include "wizards/ui/form_wizard_ids.h"
#include "wizards/ui/wizard_page_providers.h"
#include "wizards/ui/wizard_pages.h"

namespace dv::ui {
namespace {

// Typing limit in characters, set on both fields of dialog 161 so that neither copy can be typed
// longer than the other.
constexpr int kPasswordMax = 40;

// Adapter between the framework's windowless rules and the Win32 dialogs. The interface passes
// window handles as void*, so the casts back to HWND are made here. It has no data members: what a
// sheet works on comes in as arguments.
class Sheets32 : public WizardSheets {
 public:
  CatalogNode* ShowCatalogSheet(void* parent, WizardCatalog& catalog,
                                SavedConfigurationArray& configurations,
                                int start_page) override {
    return RunCatalogSheet(static_cast<HWND>(parent), catalog, configurations, start_page);
  }
  // Unlike the sheets that get a parent argument, this one takes its parent window from the
  // wizard. The result of the page run is deliberately discarded, because the interface returns
  // nothing here.
  void ShowWizardPages(FormWizard& wizard, int start) override {
    (void)ShowWizardPagesOf(static_cast<HWND>(wizard.parent()), wizard,
                            static_cast<HINSTANCE>(Library().instance), start);
  }
  void ShowFinalSheet(void* parent, FinalSheetState& state) override {
    RunFinalSheet(static_cast<HWND>(parent), state);
  }
  GenerationResult ShowGeneratingDialog(void* owner, FormWizard& wizard) override {
    return RunGeneratingDialog(static_cast<HWND>(owner), wizard);
  }
  int AskWebUserPassword(void* owner, std::string* password) override {
    return RunWebUserPasswordDialog(static_cast<HWND>(owner), password);
  }
  void ShowConnectionSheet(void* parent, ConnectionWizardState& state) override {
    RunConnectionSheet(static_cast<HWND>(parent), state);
  }
  // SetFocus acts on windows attached to the calling thread's message queue, so this has to run on
  // the thread that owns the window.
  void FocusWindow(void* window) override { SetFocus(static_cast<HWND>(window)); }
};

Sheets32& Win32Sheets() {
  // Built on the first call and kept until the library unloads, so the pointer given to SetSheets
  // stays valid during a whole wizard run.
  static Sheets32 sheets;
  return sheets;
}

// Modal procedure whose parameter is the caller's string. That string is written in the IDOK
// branch once the two fields match, so after a cancel it still holds what the caller put there.
INT_PTR CALLBACK WebUserPasswordDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
  auto* password = DialogParameter<std::string>(dialog, message, lparam);
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageW(dialog, IDC_WEB_PASSWORD, EM_LIMITTEXT, kPasswordMax, 0);
      SendDlgItemMessageW(dialog, IDC_WEB_PASSWORD_COPY, EM_LIMITTEXT, kPasswordMax, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        std::string first = WindowText(GetDlgItem(dialog, IDC_WEB_PASSWORD));
        std::string copy = WindowText(GetDlgItem(dialog, IDC_WEB_PASSWORD_COPY));
        // On a mismatch both fields are emptied and the dialog stays open with the focus in the
        // first one. For example "abc" and "abd" bring the warning, and the password has to be
        // typed twice again.
        if (!PasswordCopiesMatch(first, copy)) {
          ShowMessageBox(dialog, kPasswordMismatchText, kCaptionError, MB_OK | MB_ICONWARNING);
          SetDlgItemTextW(dialog, IDC_WEB_PASSWORD, L"");
          SetDlgItemTextW(dialog, IDC_WEB_PASSWORD_COPY, L"");
          SetFocus(GetDlgItem(dialog, IDC_WEB_PASSWORD));
          return TRUE;
        }
        *password = first;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      // Buttons other than OK go to the shared handler together with this dialog's help topic. A
      // false result tells the dialog manager that the command was not handled.
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpWebUserPassword) ? TRUE : FALSE;
  }
  return FALSE;
}

}  // namespace

int RunWebUserPasswordDialog(HWND owner, std::string* password) {
  INT_PTR end = DialogBoxParamW(static_cast<HINSTANCE>(Library().instance),
                                MAKEINTRESOURCEW(IDD_WEB_USER_PASSWORD), owner,
                                WebUserPasswordDialogProc, reinterpret_cast<LPARAM>(password));
  // DialogBoxParamW gives -1 when the dialog cannot be created, so the comparison with IDOK turns
  // that failure into 0, the same as a cancel.
  return end == IDOK ? 1 : 0;
}

// Fills the result in stages: loaded, has_version, call_ok with the numbers. A failure at one
// stage leaves the later fields at their defaults, so major and minor mean something only when
// call_ok is set.
CommonControlsVersion QueryCommonControlsVersion() {
  CommonControlsVersion version;
  HMODULE module = LoadLibraryW(L"comctl32.dll");
  if (module == nullptr) return version;
  version.loaded = true;
  // The step through void* keeps the compiler from warning about a cast between unrelated function
  // pointer types.
  auto get_version = reinterpret_cast<DLLGETVERSIONPROC>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetVersion")));
  if (get_version != nullptr) {
    version.has_version = true;
    DLLVERSIONINFO info = {};
    // DllGetVersion reads cbSize to learn which version of the structure the caller passed, so it
    // must be set before the call.
    info.cbSize = sizeof info;  // 20 bytes
    if (SUCCEEDED(get_version(&info))) {
      version.call_ok = true;
      version.major = info.dwMajorVersion;
      version.minor = info.dwMinorVersion;
    }
  }
  // Balances LoadLibraryW. get_version must not be called after this point, as the module may be
  // gone.
  FreeLibrary(module);
  return version;
}

// The wizards are registered and the sheets installed before the framework runs, because its rules
// reach the windows through these hooks.
int RunFormWizardWindows(HWND parent, void* connection) {
  RegisterFormWizards();
  RegisterDataWizards();
  Win32SurveyStateDialog state_dialog(static_cast<HINSTANCE>(Library().instance));
  SetSheets(&Win32Sheets());
  SetSurveyStateDialog(&state_dialog);
  int result = RunFormWizardWith(parent, connection, QueryCommonControlsVersion());
  // state_dialog lives in this stack frame, so the framework's pointer to it must be cleared
  // before the return.
  SetSurveyStateDialog(nullptr);
  SetSheets(nullptr);
  return result;
}

namespace {

// Gives the runner the void* signature that SetFormWizardRunner takes. The designer's path and the
// export therefore end in the same function.
int RunFormWizardFromDesigner(void* parent, void* connection) {
  return RunFormWizardWindows(static_cast<HWND>(parent), connection);
}

// modify_www_object's form wizard path runs this library's form wizard.
const bool kRunnerInstalled = (SetFormWizardRunner(RunFormWizardFromDesigner), true);
// The built-in wizards' pages are there from the library's attach.
const bool kPagesInstalled = (RegisterBuiltInWizardPages(), true);

}  // namespace

}  // namespace dv::ui

extern "C" __declspec(dllexport) int __cdecl RunFormWizard(HWND parent, void* connection) {
  return dv::ui::RunFormWizardWindows(parent, connection);
}

// Installs just the sheets around the run: unlike the form wizard's export, it registers no
// wizards and sets no survey state dialog.
extern "C" __declspec(dllexport) int __cdecl RunConnectivityTest(HWND parent, void* connection) {
  dv::SetSheets(&dv::ui::Win32Sheets());
  int result = dv::RunConnectionWizard(parent, connection, nullptr);
  dv::SetSheets(nullptr);
  return result;
}
