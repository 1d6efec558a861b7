// Page "WWW objekty" of the application's properties: the development environment puts it
// into its own property sheet from this library's template, with the application's kernel
// connection as the page's parameter, and binds the procedure by its exported name.
#include <windows.h>

#include <commctrl.h>

#include <new>

#include "designer/application_www_params.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/help.h"
#include "designer/ui/selector_ids.h"
#include "designer/ui/www_params_page.h"
#include "platform/wide_text.h"

namespace dv::ui {

namespace {

constexpr int kHelpWwwParams = 3018;

ApplicationWwwParams* PageRecord(HWND page) {
  return reinterpret_cast<ApplicationWwwParams*>(GetWindowLongPtrW(page, DWLP_USER));
}

void ShowChoices(HWND page, const ApplicationWwwParams& params) {
  CheckDlgButton(page, IDC_PARAMS_USE_GLOBAL, params.use_global ? BST_CHECKED : BST_UNCHECKED);
  EnableWwwParamControls(page, !params.use_global);
  CheckDlgButton(page, IDC_PARAMS_DELETE_LOG, params.delete_log ? BST_CHECKED : BST_UNCHECKED);
  // A stored level the combo does not list shows no choice.
  int level = params.level >= 0 && params.level < 3 ? params.level : -1;
  SendDlgItemMessageW(page, IDC_PARAMS_LEVEL, CB_SETCURSEL, static_cast<WPARAM>(level), 0);
}

// The page's answer to a notification.
INT_PTR Answer(HWND page, LONG_PTR result) {
  SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
  return TRUE;
}

INT_PTR Notify(HWND page, const NMHDR& header) {
  ApplicationWwwParams* params = PageRecord(page);
  if (params == nullptr) return FALSE;
  switch (header.code) {
    case PSN_SETACTIVE:
      ShowChoices(page, *params);
      return Answer(page, 0);
    case PSN_KILLACTIVE: {
      bool use_global = IsDlgButtonChecked(page, IDC_PARAMS_USE_GLOBAL) == BST_CHECKED;
      int level = static_cast<int>(SendDlgItemMessageW(page, IDC_PARAMS_LEVEL, CB_GETCURSEL, 0, 0));
      bool delete_log = IsDlgButtonChecked(page, IDC_PARAMS_DELETE_LOG) == BST_CHECKED;
      return Answer(page, params->Leave(page, use_global, level, delete_log) ? FALSE : TRUE);
    }
    case PSN_APPLY:
      // The record stays: Apply leaves the page open, and a later Apply stores again.
      params->change_state = 1;
      (void)params->Store(page);
      return Answer(page, PSNRET_NOERROR);
    case PSN_RESET:
      return Answer(page, 0);
    case PSN_HELP:
      ShowHelpTopic(kHelpWwwParams);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void EnableWwwParamControls(HWND page, bool enable) {
  for (int control : {IDC_PARAMS_LEVEL_LABEL, IDC_PARAMS_LEVEL, IDC_PARAMS_DELETE_LOG,
                      IDC_PARAMS_LOG_GROUP}) {
    EnableWindow(GetDlgItem(page, control), enable ? TRUE : FALSE);
  }
}

}  // namespace dv::ui

extern "C" INT_PTR CALLBACK WWWParamDlgProc(HWND page, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
  using namespace dv::ui;
  switch (message) {
    case WM_INITDIALOG: {
      const auto* description = reinterpret_cast<const PROPSHEETPAGEW*>(lparam);
      auto* params = new (std::nothrow)
          dv::ApplicationWwwParams(reinterpret_cast<void*>(description->lParam));
      SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(params));
      if (params != nullptr) params->Load();
      for (const char* name : dv::kWwwLogLevelNames) {
        std::wstring text = platform::Utf8ToWide(name);
        SendDlgItemMessageW(page, IDC_PARAMS_LEVEL, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(text.c_str()));
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_PARAMS_USE_GLOBAL && HIWORD(wparam) == BN_CLICKED) {
        EnableWwwParamControls(page, IsDlgButtonChecked(page, IDC_PARAMS_USE_GLOBAL) != BST_CHECKED);
        SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
        return TRUE;
      }
      if (HIWORD(wparam) == CBN_SELCHANGE || HIWORD(wparam) == BN_CLICKED) {
        SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
      }
      return FALSE;
    case WM_NOTIFY:
      return Notify(page, *reinterpret_cast<const NMHDR*>(lparam));
    case WM_HELP:
      return ShowControlHelp(dv::kCommonButtonTopics, lparam);
    case WM_DESTROY:
      delete PageRecord(page);
      SetWindowLongPtrW(page, DWLP_USER, 0);
      return FALSE;
  }
  return FALSE;
}
