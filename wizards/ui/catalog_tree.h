// The catalogue tree's own behaviour: its popup menus, renaming and deleting kept
// configurations.
#pragma once

#include <windows.h>

#include "wizards/framework/saved_configuration.h"
#include "wizards/framework/wizard_catalog.h"

namespace dv::ui {

// Subclasses `tree` with the menus; the tree restores its procedure and frees its state when
// it is destroyed. False when memory is short (the tree then stays plain).
bool SubclassCatalogTree(HWND tree, WizardCatalog& catalog,
                         SavedConfigurationArray& configurations);

// Dialog 177 on the kept configuration of `node` under `owner`: true when it was renamed.
bool RunRenameConfigurationDialog(HWND owner, SavedConfigurationArray& configurations,
                                  SavedConfigurationItem& node);

}  // namespace dv::ui
