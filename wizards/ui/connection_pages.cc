// The connection wizard's sheet: the webserver page (174) and the connectivity test page
// (175), over the webserver list and the connectivity test.
#include <windows.h>

#include <commctrl.h>

#include <new>
#include <cstdio>
#include <string>

#include "designer/library_state.h"
#include "designer/presentation.h"
#include "designer/ui/help.h"
#include "designer/ui/message_box.h"
#include "designer/ui/property_sheet_page.h"
#include "designer/ui/window_text.h"
#include "dvprezen_services.h"
#include "platform/wide_text.h"
#include "wizards/framework/connection_wizard.h"
#include "wizards/framework/connectivity_test.h"
#include "wizards/framework/final_pages.h"
#include "wizards/framework/wizard_texts.h"
#include "wizards/ui/form_wizard_help.h"
#include "wizards/ui/form_wizard_ids.h"
#include "wizards/ui/form_wizard_windows.h"
#include "wizards/ui/wizard_sheet.h"

namespace dv::ui {
namespace {

// WM_TIMER compares its wparam with this id, so another timer on the page would not start a test.
constexpr UINT_PTR kTestTimer = 2462;
// The test starts from a timer instead of inside PSN_SETACTIVE, which gives the page time to
// appear with an empty result and a bar at zero before RunTest occupies the thread.
constexpr UINT kTestDelayMs = 300;
constexpr int kProgressFull = 100;
constexpr int kNameLimit = 256;

HINSTANCE Instance() {
  return static_cast<HINSTANCE>(Library().instance);
}

// WM_INITDIALOG brings the page record, whose lParam is the state that RunConnectionSheet put
// there; it is kept in DWLP_USER for later messages. Messages that come before WM_INITDIALOG get
// null, and the page procedures answer them with FALSE.
ConnectionWizardState* PageState(HWND page, UINT message, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<PROPSHEETPAGEW*>(lparam)->lParam);
  }
  return reinterpret_cast<ConnectionWizardState*>(GetWindowLongPtrW(page, DWLP_USER));
}

