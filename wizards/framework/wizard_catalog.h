// The catalogue of one form wizard run: the groups, the wizards registered for them and the
// kept configurations, in the order the tree shows them; and its rules (the choice the tree
// page accepts, renaming and deleting kept configurations).
#pragma once

#include <vector>

#include "wizards/framework/catalog_nodes.h"
#include "wizards/framework/saved_configuration.h"

namespace dv {

class FormWizard;
class WebserverList;

// The groups of wizards, in catalogue order.
enum WizardGroup : int {
  kGroupDataCollection = 0,  // "Formuláře pro sběr dat"
  kGroupPublishing = 1,      // "Publikace dat z databáze na Internetu"
  kGroupApplicationParts = 2,  // "Funkční části aplikací"
};

using WizardFactory = FormWizard* (*)(void* parent, void* connection, WebserverList* webservers);

// Offers wizard `kind` in `group` (a later registration of the kind replaces it); each
// wizard registers itself, and tests register their own.
void RegisterWizardKind(int kind, int group, WizardFactory make);
void UnregisterWizardKind(int kind);

// A new wizard of a kept configuration's type: only the kinds 1, 2 and 3 that are
// registered; null for any other.
FormWizard* CreateWizardOfType(int type, void* parent, void* connection,
                               WebserverList* webservers);

// The nodes of one run, owned by it; the wizards live until the catalogue is released.
struct WizardCatalog {
  WizardCatalog() = default;
  ~WizardCatalog();
  WizardCatalog(const WizardCatalog&) = delete;
  WizardCatalog& operator=(const WizardCatalog&) = delete;
  std::vector<CatalogNode*> nodes;
};

// Builds the catalogue; false (after releasing what was made) when a node cannot be had.
bool BuildWizardCatalog(WizardCatalog& catalog, void* parent, void* connection,
                        WebserverList* webservers, const SavedConfigurationArray& configurations);
// Destroys every node.
void ReleaseCatalogNodes(WizardCatalog& catalog);

// What Finish on the tree page does with the selected node.
enum class CatalogChoice {
  kNothingSelected,  // "Vyberte druh formuláře."
  kGroupSelected,    // "Vyberte konkrétní druh formuláře, ne obecnou skupinu formulářů."
  kRunnable,         // a wizard or a kept configuration: the sheet closes
};
CatalogChoice JudgeCatalogChoice(const CatalogNode* selected);
// Whether a group node shows a button for children: the node after it is a begin marker.
bool GroupHasChildren(const WizardCatalog& catalog, size_t index);

// Renaming a kept configuration (dialog "Přejmenovat"): the result of a proposed name.
enum class RenameResult {
  kRenamed,
  kEmpty,  // "Zadejte nové jméno vybrané konfigurace."
  kTaken,  // "Konfigurace tohoto jména už existuje. Zadejte jiné jméno."
};
// Another configuration's exact (case-sensitive) name is refused; its own current name is
// allowed. Renames the entry and the node.
RenameResult RenameConfiguration(SavedConfigurationArray& configurations,
                                 SavedConfigurationItem& node, const char* name);
// Removes the node from the catalogue, destroys it and its configuration; the nodes of later
// configurations take their new indices.
void DeleteConfiguration(WizardCatalog& catalog, SavedConfigurationArray& configurations,
                         SavedConfigurationItem* node);

}  // namespace dv
