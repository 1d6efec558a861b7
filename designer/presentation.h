// The presentation-library seam of dvcedit: every message box, name prompt, notification
// and program service that the designer's logic needs from the development environment's
// presentation library (dvprezen) goes through this interface, so that the logic runs and
// is tested without windows. The Windows build installs the real library's calls with the
// windows; tests install a recording fake.
#pragma once

#include <cstdint>
#include <string>

#include "dv_api.h"

namespace dv {

// Icons of the message boxes (the values of the Win32 MB_ICON constants).
enum class MessageIcon : uint32_t {
  kError = 0x10,
  kQuestion = 0x20,
  kWarning = 0x30,
  kInformation = 0x40,
};

// Message box captions of the library.
inline constexpr const char kCaptionError[] = "Chyba";
inline constexpr const char kCaptionDesignerError[] = "Návrhář - chyba";
inline constexpr const char kCaptionDesignerInfo[] = "Návrhář - informace";
inline constexpr const char kCaptionDesignerQuestion[] = "Návrhář - dotaz";
inline constexpr const char kCaptionInternalError[] = "Error";

// Called once per enumerated name; answer 1 to go on, 0 to stop.
using ProjectNameCallback = int (*)(const char* name, void* context);

class PresentationLibrary {
 public:
  virtual ~PresentationLibrary() = default;

  // Shows a message box owned by `owner` (may be null) and answers the pressed button's
  // code (1 for OK).
  virtual int ShowMessage(void* owner, const char* text, const char* caption, MessageIcon icon) = 0;

  // Whether `name` may name a new object (the environment's own rules).
  virtual int IsValidObjectName(const char* name) = 0;

  // Asks for an object name with `prompt`; `name` holds the proposal and receives the
  // answer (at most 31 bytes). 0 when the user cancels.
  [[nodiscard]] virtual int AskObjectName(void* owner, const char* prompt, std::string* name) = 0;

  // Asks for a name and creates an object of `category` under it; the new object's number
  // and name come back. 0 when the user cancels (nothing was created).
  [[nodiscard]] virtual int AskNameAndCreateObject(void* connection, void* owner, int category,
                                                   const char* prompt, DvNumber* number,
                                                   std::string* name) = 0;

  // Shows message `id` of the library's own message table.
  virtual void ShowErrorById(void* owner, int id) = 0;

  // Shows the kernel's last error of `connection`.
  virtual void ShowLastKernelError(void* connection) = 0;

  // Tells the environment that an object was created or changed.
  virtual void NotifyObjectCreated(void* connection, int category, const char* name,
                                   DvNumber number) = 0;
  virtual void NotifyObjectChanged(void* connection, DvNumber number, int category) = 0;
  // Tells the environment that an object was deleted (quiet unless a library has windows).
  virtual void NotifyObjectDeleted(void* connection, int category, const char* name) {}

  // Program services: open a project (1 when it opened), enumerate the names of its
  // global variables, compile a program (nonzero when it compiled), and the kernel type
  // (ValueKind code, 0 when unknown) and size of a program variable.
  [[nodiscard]] virtual int OpenProject(void* connection, const char* project) = 0;
  virtual int EnumProjectNames(void* connection, ProjectNameCallback callback, void* context) = 0;
  virtual int CompileProgram(const char* project) = 0;
  virtual int GetProgramVariableInfo(void* connection, const char* name, int* size) = 0;

  // The environment's editor windows. These have quiet defaults (no window is open, no key
  // is down, no editor opens), so that a library without windows needs none of them.
  // An editor window already open on object `number` of `category`, or null.
  virtual void* FindOpenObjectWindow(void* connection, int category, DvNumber number) {
    return nullptr;
  }
  // Brings an open editor window to the front (restored when it was minimised).
  virtual void ActivateObjectWindow(void* window) {}
  // Whether the key of virtual-key code `key` is held down now.
  virtual int IsKeyDown(int key) { return 0; }
  // Opens the text editor on column `column` of object `number` (for a new object, number
  // -1 and the category in place of the column); the editor's window, or null.
  virtual void* OpenTextEditor(DvNumber number, int column, unsigned flags) { return nullptr; }
  // Puts `text` in place of the selection of an editor window, as typed text (the
  // clipboard is not touched).
  virtual void ReplaceEditorSelection(void* window, const char* text) {}
};

// The quiet stand-in: shows nothing, answers OK to every message, cancels every prompt,
// accepts names of 1 to 31 bytes without control characters or backquotes, and knows no
// projects. A library with only some of the services derives from it.
class QuietPresentation : public PresentationLibrary {
 public:
  int ShowMessage(void* owner, const char* text, const char* caption, MessageIcon icon) override;
  int IsValidObjectName(const char* name) override;
  int AskObjectName(void* owner, const char* prompt, std::string* name) override;
  int AskNameAndCreateObject(void* connection, void* owner, int category, const char* prompt,
                             DvNumber* number, std::string* name) override;
  void ShowErrorById(void* owner, int id) override;
  void ShowLastKernelError(void* connection) override;
  void NotifyObjectCreated(void* connection, int category, const char* name,
                           DvNumber number) override;
  void NotifyObjectChanged(void* connection, DvNumber number, int category) override;
  int OpenProject(void* connection, const char* project) override;
  int EnumProjectNames(void* connection, ProjectNameCallback callback, void* context) override;
  int CompileProgram(const char* project) override;
  int GetProgramVariableInfo(void* connection, const char* name, int* size) override;
};

// The library in force: the installed one, or the quiet stand-in.
PresentationLibrary& Presentation();

// Installs `library` (null restores the stand-in); the caller keeps ownership and keeps it
// alive while it is installed.
void SetPresentation(PresentationLibrary* library);

// Shows a message with the error icon and the caption "Chyba" (the library's usual report).
void ShowErrorMessage(void* owner, const char* text);

}  // namespace dv
