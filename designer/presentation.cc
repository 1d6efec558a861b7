// The presentation seam: the installed library and the quiet stand-in.
#include "designer/presentation.h"

#include <cstring>

#include "designer/designer_limits.h"

namespace dv {
namespace {

class QuietPresentation : public PresentationLibrary {
 public:
  int ShowMessage(void*, const char*, const char*, MessageIcon) override { return 1; }
  int IsValidObjectName(const char* name) override {
    if (name == nullptr) return 0;
    size_t length = std::strlen(name);
    if (length == 0 || length > static_cast<size_t>(kDesignerNameMax)) return 0;
    for (size_t i = 0; i < length; ++i) {
      auto byte = static_cast<unsigned char>(name[i]);
      if (byte < 0x20 || byte == 0x7F || byte == '`') return 0;
    }
    return 1;
  }
  int AskObjectName(void*, const char*, std::string*) override { return 0; }
  int AskNameAndCreateObject(void*, void*, int, const char*, DvNumber*, std::string*) override {
    return 0;
  }
  void ShowErrorById(void*, int) override {}
  void ShowLastKernelError(void*) override {}
  void NotifyObjectCreated(void*, int, const char*, DvNumber) override {}
  void NotifyObjectChanged(void*, DvNumber, int) override {}
  int OpenProject(void*, const char*) override { return 0; }
  int EnumProjectNames(void*, ProjectNameCallback, void*) override { return 0; }
  int CompileProgram(const char*) override { return 0; }
  int GetProgramVariableInfo(void*, const char*, int* size) override {
    if (size != nullptr) *size = 0;
    return 0;
  }
};

QuietPresentation quiet_presentation;
PresentationLibrary* installed_presentation = nullptr;

}  // namespace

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
