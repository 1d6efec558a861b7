// The installed connector windows and the stand-in that cancels every window.
#include "designer/connector_windows.h"

namespace dv {
namespace {

class NoWindows : public ConnectorWindows {
 public:
  int ShowDesigner(Connector&, void*, int, int) override { return kWindowCancel; }
  int ShowConnectorTextDialog(Connector&, void*, int, int) override { return kWindowCancel; }
  int ShowSampleValuesDialog(void*, Connector&, SampleValueArray&) override {
    return kWindowCancel;
  }
  int AskNewObjectKind(void*, NewObjectChoice*) override { return 0; }
};

NoWindows no_windows;
ConnectorWindows* installed_windows = nullptr;
FormWizardRunner form_wizard_runner = nullptr;

}  // namespace

ConnectorWindows& Windows() {
  return installed_windows != nullptr ? *installed_windows : no_windows;
}

void SetWindows(ConnectorWindows* windows) {
  installed_windows = windows;
}

int ConnectorWindows::RunFormWizard(void* parent, void* connection) {
  return form_wizard_runner != nullptr ? form_wizard_runner(parent, connection) : 0;
}

void SetFormWizardRunner(FormWizardRunner runner) {
  form_wizard_runner = runner;
}

}  // namespace dv
