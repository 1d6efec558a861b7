// The form wizard's run over its sheets.
#include "wizards/framework/form_wizard_entry.h"

#include <memory>

#include "designer/presentation.h"
#include "wizards/framework/configuration_storage.h"
#include "wizards/framework/connection_wizard.h"
#include "wizards/framework/form_wizard.h"
#include "wizards/framework/webserver_list.h"
#include "wizards/framework/wizard_catalog.h"
#include "wizards/framework/wizard_sheets.h"
#include "wizards/framework/wizard_texts.h"

namespace dv {
namespace {

// Takes the user from the catalogue through a wizard's pages to the final sheet, and back again as
// often as asked. The webserver list, the kept configurations and the catalogue are built in that
// order because each step is handed the earlier ones, and all of them live until the run returns.
// A wizard comes either from the catalogue itself or is created and loaded from a kept
// configuration. The early returns of 0 skip the store at the end.
void ShowEntryError(void* parent, const char* text) {
  Presentation().ShowMessage(parent, text, kCaptionWizardError, MessageIcon::kError);
}

// The wizard of a kept configuration, loaded from it; null after its message.
std::unique_ptr<FormWizard> LoadKeptWizard(void* parent, void* connection,
                                           WebserverList& webservers,
                                           SavedConfigurationArray& configurations,
                                           const SavedConfigurationItem& node) {
  SavedConfiguration* entry = configurations.At(node.index());
  std::unique_ptr<FormWizard> wizard;
  if (entry != nullptr) {
    wizard.reset(CreateWizardOfType(entry->wizard_type(), parent, connection, &webservers));
  }
  // An entry that is not there and a type for which no wizard could be created end in the same
  // message.
  if (wizard == nullptr) {
    ShowEntryError(parent, kNewerSavedFormText);
    return nullptr;
  }
  entry->Rewind();
  // Taken before the load, so that a higher count afterwards shows that the load has already told
  // the user why it failed.
  int shown = NewerConfigurationMessagesShown();
  bool loaded = wizard->Load(*entry);
  // Rewound on failure too, so the next reader of this entry starts at its beginning.
  entry->Rewind();
  if (!loaded) {
    // A newer layout has said so itself; anything else is a damaged configuration.
    if (NewerConfigurationMessagesShown() == shown) {
      Presentation().ShowMessage(parent, kDamagedConfigurationText,
                                 kCaptionReadConfigurationError, MessageIcon::kError);
    }
    return nullptr;
  }
  return wizard;
}

}  // namespace

bool CommonControlsAccepted(const CommonControlsVersion& version) {
  if (!version.loaded) return false;
  // A library without a version export is compared as 4.0 and so refused. Version 5.0 passes on
  // its major number alone; the minor number counts only when the majors are equal.
  uint32_t major = 4, minor = 0;
  if (version.has_version) {
    if (!version.call_ok) return false;
    major = version.major;
    minor = version.minor;
  }
  return major > kCommonControlsMajor ||
         (major == kCommonControlsMajor && minor >= kCommonControlsMinor);
}

int RunFormWizardWith(void* parent, void* connection, const CommonControlsVersion& version) {
  if (!CommonControlsAccepted(version)) {
    Presentation().ShowMessage(parent, kOldCommonControlsText, kCaptionFormWizardError,
                               MessageIcon::kError);
    return 0;
  }
  WebserverList webservers;
  // The connection wizard's result is ignored: the run goes on even without a webserver, and
  // BuildClientUrl then appends nothing to a static URL.
  if (!webservers.Load(parent)) (void)RunConnectionWizard(parent, connection, &webservers);

  SavedConfigurationArray configurations;
  // Leaving here on failure also keeps the store at the end from writing an incomplete list over
  // the kept one.
  switch (LoadSavedConfigurations(configurations, connection)) {
    case StorageResult::kDone:
      break;
    case StorageResult::kDamaged:
      ShowEntryError(parent, kLoadListDamagedText);
      return 0;
    case StorageResult::kFailed:
      ShowEntryError(parent, kLoadListNoMemoryText);
      return 0;
  }
  WizardCatalog catalog;
  if (!BuildWizardCatalog(catalog, parent, connection, &webservers, configurations)) {
    ShowEntryError(parent, kCatalogNoMemoryText);
    return 0;
  }

  WizardSheets& sheets = Sheets();
  CatalogNode* chosen = sheets.ShowCatalogSheet(parent, catalog, configurations,
                                                kCatalogIntroPage);
  std::unique_ptr<FormWizard> kept;  // a wizard built from a kept configuration
  FormWizard* wizard = nullptr;
  int result = kRunCancelled;
  for (;;) {
    if (chosen == nullptr) return 0;  // left the catalogue: nothing is stored
    // Frees the kept wizard of the previous pass; the wizard pointer is set again below before it
    // is used.
    kept.reset();
    if (chosen->kind() == kCatalogSaved) {
      kept = LoadKeptWizard(parent, connection, webservers, configurations,
                            *static_cast<SavedConfigurationItem*>(chosen));
      if (kept == nullptr) return 0;
      wizard = kept.get();
    } else {
      // The cast is unchecked: a chosen node that is not a saved configuration must be a
      // FormWizard.
      wizard = static_cast<FormWizard*>(chosen);
    }
    result = wizard->Run();
    // Back on the final sheet reopens the last page, and a new Finish there brings a fresh final
    // sheet. Leaving the sheet without Back keeps the result at kRunSummaryBuilt, which also ends
    // the outer loop.
    while (result == kRunSummaryBuilt) {
      FinalSheetState state;
      state.wizard = wizard;
      state.configurations = &configurations;
      sheets.ShowFinalSheet(parent, state);
      if (!state.back) {
        if (wizard->source_window() != nullptr) sheets.FocusWindow(wizard->source_window());
        break;
      }
      result = wizard->RunFromLastPage();
    }
    // A cancelled wizard leaves the loop here as well, so its run still stores the configurations
    // and returns 1.
    if (result != kRunBackToCatalogue) break;
    // Catalogue wizards live as long as the catalogue and can be chosen again, so the old answers
    // and records are dropped first.
    wizard->Reset();
    chosen = sheets.ShowCatalogSheet(parent, catalog, configurations, kCatalogTreePage);
  }
  (void)StoreSavedConfigurations(configurations, connection, parent);
  // Tells that a wizard was run, not that the store succeeded.
  return 1;
}

}  // namespace dv
