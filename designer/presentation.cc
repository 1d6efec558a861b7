// The presentation seam: the installed library and the quiet stand-in.
#include "designer/presentation.h"

#include <cstring>

#include "designer/designer_limits.h"

namespace dv {
namespace {

QuietPresentation quiet_presentation;
PresentationLibrary* installed_presentation = nullptr;

}  // namespace

int QuietPresentation::ShowMessage(void*, const char*, const char*, MessageIcon) { return 1; }

int QuietPresentation::IsValidObjectName(const char* name) {
  if (name == nullptr) return 0;
  size_t length = std::strlen(name);
  if (length == 0 || length > static_cast<size_t>(kDesignerNameMax)) return 0;
  for (size_t i = 0; i < length; ++i) {
    auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7F || byte == '`') return 0;
  }
  return 1;
}

int QuietPresentation::AskObjectName(void*, const char*, std::string*) { return 0; }
int QuietPresentation::AskNameAndCreateObject(void*, void*, int, const char*, DvNumber*,
                                              std::string*) {
  return 0;
}
void QuietPresentation::ShowErrorById(void*, int) {}
void QuietPresentation::ShowLastKernelError(void*) {}
void QuietPresentation::NotifyObjectCreated(void*, int, const char*, DvNumber) {}
void QuietPresentation::NotifyObjectChanged(void*, DvNumber, int) {}
int QuietPresentation::OpenProject(void*, const char*) { return 0; }
int QuietPresentation::EnumProjectNames(void*, ProjectNameCallback, void*) { return 0; }
int QuietPresentation::CompileProgram(const char*) { return 0; }
int QuietPresentation::GetProgramVariableInfo(void*, const char*, int* size) {
  if (size != nullptr) *size = 0;
  return 0;
}

PresentationLibrary& Presentation() {
  return installed_presentation != nullptr ? *installed_presentation : quiet_presentation;
}

void SetPresentation(PresentationLibrary* library) {
  installed_presentation = library;
}

void ShowErrorMessage(void* owner, const char* text) {
  Presentation().ShowMessage(owner, text, kCaptionError, MessageIcon::kError);
}

}  // namespace dv
