// Page 155 of the final sheet: the HTML code delivered into a file (opened in an external
// editor started through CreateProcess, never a shell), onto the clipboard as Unicode text
// and into the HTML source window; dialog 172, which chooses the external editor.
#include <windows.h>

#include <commdlg.h>

#include <cstring>
#include <string>

#include "designer/dvcedit_settings.h"
#include "designer/library_state.h"
#include "designer/ui/help.h"
#include "designer/ui/message_box.h"
#include "designer/ui/property_sheet_page.h"
#include "designer/ui/window_text.h"
#include "dvprezen_services.h"
#include "platform/wide_text.h"
#include "wizards/framework/final_pages.h"
#include "wizards/framework/wizard_texts.h"
#include "wizards/ui/final_sheet.h"
#include "wizards/ui/final_sheet_ids.h"
#include "wizards/ui/form_wizard_help.h"

namespace dv::ui {
namespace {

// The file name field and the save-file dialog hold at most this many characters; the
// editor's command line this many bytes.
constexpr int kFileNameLimit = 259;
constexpr int kCommandLimit = 260;
// Room for a program's path of MAX_PATH characters in UTF-8.
constexpr int kProgramPathBytes = MAX_PATH * 3 + 1;

// Compares with BST_CHECKED, so an indeterminate box would count as not checked.
bool Checked(HWND page, int control) {
  return IsDlgButtonChecked(page, control) == BST_CHECKED;
}

// The file and editor controls follow the save box. They are hidden, not cleared, so a typed name
// or a checked editor box comes back when saving is switched on again.
void ShowExternalEditorControls(HWND page) {
  bool shown = Checked(page, IDC_HTML_SAVE);
  for (int control : {IDC_HTML_FILE_LABEL, IDC_HTML_FILE, IDC_HTML_BROWSE, IDC_HTML_EDITOR,
                      IDC_HTML_CHOOSE_EDITOR, IDC_HTML_EDITOR_COMMAND}) {
    ShowWindow(GetDlgItem(page, control), shown ? SW_SHOW : SW_HIDE);
  }
}

// Fills the page from the library's settings. The visibility step comes last because it reads the
// save box, which must already have its stored state.
void InitHtmlOutputControls(HWND page) {
  const DvceditSettings& settings = LibrarySettings();
  CheckDlgButton(page, IDC_HTML_TEXT_WINDOW, settings.fw_open_text_window ? BST_CHECKED : 0);
  CheckDlgButton(page, IDC_HTML_CLIPBOARD, settings.fw_copy_to_clipboard ? BST_CHECKED : 0);
  CheckDlgButton(page, IDC_HTML_SAVE, settings.fw_save_to_file ? BST_CHECKED : 0);
  CheckDlgButton(page, IDC_HTML_EDITOR, settings.fw_open_in_external_editor ? BST_CHECKED : 0);
  // EM_LIMITTEXT limits what the user types or pastes; text set by the program is not cut by it.
  SendDlgItemMessageW(page, IDC_HTML_FILE, EM_LIMITTEXT, kFileNameLimit, 0);
  SendDlgItemMessageW(page, IDC_HTML_EDITOR_COMMAND, EM_LIMITTEXT, kCommandLimit, 0);
  SetWindowTextUtf8(GetDlgItem(page, IDC_HTML_EDITOR_COMMAND), settings.fw_external_html_editor);
  ShowExternalEditorControls(page);
}

void BrowseForHtmlFile(HWND page) {
  // The name already in the field wins over the stored folder. With an empty field and the folder
  // "C:\web\" the dialog starts on "C:\web\*.htm".
  std::string proposal = WindowText(GetDlgItem(page, IDC_HTML_FILE));
  if (proposal.empty()) proposal = LibrarySettings().fw_folder_for_html + "*.htm";
  std::string path;
  // The owner is the sheet, not the page, so the whole wizard is disabled while the dialog is
  // open. A cancel leaves the field as it was.
  if (AskHtmlFileName(GetParent(page), proposal, &path)) {
    SetWindowTextUtf8(GetDlgItem(page, IDC_HTML_FILE), path);
  }
}

// The dialog edits a local copy of the command. The field changes after OK only; the settings are
// not written here.
void ChooseEditor(HWND page) {
  std::string command = WindowText(GetDlgItem(page, IDC_HTML_EDITOR_COMMAND));
  if (RunExternalEditorDialog(GetParent(page), &command)) {
    SetWindowTextUtf8(GetDlgItem(page, IDC_HTML_EDITOR_COMMAND), command);
  }
}

// Starts the editor by its command line as a new process: no shell reads it.
void StartEditor(HWND owner, const std::string& command_line) {
  // CreateProcessW may write into its command line buffer, hence a local wide string passed
  // through data() and not a constant.
  std::wstring line = platform::Utf8ToWide(command_line);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // The application name is null, so Windows takes the program from the start of the command line.
  // FALSE keeps the editor from inheriting this process's handles.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    // A failed start is reported with the full command line, and the caller carries on: the page
    // can still be left.
    std::string text = "Chyba při spouštění externího HTML editoru příkazem:\n" + command_line;
    ShowMessageBox(owner, text.c_str(), kCaptionWizardInfo, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Closing both handles does not end the editor. It runs on independently, and keeping them would
  // leak two handles for each start.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// Next or Finish: true when the page may be left.
bool DeliverFromPage(HWND page, FormWizard& wizard) {
  // The fields are read even when they are hidden. Which of them count is decided by
  // DeliverHtmlCode, together with the save and editor boxes.
  HtmlOutputChoices choices;
  choices.text_window = Checked(page, IDC_HTML_TEXT_WINDOW);
  choices.clipboard = Checked(page, IDC_HTML_CLIPBOARD);
  choices.save_to_file = Checked(page, IDC_HTML_SAVE);
  choices.external_editor = Checked(page, IDC_HTML_EDITOR);
  choices.file_name = WindowText(GetDlgItem(page, IDC_HTML_FILE));
  choices.editor_command = WindowText(GetDlgItem(page, IDC_HTML_EDITOR_COMMAND));
  HWND sheet = GetParent(page);
  const char* code = wizard.html_code().text();
  HtmlOutputPlan plan = DeliverHtmlCode(sheet, code, choices, LibrarySettings());
  // A plan that says stay ends the delivery here: no editor, clipboard or source window step has
  // run, so the user can correct the choices and press the button again.
  if (plan.stay) return false;
  if (!plan.editor_command_line.empty()) StartEditor(sheet, plan.editor_command_line);
  // A clipboard failure shows a message but does not hold the user on the page; the source window
  // step below still runs.
  if (plan.copy_to_clipboard && !CopyTextToClipboard(sheet, code)) {
    ShowMessageBox(sheet, "Chyba při kopírování vygenerovaného HTML kódu do schránky.",
                   kCaptionWizardError, MB_OK | MB_ICONERROR);
  }
  if (plan.show_source_window) {
    // The window gets no owner because Windows destroys owned windows with their owner, and this
    // one is to outlive the sheet. The wizard is told its handle only if it was created.
    HWND window = ShowHtmlSourceWindow(nullptr, code);
    if (window != nullptr) wizard.set_source_window(window);
  }
  return true;
}

INT_PTR CALLBACK HtmlOutputPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* wizard = PageParameter<FormWizard>(page, message, lparam);
  // Messages can reach a dialog procedure before WM_INITDIALOG has brought the parameter. They get
  // the default handling, and the code below may use wizard freely.
  if (wizard == nullptr) return FALSE;
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      InitHtmlOutputControls(page);
      return TRUE;
    case WM_COMMAND:
      // Edit fields send WM_COMMAND too, with codes such as EN_CHANGE; those stop here and only
      // clicks go on.
      if (HIWORD(wparam) != BN_CLICKED) return FALSE;
      switch (LOWORD(wparam)) {
        case IDC_HTML_SAVE:
          // The controls must be visible before the focus moves to the file name field. Its text
          // is then selected, so typing replaces the old name.
          ShowExternalEditorControls(page);
          if (Checked(page, IDC_HTML_SAVE)) {
            HWND field = GetDlgItem(page, IDC_HTML_FILE);
            SetFocus(field);
            SendMessageW(field, EM_SETSEL, 0, -1);
          }
          return TRUE;
        case IDC_HTML_BROWSE:
          BrowseForHtmlFile(page);
          return TRUE;
        case IDC_HTML_CHOOSE_EDITOR:
          ChooseEditor(page);
          return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      switch (reinterpret_cast<NMHDR*>(lparam)->code) {
        case PSN_SETACTIVE:
          // No way back: the objects exist now. A wizard never kept ends here.
          PropSheet_SetWizButtons(GetParent(page),
                                  wizard->keepable() ? PSWIZB_NEXT : PSWIZB_FINISH);
          // A property sheet reads its answer from DWLP_MSGRESULT, not from the return value; TRUE
          // merely says that the message was handled. Zero accepts the activation.
          SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
          return TRUE;
        case PSN_WIZNEXT:
          // For Next, 0 goes on and -1 keeps the page.
          SetWindowLongPtrW(page, DWLP_MSGRESULT, DeliverFromPage(page, *wizard) ? 0 : -1);
          return TRUE;
        case PSN_WIZFINISH:
          // Finish uses the opposite sense: FALSE lets the sheet close and TRUE keeps it open. So
          // a delivery that returns false gives TRUE here.
          SetWindowLongPtrW(page, DWLP_MSGRESULT, DeliverFromPage(page, *wizard) ? FALSE : TRUE);
          return TRUE;
        case PSN_HELP:
          ShowHelpTopic(kHelpHtmlOutput);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

INT_PTR CALLBACK ExternalEditorDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // The string's address is stored in the dialog itself. Until then DWLP_USER is zero, which the
  // null check below turns into default handling.
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  auto* command = reinterpret_cast<std::string*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (command == nullptr) return FALSE;
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageW(dialog, IDC_EDITOR_COMMAND, EM_LIMITTEXT, kCommandLimit, 0);
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_EDITOR_COMMAND), *command);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_EDITOR_BROWSE: {
          // One UTF-16 unit needs at most three bytes in UTF-8, so 260 characters and the
          // terminator fit into 260 * 3 + 1 = 781 bytes.
          char path[kProgramPathBytes] = {};
          if (BrowseForProgram(dialog, path, sizeof path) != 0) {
            // The chosen path replaces the whole field, so arguments typed there before are lost.
            // The caller's string changes only with OK.
            SetWindowTextUtf8(GetDlgItem(dialog, IDC_EDITOR_COMMAND), path);
          }
          return TRUE;
        }
        case IDOK: {
          *command = WindowText(GetDlgItem(dialog, IDC_EDITOR_COMMAND));  // kCommandLimit
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void InitHtmlOutputPage(PROPSHEETPAGEW* page, HINSTANCE instance, FormWizard* wizard) {
  InitPropertySheetPage(page, instance, IDD_HTML_OUTPUT, HtmlOutputPageProc,
                        reinterpret_cast<LPARAM>(wizard));
}

bool RunExternalEditorDialog(HWND owner, std::string* command) {
  // A cancel gives IDCANCEL and a dialog that cannot be created gives -1; both compare unequal to
  // IDOK and return false.
  return DialogBoxParamW(static_cast<HINSTANCE>(Library().instance),
                         MAKEINTRESOURCEW(IDD_EXTERNAL_EDITOR), owner, ExternalEditorDialogProc,
                         reinterpret_cast<LPARAM>(command)) == IDOK;
}

bool AskHtmlFileName(HWND owner, const std::string& proposal, std::string* path) {
  wchar_t file[kFileNameLimit + 1] = {};
  std::wstring wide = platform::Utf8ToWide(proposal);
  // copy() adds no terminator. The array is zeroed and one element longer than the limit, so a
  // proposal of 300 characters is cut to 259 and still ends in a zero.
  wide.copy(file, kFileNameLimit);
  std::wstring filter = platform::Utf8ToWide("Soubory HTML (*.htm;*.html)");
  // The filter is a label and a pattern list, each ended by a zero, with one more zero closing the
  // list. They are appended by count because a literal would stop at the first zero.
  filter.append(1, L'\0').append(L"*.htm;*.html").append(2, L'\0');
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file;
  // The size counts the terminator, hence 260 for names of up to 259 characters.
  dialog.nMaxFile = kFileNameLimit + 1;
  // Added when the user types no extension: "page" becomes "page.htm".
  dialog.lpstrDefExt = L"htm";
  // OFN_NOCHANGEDIR keeps browsing from changing the current directory of the whole process, which
  // the host program shares.
  dialog.Flags =
      OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_EXPLORER;
  // False covers a cancel as well as an error of the dialog; path is left untouched in both cases.
  if (!GetSaveFileNameW(&dialog)) return false;
  *path = platform::WideToUtf8(file);
  return true;
}

bool CopyTextToClipboard(HWND owner, const char* text) {
  std::wstring wide = platform::Utf8ToWide(text);
  // The terminator is copied too, as CF_UNICODETEXT data must end in a zero. "abc" takes (3 + 1) *
  // 2 = 8 bytes.
  size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  // SetClipboardData wants memory allocated as movable, which is why the text goes through
  // GlobalLock to get an address.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
  if (block == nullptr) return false;
  void* target = GlobalLock(block);
  if (target == nullptr) {
    GlobalFree(block);
    return false;
  }
  std::memcpy(target, wide.c_str(), bytes);
  GlobalUnlock(block);
  // The block is complete and unlocked before the clipboard is opened, so other programs are shut
  // out of it only briefly. Opening fails while another window holds it.
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return false;
  }
  // EmptyClipboard comes first: it drops the old formats and makes the opening window the
  // clipboard's owner. If it fails, && skips SetClipboardData and the block is still ours to free.
  bool copied = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  CloseClipboard();
  if (!copied) GlobalFree(block);  // the clipboard owns the block only once it took it
  return copied;
}

}  // namespace dv::ui
