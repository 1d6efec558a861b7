// The component dialogs seam and its stand-in.
#include "designer/component_dialogs.h"

namespace dv {

namespace {

ComponentDialogs stand_in;
ComponentDialogs* installed = nullptr;

}  // namespace

ComponentDialogs& Dialogs() { return installed != nullptr ? *installed : stand_in; }

void SetComponentDialogs(ComponentDialogs* dialogs) { installed = dialogs; }

}  // namespace dv
