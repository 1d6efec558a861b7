// Offers the data entry wizard (group "Formuláře pro sběr dat") and the data display wizard
// (group "Publikace dat z databáze na Internetu") in the form wizard's catalogue, so that the
// catalogue and CreateWizardOfType make them.
#pragma once

namespace dv {

void RegisterDataWizards();

}  // namespace dv
