// The window seam's Win32 implementation.
#include "designer/ui/win32_windows.h"

#include "designer/ui/component_windows.h"

namespace dv::ui {

namespace {

class Windows32 : public ConnectorWindows {
 public:
  int ShowDesigner(Connector& connector, void* owner, int text_button,
                   int template_editable) override {
    return RunDesignerDialog(static_cast<HWND>(owner), connector, text_button, template_editable);
  }
  int ShowConnectorTextDialog(Connector& connector, void* owner, int designer_button,
                              int) override {
    return RunConnectorTextDialog(static_cast<HWND>(owner), connector, designer_button);
  }
  int ShowSampleValuesDialog(void* owner, Connector&, SampleValueArray& values) override {
    return RunSampleValuesDialog(static_cast<HWND>(owner), values) ? kWindowOk : kWindowCancel;
  }
  int AskNewObjectKind(void* owner, NewObjectChoice* choice) override {
    return RunNewObjectDialog(static_cast<HWND>(owner), choice);
  }
  int AskTemplateEditMode(void* owner, int* save_choice, int* default_choice) override {
    return RunTemplateModeDialog(static_cast<HWND>(owner), save_choice, default_choice);
  }
  int EditSelector(void* owner, void* connection, std::string* text,
                   const std::string& name) override {
    return RunSelectorDialog(static_cast<HWND>(owner), connection, name.c_str(), text);
  }
};

}  // namespace

ConnectorWindows& Win32Windows() {
  static Windows32 windows;
  return windows;
}

}  // namespace dv::ui