// Callers turn a row number back into an OS type, a client kind or an index of the webserver list,
// so the combo has to keep the order in which texts are added.
void AddComboText(HWND combo, const char* text) {
  std::wstring wide = platform::Utf8ToWide(text);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

// With nothing selected CB_GETCURSEL gives -1. Callers that add 1 to get an OS type then hold 0,
// which is below the first type.
int ComboSelection(HWND page, int control) {
  return static_cast<int>(SendDlgItemMessageW(page, control, CB_GETCURSEL, 0, 0));
}

// The reset also drops the selection, so a client has to be chosen again after the OS changes. An
// OS value outside the known ones, such as 0 for no selection, leaves the combo empty.
void FillClientKindCombo(HWND page, int os) {
  HWND combo = GetDlgItem(page, IDC_WEB_CLIENT);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  if (os >= kOsWindows9x && os <= kOsWindows2000) {
    // Row 0 is the first kind and the rows follow the kinds without gaps; ShowWebserverParams
    // relies on this when it selects row client_kind - 1.
    for (int kind = kClientCgiWindows; kind <= kClientFastCgi; ++kind) {
      AddComboText(combo, ClientKindName(kind));
    }
  } else if (os == kOsNetWare) {
    // The list has a single entry here, so its row is 0 whatever the number of the kind.
    AddComboText(combo, ClientKindName(kClientLcgi));
  } else if (os == kOsFreeBsd || os == kOsLinux) {
    AddComboText(combo, ClientKindName(kClientCgiUnix));
  }
}

// Hiding leaves the text in the edit, and TakePage reads the alias whether or not it is visible.
void ShowAlias(HWND page, bool shown) {
  for (int control : {IDC_WEB_ALIAS_LABEL, IDC_WEB_ALIAS}) {
    ShowWindow(GetDlgItem(page, control), shown ? SW_SHOW : SW_HIDE);
  }
}

// Used when there is no record that can be shown. The name and the OS and client combos stay as
// they are; the alias is shown because the mapped box is now unchecked.
void ClearWebserverParamControls(HWND page) {
  CheckDlgButton(page, IDC_WEB_MAPPED, BST_UNCHECKED);
  CheckDlgButton(page, IDC_WEB_NO_VERIFY, BST_UNCHECKED);
  SetDlgItemTextW(page, IDC_WEB_ALIAS, L"");
  ShowAlias(page, true);
}

// Returns false before it touches a control when the OS type is out of range, so the caller can
// clear the parameters instead. The server name is left to the caller.
bool ShowWebserverParams(HWND page, const WebserverRecord& record) {
  if (record.os_type < kOsWindows9x || record.os_type > kOsLinux) return false;
  // OS types count from 1 and combo rows from 0, so type 1 selects row 0. TakePage adds the 1
  // back.
  SendDlgItemMessageW(page, IDC_WEB_OS, CB_SETCURSEL, record.os_type - 1, 0);
  // This has to come before the client is selected below, because filling the combo empties it and
  // loses its selection.
  FillClientKindCombo(page, record.os_type);
  CheckDlgButton(page, IDC_WEB_MAPPED, record.mapped_extensions ? BST_CHECKED : BST_UNCHECKED);
  ShowAlias(page, !record.mapped_extensions);
  if (!record.mapped_extensions) {
    SetWindowTextUtf8(GetDlgItem(page, IDC_WEB_ALIAS), record.alias != nullptr ? record.alias : "");
  }
  // The row depends on the OS. On Windows, kind 3 is row 2; on NetWare, FreeBSD and Linux the one
  // fitting kind is row 0. A kind that does not fit its OS keeps -1, which makes CB_SETCURSEL
  // clear the selection.
  int index = -1;
  if (record.os_type <= kOsWindows2000 && record.client_kind >= 1 && record.client_kind <= 5) {
    index = record.client_kind - 1;
  } else if (record.os_type == kOsNetWare && record.client_kind == kClientLcgi) {
    index = 0;
  } else if (record.os_type >= kOsFreeBsd && record.client_kind == kClientCgiUnix) {
    index = 0;
  }
  SendDlgItemMessageW(page, IDC_WEB_CLIENT, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  return true;
}

// Without verification the test page is not needed, so the sheet may end here and Finish replaces
// Next. The buttons belong to the sheet and are shared by its pages, so this runs at each
// activation as well as at each click of the box.
void SetNextOrFinish(HWND page) {
  bool no_verify = IsDlgButtonChecked(page, IDC_WEB_NO_VERIFY) == BST_CHECKED;
  PropSheet_SetWizButtons(GetParent(page), no_verify ? PSWIZB_FINISH : PSWIZB_NEXT);
}

// Next or Finish on page 174: true when the page may be left.
bool TakePage(HWND page, ConnectionWizardState& state) {
  // Everything is read and checked before the list is touched, so refused input leaves the
  // webserver list and its selection unchanged.
  WebserverParams params;
  params.name = WindowText(GetDlgItem(page, IDC_WEB_NAME));
  params.os = ComboSelection(page, IDC_WEB_OS) + 1;
  // This is a row of the client combo, not a client kind; it has a meaning only together with
  // params.os, which decided what the combo lists.
  params.client_index = ComboSelection(page, IDC_WEB_CLIENT);
  params.mapped = IsDlgButtonChecked(page, IDC_WEB_MAPPED) == BST_CHECKED;
  params.alias = WindowText(GetDlgItem(page, IDC_WEB_ALIAS));
  std::string problem = CheckWebserverParams(params);
  if (!problem.empty()) {
    ShowMessageBox(page, problem.c_str(), kCaptionWizardError, MB_OK | MB_ICONWARNING);
    return false;
  }
  WebserverList& list = *state.webservers;
  // The name is the key: a known name has its record overwritten in place, a new name gets a new
  // record.
  WebserverRecord* record = list.FindByName(params.name.c_str());
  if (record == nullptr) {
    // The nothrow form turns a shortage into null, so it shares one message with a failed Add,
    // which returns a negative number. In both cases the record is still owned here and is
    // deleted; deleting null does nothing. After a successful Add the list holds the pointer and
    // this function must not free it.
    record = new (std::nothrow) WebserverRecord;
    if (record == nullptr || list.Add(record) < 0) {
      delete record;
      ShowMessageBox(page, "Nedostatek paměti. Ukončete, prosím, některé aplikace a zkuste "
                           "operaci znovu.",
                     kCaptionWizardError, MB_OK | MB_ICONWARNING);
      return false;
    }
  }
  TakeWebserverParams(params, *record);
  // The test page and the install page take their server from Selected(), so this is how the
  // choice reaches them.
  list.SetSelected(record);
  if (IsDlgButtonChecked(page, IDC_WEB_NO_VERIFY) == BST_CHECKED &&
      ShowMessageBox(page, "Skutečně použít zadané parametry bez ověření jejich správnosti?",
                     kCaptionWizardQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    state.finished = 1;
  }
  return true;
}

INT_PTR CALLBACK WebserverParamsPageProc(HWND page, UINT message, WPARAM wparam,
                                         LPARAM lparam) {
  // This call comes before the other handling because it also stores the state pointer during
  // WM_INITDIALOG.
  ConnectionWizardState* state = PageState(page, message, lparam);
  if (state == nullptr) return FALSE;
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      HWND names = GetDlgItem(page, IDC_WEB_NAME);
      SendMessageW(names, CB_LIMITTEXT, kNameLimit, 0);
      // Names go in by list index, because a later CBN_SELCHANGE uses the row directly as the
      // index for At().
      for (int i = 0; i < state->webservers->Count(); ++i) {
        AddComboText(names, state->webservers->At(i)->name);
      }
      HWND os = GetDlgItem(page, IDC_WEB_OS);
      for (int kind = kOsWindows9x; kind <= kOsLinux; ++kind) AddComboText(os, OsTypeName(kind));
      // The selected server is offered again when the sheet opens. If its OS type is unknown, its
      // name is still shown and the other parameters are cleared.
      if (WebserverRecord* selected = state->webservers->Selected()) {
        SetWindowTextUtf8(names, selected->name);
        if (!ShowWebserverParams(page, *selected)) ClearWebserverParamControls(page);
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_WEB_OS:
          // Windows sends CBN_SELCHANGE for a choice by the user but not for CB_SETCURSEL, so the
          // selection made by ShowWebserverParams does not refill the client combo behind its
          // back.
          if (HIWORD(wparam) == CBN_SELCHANGE) {
            FillClientKindCombo(page, ComboSelection(page, IDC_WEB_OS) + 1);
          }
          return TRUE;
        case IDC_WEB_NAME:
          // Picking a name from the list loads its record. Typing a name loads nothing, so the
          // current parameters can be kept for a new server.
          if (HIWORD(wparam) == CBN_SELCHANGE) {
            int index = ComboSelection(page, IDC_WEB_NAME);
            WebserverRecord* record = state->webservers->At(index);
            if (record == nullptr || !ShowWebserverParams(page, *record)) {
              ClearWebserverParamControls(page);
            }
          }
          return TRUE;
        case IDC_WEB_MAPPED:
          ShowAlias(page, IsDlgButtonChecked(page, IDC_WEB_MAPPED) != BST_CHECKED);
          return TRUE;
        case IDC_WEB_NO_VERIFY:
          SetNextOrFinish(page);
          return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      switch (header->code) {
        case PSN_SETACTIVE:
          SetNextOrFinish(page);
          SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
          return TRUE;
        // The sheet reads its answer from DWLP_MSGRESULT; the TRUE returned only says that the
        // message was handled. For Next, 0 moves on and -1 keeps the page.
        case PSN_WIZNEXT:
          SetWindowLongPtrW(page, DWLP_MSGRESULT, TakePage(page, *state) ? 0 : -1);
          return TRUE;
        // Finish uses other values than Next: FALSE lets the sheet close and TRUE keeps it open,
        // so the result of TakePage is turned round.
        case PSN_WIZFINISH:
          SetWindowLongPtrW(page, DWLP_MSGRESULT, TakePage(page, *state) ? FALSE : TRUE);
          return TRUE;
        case PSN_HELP:
          ShowHelpTopic(kHelpWebserverParams);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// The value 0 disables both Back and Next, which leaves Cancel as the way out. The last return
// covers a value outside the enumeration.
DWORD VerdictButtonFlags(VerdictButtons buttons) {
  switch (buttons) {
    case VerdictButtons::kFinish:
      return PSWIZB_FINISH;
    case VerdictButtons::kBack:
      return PSWIZB_BACK;
    case VerdictButtons::kNext:
      return PSWIZB_BACK | PSWIZB_NEXT;
    case VerdictButtons::kCancelOnly:
      return 0;
  }
  return 0;
}

// Runs once for each activation of the page, called by the timer. PSN_SETACTIVE has disabled the
// wizard buttons; they come back at the end, according to the verdict.
void RunTest(HWND page, ConnectionWizardState& state) {
  SetDlgItemTextW(page, IDC_TEST_RESULT, L"");
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  // Both start at zero so that ChooseVerdict gets defined values even when there is no server and
  // no test is run.
  int status = 0, second = 0;
  WebserverRecord* server = state.webservers->Selected();
  int result = server != nullptr ? TestConnectivity(*server, page, state.connection, &status,
                                                    &second)
                                 : kNotTestable;
  SetCursor(previous);
  state.last_result = result;
  SendDlgItemMessageW(page, IDC_TEST_PROGRESS, PBM_SETPOS, kProgressFull, 0);
  // An empty record takes the place of a missing server, because ChooseVerdict wants a reference
  // to one in every case.
  WebserverRecord none;
  Verdict verdict = ChooseVerdict(result, status, second, server != nullptr ? *server : none);
  SetWindowTextUtf8(GetDlgItem(page, IDC_TEST_RESULT), verdict.text);
  if (verdict.finished) state.finished = 1;
  PropSheet_SetWizButtons(GetParent(page), VerdictButtonFlags(verdict.buttons));
}

// PSN_WIZNEXT is not handled here, so the sheet follows the page order and Next leads to the
// client install page.
INT_PTR CALLBACK ConnectivityTestPageProc(HWND page, UINT message, WPARAM wparam,
                                          LPARAM lparam) {
  ConnectionWizardState* state = PageState(page, message, lparam);
  if (state == nullptr) return FALSE;
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageW(page, IDC_TEST_PROGRESS, PBM_SETRANGE, 0, MAKELPARAM(0, kProgressFull));
      return TRUE;
    case WM_TIMER:
      if (wparam == kTestTimer) {
        // A Windows timer repeats until it is killed. Stopping it before the test keeps a run
        // longer than 300 ms from leading to a second one.
        KillTimer(page, kTestTimer);
        RunTest(page, *state);
      }
      return TRUE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      switch (header->code) {
        // This also happens on return from the install page, so a freshly copied client is tested
        // anew. Buttons stay disabled until RunTest has a verdict.
        case PSN_SETACTIVE:
          PropSheet_SetWizButtons(GetParent(page), 0);
          SetDlgItemTextW(page, IDC_TEST_RESULT, L"");  // a new test, a new verdict
          SendDlgItemMessageW(page, IDC_TEST_PROGRESS, PBM_SETPOS, 0, 0);
          SetTimer(page, kTestTimer, kTestDelayMs, nullptr);
          SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
          return TRUE;
        case PSN_HELP:
          ShowHelpTopic(kHelpConnectivityTest);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// The folder picker of page 176: its prompt, and room for a path of MAX_PATH characters
// in UTF-8.
constexpr const char kInstallFolderPrompt[] = "Adresář se skripty webserveru";
// One UTF-16 unit needs at most 3 bytes in UTF-8, so 260 units need 780 bytes, plus 1 for the
// terminator: 781.
constexpr int kBrowsedFolderBytes = MAX_PATH * 3 + 1;

// The folder of the running program (the host), with its backslash.
std::wstring ProgramFolder() {
  // A null module means the executable of the process. For C:\App\host.exe the result is C:\App\.
  // If the call fails the length is 0, no slash is found and the result is empty.
  wchar_t path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  size_t slash = folder.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
}

// Next on page 176: copies the client program into the folder; true when it was copied.
bool InstallClient(HWND page, const WebserverRecord& server) {
  std::string folder = WindowText(GetDlgItem(page, IDC_INSTALL_FOLDER));
  // The path must exist and be a directory; the path of an ordinary file is refused with the same
  // message as a missing one.
  DWORD attributes = GetFileAttributesW(platform::Utf8ToWide(folder).c_str());
  if (folder.empty() || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ShowMessageBox(page, "Tento adresář neexistuje, vyberte jiný adresář.", kCaptionWizardError,
                   MB_OK | MB_ICONERROR);
    return false;
  }
  // The client program is expected beside the host's executable. Source and target are both
  // derived from the same client kind.
  std::wstring source = ProgramFolder() + platform::Utf8ToWide(ClientProgramName(server.client_kind));
  std::wstring target = platform::Utf8ToWide(ClientInstallTarget(folder, server.client_kind));
  // FALSE as the last argument lets the copy replace a file that is already there, so an
  // installation can be repeated.
  if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) {
    ShowLastErrorMessage(page, "Průvodce - chyba při kopírování souboru");
    return false;
  }
  return true;
}

INT_PTR CALLBACK ClientInstallPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  ConnectionWizardState* state = PageState(page, message, lparam);
  if (state == nullptr) return FALSE;
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageW(page, IDC_INSTALL_FOLDER, EM_LIMITTEXT, MAX_PATH, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_INSTALL_BROWSE && HIWORD(wparam) == BN_CLICKED) {
        // The picker starts on the typed folder; a choice replaces it.
        std::string typed = WindowText(GetDlgItem(page, IDC_INSTALL_FOLDER));
        char folder[kBrowsedFolderBytes] = {};
        // std::string::copy writes no terminator. The zeroed buffer and the one byte held back
        // provide it, and a longer text is cut at 780 bytes.
        typed.copy(folder, sizeof folder - 1);
        // The buffer carries the starting folder in and the chosen one out. A result of 0 leaves
        // the edit as the user typed it.
        if (BrowseForFolder(page, kInstallFolderPrompt, folder, sizeof folder) != 0)
          SetWindowTextUtf8(GetDlgItem(page, IDC_INSTALL_FOLDER), folder);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      // There may be no selected server, so both uses below check for null.
      WebserverRecord* server = state->webservers->Selected();
      switch (header->code) {
        case PSN_SETACTIVE: {
          // The text is built at each activation, because the user can go back and choose another
          // server or client. snprintf cuts it at 1023 bytes and always terminates it.
          if (server != nullptr) {
            char text[1024];
            std::snprintf(text, sizeof text,
                          "Internet klient %s (binární soubor %s) není nainstalován u "
                          "webserveru %s.",
                          ClientKindName(server->client_kind),
                          ClientProgramName(server->client_kind), server->name);
            SetWindowTextUtf8(GetDlgItem(page, IDC_INSTALL_TEXT), text);
          }
          PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
          SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
          return TRUE;
        }
        case PSN_WIZNEXT: {
          // This is the last page of the sheet, so Next has to name its destination: a dialog id
          // in DWLP_MSGRESULT sends the sheet to that page. Without a server, or when the copy
          // fails, -1 keeps the page.
          bool copied = server != nullptr && InstallClient(page, *server);
          // Copied: the test page tests again.
          SetWindowLongPtrW(page, DWLP_MSGRESULT, copied ? IDD_CONNECTIVITY_TEST : -1);
          return TRUE;
        }
        case PSN_HELP:
          ShowHelpTopic(kHelpClientInstall);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace

// The three pages share one state by address, so it must outlive the sheet. Their order matters:
// Next goes from parameters to test and from test to installation. The sheet's own result is
// dropped; the outcome is left in state.finished and state.last_result.
void RunConnectionSheet(HWND parent, ConnectionWizardState& state) {
  PROPSHEETPAGEW pages[3] = {};
  InitPropertySheetPage(&pages[0], Instance(), IDD_WEBSERVER_PARAMS, WebserverParamsPageProc,
                        reinterpret_cast<LPARAM>(&state));
  InitPropertySheetPage(&pages[1], Instance(), IDD_CONNECTIVITY_TEST, ConnectivityTestPageProc,
                        reinterpret_cast<LPARAM>(&state));
  InitPropertySheetPage(&pages[2], Instance(), IDD_CLIENT_INSTALL, ClientInstallPageProc,
                        reinterpret_cast<LPARAM>(&state));
  (void)RunWizardSheet(parent, pages, 3, 0);
}

}  // namespace dv::ui
