// Message boxes, key state, the text editor and editor typing through Win32.
#include "designer/ui/win32_presentation.h"

#include <windows.h>

#include <string>

#include "designer/ui/message_box.h"
#include "designer/www_object_kind_rules.h"
#include "dvprezen.h"
#include "dvprezen_services.h"
#include "platform/wide_text.h"

namespace dv::ui {

namespace {

// The callback and context of one EnumProjectNames: the library's callback takes no
// context; one enumeration runs at a time on the user-interface thread.
ProjectNameCallback enumerating = nullptr;
void* enumerating_context = nullptr;

int DV_STDCALL ForwardProjectName(const char* name) {
  return enumerating != nullptr ? enumerating(name, enumerating_context) : 0;
}

class Presentation32 : public QuietPresentation {
 public:
  int ShowMessage(void* owner, const char* text, const char* caption, MessageIcon icon) override {
    UINT buttons = icon == MessageIcon::kQuestion ? MB_YESNOCANCEL : MB_OK;
    return ShowMessageBox(static_cast<HWND>(owner), text, caption,
                          buttons | static_cast<UINT>(icon));
  }
  // Names, their prompts, the library's messages, kernel errors and notifications are dvprezen's.
  int IsValidObjectName(const char* name) override { return ::IsValidObjectName(name); }
  int AskObjectName(void* owner, const char* prompt, std::string* name) override {
    char buffer[DVPREZEN_OBJECT_NAME_MAX + 1] = {};
    name->copy(buffer, DVPREZEN_OBJECT_NAME_MAX);
    if (::AskObjectName(owner, prompt, buffer) == 0) return 0;
    *name = buffer;
    return 1;
  }
  int AskNameAndCreateObject(void* connection, void* owner, int category, const char* prompt,
                             DvNumber* number, std::string* name) override {
    char buffer[DVPREZEN_OBJECT_NAME_MAX + 1] = {};
    name->copy(buffer, DVPREZEN_OBJECT_NAME_MAX);
    if (::AskNameAndCreateObject(connection, owner, category, prompt, number, buffer) == 0)
      return 0;
    *name = buffer;
    return 1;
  }
  void ShowErrorById(void* owner, int id) override { ::ShowErrorById(owner, id); }
  void ShowLastKernelError(void* connection) override {
    const char* text = GetKernelErrorText(connection);
    if (text[0] != '\0') ShowErrorMessage(GetActiveWindow(), text);
  }
  void NotifyObjectCreated(void* connection, int category, const char* name,
                           DvNumber number) override {
    ::NotifyObjectCreated(connection, category, name, number);
  }
  void NotifyObjectChanged(void* connection, DvNumber number, int category) override {
    ::NotifyObjectChanged(connection, number, category);
  }
  void NotifyObjectDeleted(void* connection, int category, const char* name) override {
    ::NotifyObjectDeleted(connection, category, name);
  }
  void ActivateObjectWindow(void* window) override {
    auto child = static_cast<HWND>(window);
    SendMessageW(GetParent(child), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    if (IsIconic(child)) ShowWindow(child, SW_RESTORE);
  }
  int IsKeyDown(int key) override { return ::IsKeyDown(key); }
  int OpenProject(void* connection, const char* project) override {
    return ::OpenProject(connection, project);
  }
  // The number of names passed; 0 also when there is no project.
  int EnumProjectNames(void* connection, ProjectNameCallback callback, void* context) override {
    enumerating = callback;
    enumerating_context = context;
    int count = ::EnumProjectNames(connection, ForwardProjectName);
    enumerating = nullptr;
    enumerating_context = nullptr;
    return count < 0 ? 0 : count;
  }
  int CompileProgram(const char* project) override { return ::CompileProgram(project); }
  int GetProgramVariableInfo(void* connection, const char* name, int* size) override {
    return ::GetProgramVariableInfo(connection, name, size);
  }
  // The environment's text editor is dvprezen's, in the environment's MDI client.
  void* FindOpenObjectWindow(void* connection, int category, DvNumber number) override {
    return ::FindOpenObjectWindow(connection, category, number);
  }
  void* OpenTextEditor(DvNumber number, int column, unsigned flags) override {
    return ::OpenTextEditor(nullptr, 1, number, column, 0xFFFF, flags, -1, -1, -1, -1);
  }
  void ReplaceEditorSelection(void* window, const char* text) override {
    std::wstring wide = platform::Utf8ToWide(text);
    SendMessageW(static_cast<HWND>(window), EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>(wide.c_str()));
  }
};

}  // namespace

int DV_STDCALL ClassifyForEditor(const char* stored) {
  return static_cast<int>(ClassifyWwwObjectText(stored));
}

PresentationLibrary& Win32Presentation() {
  static Presentation32 presentation;
  return presentation;
}

}  // namespace dv::ui
