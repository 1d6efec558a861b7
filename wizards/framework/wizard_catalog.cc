// Building and editing the wizard catalogue.
#include "wizards/framework/wizard_catalog.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "wizards/framework/form_wizard.h"

namespace dv {
namespace {

// Holds a table of wizard factories and builds from it a flat list of nodes that describes a tree:
// a group node, a begin marker, its children and an end marker. The catalogue owns its nodes and
// deletes them on rebuild and destruction. Nodes of saved configurations refer to the
// configuration array by index, so array and nodes must be changed together, as renaming and
// deleting do here.
struct Registration {
  int kind;
  int group;
  WizardFactory make;
};

std::vector<Registration>& Registrations() {
  // Constructed on the first call, so kinds can be registered even while other files' static
  // objects are being initialised.
  static std::vector<Registration> registrations;
  return registrations;
}

struct GroupText {
  const char* title;
  const char* description;
};
constexpr GroupText kGroups[] = {
    {"Formuláře pro sběr dat",
     "Skupina formulářů, pomocí kterých lze získávat data od uživatelů Internetu"},
    {"Publikace dat z databáze na Internetu",
     "Skupina šablon, pomocí kterých můžete zpřístupnit databázové údaje uživatelům Internetu"},
    {"Funkční části aplikací",
     "Zde naleznete průvodce, kteří obohatí Vaši existující aplikaci o novou netriviální "
     "funkčnost."},
};
constexpr GroupText kSavedGroup = {
    "Uschované konfigurace",
    "Formuláře a šablony, které jste uschovali pro pozdější opětovné vygenerování."};

}  // namespace

void RegisterWizardKind(int kind, int group, WizardFactory make) {
  // Removing the old registration keeps one factory per kind. A kind registered again moves to the
  // end and so appears last in its group.
  UnregisterWizardKind(kind);
  Registrations().push_back({kind, group, make});
}

void UnregisterWizardKind(int kind) {
  auto& all = Registrations();
  all.erase(std::remove_if(all.begin(), all.end(),
                           [kind](const Registration& r) { return r.kind == kind; }),
            all.end());
}

FormWizard* CreateWizardOfType(int type, void* parent, void* connection,
                               WebserverList* webservers) {
  // Limits the type to the known range before the table is searched; a type within it that nobody
  // registered gives null as well.
  if (type < kWizardInput || type > kWizardOutput) return nullptr;
  for (const Registration& r : Registrations()) {
    if (r.kind == type) return r.make(parent, connection, webservers);
  }
  return nullptr;
}

WizardCatalog::~WizardCatalog() {
  ReleaseCatalogNodes(*this);
}

bool BuildWizardCatalog(WizardCatalog& catalog, void* parent, void* connection,
                        WebserverList* webservers, const SavedConfigurationArray& configurations) {
  ReleaseCatalogNodes(catalog);
  bool complete = true;
  // A null node only marks the catalogue as incomplete; building goes on, and the failure is dealt
  // with once at the end.
  auto add = [&catalog, &complete](CatalogNode* node) {
    if (node == nullptr) {
      complete = false;
      return;
    }
    catalog.nodes.push_back(node);
  };
  auto group = [&add](const GroupText& text) {
    auto* node = new (std::nothrow) CatalogGroupItem(text.title, text.description);
    // Each group text has a description, so a null one here means the node could not keep it. The
    // node is deleted and counted as a failed allocation.
    if (node != nullptr && node->description() == nullptr) {
      delete node;
      node = nullptr;
    }
    add(node);
  };
  for (int g = 0; g < 3; ++g) {
    group(kGroups[g]);
    add(new (std::nothrow) CatalogLevelMarker(kCatalogBegin));
    for (const Registration& r : Registrations()) {
      // Every matching factory is run, so the catalogue holds real wizard objects. A registration
      // whose group is not 0, 1 or 2 never appears.
      if (r.group == g) add(r.make(parent, connection, webservers));
    }
    add(new (std::nothrow) CatalogLevelMarker(kCatalogEnd));
  }
  group(kSavedGroup);
  // The saved group gets its markers only when it has entries, and GroupHasChildren relies on the
  // begin marker directly after a group.
  if (configurations.Count() > 0) {
    add(new (std::nothrow) CatalogLevelMarker(kCatalogBegin));
    for (int i = 0; i < configurations.Count(); ++i) {
      const SavedConfiguration* entry = configurations.At(i);
      // The position i links the node to its configuration in later renames and deletions.
      add(new (std::nothrow) SavedConfigurationItem(entry->name(), entry->description(), i));
    }
    add(new (std::nothrow) CatalogLevelMarker(kCatalogEnd));
  }
  // The caller gets either the whole catalogue or an empty one, never a part.
  if (!complete) ReleaseCatalogNodes(catalog);
  return complete;
}

void ReleaseCatalogNodes(WizardCatalog& catalog) {
  for (CatalogNode* node : catalog.nodes) delete node;
  // Emptying the vector after the deletes lets this be called again, as the destructor does,
  // without deleting a node twice.
  catalog.nodes.clear();
}

CatalogChoice JudgeCatalogChoice(const CatalogNode* selected) {
  if (selected == nullptr) return CatalogChoice::kNothingSelected;
  if (selected->kind() == kCatalogWizard || selected->kind() == kCatalogSaved) {
    return CatalogChoice::kRunnable;
  }
  return CatalogChoice::kGroupSelected;
}

bool GroupHasChildren(const WizardCatalog& catalog, size_t index) {
  return index + 1 < catalog.nodes.size() && catalog.nodes[index + 1]->kind() == kCatalogBegin;
}

RenameResult RenameConfiguration(SavedConfigurationArray& configurations,
                                 SavedConfigurationItem& node, const char* name) {
  if (name == nullptr || name[0] == '\0') return RenameResult::kEmpty;
  SavedConfiguration* own = configurations.At(node.index());
  // Comparing the cut form catches names that differ only beyond the limit and would end up
  // identical.
  SavedConfiguration probe;  // the name as it would be kept (cut to 31 bytes)
  probe.SetName(name);
  for (int i = 0; i < configurations.Count(); ++i) {
    // The entry's own position is skipped, so giving it its present name succeeds. The comparison
    // is exact, so "Test" and "test" can exist side by side.
    if (i != node.index() && std::strcmp(configurations.At(i)->name(), probe.name()) == 0) {
      return RenameResult::kTaken;
    }
  }
  if (own != nullptr) own->SetName(probe.name());
  node.SetTitle(probe.name());
  return RenameResult::kRenamed;
}

void DeleteConfiguration(WizardCatalog& catalog, SavedConfigurationArray& configurations,
                         SavedConfigurationItem* node) {
  // Searches by address without touching the node, so a null pointer or one not in this catalogue
  // simply returns.
  auto at = std::find(catalog.nodes.begin(), catalog.nodes.end(), node);
  if (at == catalog.nodes.end()) return;
  // Read now because the node is deleted before the array element is removed.
  int index = node->index();
  catalog.nodes.erase(at);
  for (CatalogNode* other : catalog.nodes) {
    if (other->kind() != kCatalogSaved) continue;
    auto* saved = static_cast<SavedConfigurationItem*>(other);
    // Keeps the indexes in step with the array once the element is gone: deleting index 1 of 0, 1,
    // 2 turns 2 into 1 and leaves 0 alone.
    if (saved->index() > index) saved->set_index(saved->index() - 1);
  }
  delete node;
  configurations.DeleteElement(configurations.At(index));
}

}  // namespace dv
