// The installed sheets of the form wizard, or the stand-in that cancels them.
#include "wizards/framework/wizard_sheets.h"

#include "wizards/framework/final_pages.h"

namespace dv {
namespace {

WizardSheets& StandIn() {
  static WizardSheets sheets;
  return sheets;
}

WizardSheets* installed = nullptr;

}  // namespace

GenerationResult WizardSheets::ShowGeneratingDialog(void* owner, FormWizard& wizard) {
  return GenerateInOneTransaction(owner, wizard);
}

WizardSheets& Sheets() {
  return installed != nullptr ? *installed : StandIn();
}

void SetSheets(WizardSheets* sheets) {
  installed = sheets;
}

}  // namespace dv
