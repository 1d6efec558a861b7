// The object name prompt and the prompt that creates the object, over the portable name
// rules: OK is enabled only while the typed name is one the kernel takes.
#include <windows.h>

#include <cstring>
#include <string>

#include "dvprezen_services.h"
#include "name_dialog_ids.h"
#include "name_prompt_win32.h"
#include "library_instance.h"
#include "platform/wide_text.h"
#include "window_text_win32.h"

namespace {

using dv::prezen::LibraryInstance;

// Asks for an object name in a modal dialog and supplies the two callbacks through which
// CreateObjectAskingName asks and reports. AskObjectName hands a NamePrompt to the dialog
// procedure, which keeps it in DWLP_USER and writes the caller's buffer only on an accepted OK.
// AskNameAndCreateObject passes a CreatePrompt as the context, and each callback casts it back.
// IsValidObjectName is the one rule both for enabling OK and for taking the name.
struct NamePrompt {
  const char* prompt;
  char* name;
};

std::string EditText(HWND dialog) {
  return dv::prezen::WindowTextUtf8(GetDlgItem(dialog, IDC_OBJECT_NAME_EDIT));
}

// Runs at the start and after each edit, so OK follows the typing: "Orders " turns it off because
// of the blank at the end, and the next letter turns it on again.
void EnableOk(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), IsValidObjectName(EditText(dialog).c_str()) != 0);
}

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* prompt = reinterpret_cast<NamePrompt*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      prompt = reinterpret_cast<NamePrompt*>(lparam);
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      SetDlgItemTextW(dialog, IDC_OBJECT_NAME_PROMPT,
                      platform::Utf8ToWide(prompt->prompt != nullptr ? prompt->prompt : "").c_str());
      HWND edit = GetDlgItem(dialog, IDC_OBJECT_NAME_EDIT);
      // Characters, not bytes: the byte limit is the name rule's, which disables OK.
      SendMessageW(edit, EM_LIMITTEXT, DVPREZEN_OBJECT_NAME_MAX, 0);
      SetWindowTextW(edit, platform::Utf8ToWide(prompt->name).c_str());
      // Selects the whole suggested name, so that typing replaces it.
      SendMessageW(edit, EM_SETSEL, 0, -1);
      EnableOk(dialog);
      SetFocus(edit);
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_OBJECT_NAME_EDIT && HIWORD(wparam) == EN_CHANGE) {
        EnableOk(dialog);
        return TRUE;
      }
      if (LOWORD(wparam) == IDOK && prompt != nullptr) {
        std::string name = EditText(dialog);
        // TRUE marks the command as handled while the dialog stays open.
        if (IsValidObjectName(name.c_str()) == 0) return TRUE;
        // Needs a buffer of DVPREZEN_OBJECT_NAME_MAX + 1 bytes; the zeros end the name, as
        // string::copy adds no terminator.
        std::memset(prompt->name, 0, DVPREZEN_OBJECT_NAME_MAX + 1);
        name.copy(prompt->name, DVPREZEN_OBJECT_NAME_MAX);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

namespace dv::prezen {

// A cancel gives 0, which ends the asking loop. After a name that is taken, the loop calls again
// and the dialog starts with the rejected name, still in `name`.
int DV_STDCALL AskInDialog(void* context, char* name) {
  auto* create = static_cast<CreatePrompt*>(context);
  return AskObjectName(create->owner, create->prompt, name);
}

void DV_STDCALL ReportInBox(void* context, int message) {
  auto* create = static_cast<CreatePrompt*>(context);
  // A nonzero message is an id of the library's own; 0 means the reason has to be read from the
  // connection's kernel error.
  if (message != 0) {
    ShowErrorById(create->owner, message);
    return;
  }
  const char* text = GetKernelErrorText(create->connection);
  // GetKernelErrorText answers an empty string, not null, when there is no error to describe, so
  // the first byte decides.
  std::wstring wide_text = platform::Utf8ToWide(text[0] != '\0' ? text : "Chyba");
  (void)MessageBoxW(create->owner, wide_text.c_str(), L"Chyba", MB_OK | MB_ICONERROR);
}

}  // namespace dv::prezen

DVPREZEN_API int DV_STDCALL AskObjectName(void* owner, const char* prompt, char* name) {
  if (name == nullptr) return 0;
  // Shortens a suggestion that is too long before the dialog reads it.
  ClipObjectName(name);
  NamePrompt dialog{prompt, name};
  INT_PTR result = DialogBoxParamW(LibraryInstance(), MAKEINTRESOURCEW(IDD_OBJECT_NAME),
                                   static_cast<HWND>(owner), NameDialogProc,
                                   reinterpret_cast<LPARAM>(&dialog));
  return result == 1 ? 1 : 0;
}

DVPREZEN_API int DV_STDCALL AskNameAndCreateObject(void* connection, void* owner, int category,
                                                   const char* prompt, DvNumber* number,
                                                   char* name) {
  // May live on the stack, since the loop uses the context only until it returns.
  dv::prezen::CreatePrompt create{connection, static_cast<HWND>(owner), prompt};
  return CreateObjectAskingName(connection, category, name, number, dv::prezen::AskInDialog,
                                dv::prezen::ReportInBox, &create);
}
