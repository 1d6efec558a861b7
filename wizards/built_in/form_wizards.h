// The form wizards that dvcedit offers in its catalogue.
#pragma once

namespace dv {

// Registers the e-mail registration wizard (data collection forms) and the web survey
// wizard (parts of applications) with the catalogue.
void RegisterFormWizards();

}  // namespace dv
