// The data wizards' registration in the catalogue.
#include "wizards/data_display/data_wizard_kinds.h"

#include "wizards/data_display/fw_output.h"
#include "wizards/data_entry/fw_input.h"
#include "wizards/framework/wizard_catalog.h"

namespace dv {

void RegisterDataWizards() {
  RegisterWizardKind(kWizardInput, kGroupDataCollection, MakeInputWizard);
  RegisterWizardKind(kWizardOutput, kGroupPublishing, MakeOutputWizard);
}

}  // namespace dv
