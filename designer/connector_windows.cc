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

}  // namespace

ConnectorWindows& Windows() {
  return installed_windows != nullptr ? *installed_windows : no_windows;
}

void SetWindows(ConnectorWindows* windows) {
  installed_windows = windows;
}

}  // namespace dv
