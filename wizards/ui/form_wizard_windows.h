// The form wizard's windows in dvcedit.dll: the exports RunFormWizard and
// RunConnectivityTest, and the sheets and dialogs that the framework's rules open.
#pragma once

#include <windows.h>

#include <string>

#include "wizards/framework/connection_wizard.h"
#include "wizards/framework/form_wizard_entry.h"
#include "wizards/framework/saved_configuration.h"
#include "wizards/framework/wizard_catalog.h"

namespace dv::ui {

// What comctl32.dll of this machine reports through DllGetVersion.
CommonControlsVersion QueryCommonControlsVersion();
// The form wizard on `connection` under `parent` (the export's body).
int RunFormWizardWindows(HWND parent, void* connection);

// The catalogue sheet (pages 145 and 146); the chosen node or null.
CatalogNode* RunCatalogSheet(HWND parent, WizardCatalog& catalog,
                             SavedConfigurationArray& configurations, int start_page);

// The connection wizard's sheet (pages 174 and 175).
void RunConnectionSheet(HWND parent, ConnectionWizardState& state);

// Dialog 161; 1 with the password, 0 when cancelled.
int RunWebUserPasswordDialog(HWND owner, std::string* password);

}  // namespace dv::ui
