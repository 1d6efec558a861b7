// The window seam of the form wizard: the property sheets and dialogs that its rules open.
// The windowed library installs the real sheets; until then every sheet is cancelled, and
// tests install scripts that press the buttons a user would.
#pragma once

#include <string>

#include "wizards/framework/saved_configuration.h"

namespace dv {

class CatalogNode;
class FormWizard;
struct ConnectionWizardState;
struct WizardCatalog;

// The state the final sheet's pages share with the entry point.
struct FinalSheetState {
  FormWizard* wizard = nullptr;
  SavedConfigurationArray* configurations = nullptr;
  int back = 0;  // set by Back on the objects page
};

// How a generation ended.
enum class GenerationResult {
  kDone,         // the objects were made and the wizard finished
  kNothingMade,  // a failure before the commit: none of the objects is left, the page may
                 // run the generation again
  kUnfinished,   // the objects were made, the wizard's Finish failed: the run ends
};

// Pages of the catalogue sheet.
inline constexpr int kCatalogIntroPage = 0;
inline constexpr int kCatalogTreePage = 1;

class WizardSheets {
 public:
  virtual ~WizardSheets() = default;
  // The catalogue sheet from `start_page`; the chosen wizard or kept configuration node,
  // null when the user left it.
  virtual CatalogNode* ShowCatalogSheet(void* parent, WizardCatalog& catalog,
                                        SavedConfigurationArray& configurations,
                                        int start_page) {
    return nullptr;
  }
  // The wizard's own pages from `start`; the script sets the wizard's flags with
  // FormWizard::ReturnToCatalogue and FinishPages.
  virtual void ShowWizardPages(FormWizard& wizard, int start) {}
  // The final sheet (objects, HTML code, keeping the answers).
  virtual void ShowFinalSheet(void* parent, FinalSheetState& state) {}
  // Asks the new web user's password twice (dialog "Vytvoření uživatele `__web`"); 1 with
  // the password, 0 when cancelled.
  virtual int AskWebUserPassword(void* owner, std::string* password) { return 0; }
  // The connection wizard's sheet (webserver, test, client installation).
  virtual void ShowConnectionSheet(void* parent, ConnectionWizardState& state) {}
  // The dialog "Generuji" over the generation steps (GenerateInOneTransaction): how they
  // ended.
  virtual GenerationResult ShowGeneratingDialog(void* owner, FormWizard& wizard);
  // Gives the keyboard focus to a window (the HTML source window after the run).
  virtual void FocusWindow(void* window) {}
};

WizardSheets& Sheets();
// Installs `sheets` (null restores the stand-in); the caller keeps it alive meanwhile.
void SetSheets(WizardSheets* sheets);

// The rule of the password dialog: both fields equal. On a difference the dialog shows
// "Kopie hesla nesouhlasí ..." and empties both fields.
inline bool PasswordCopiesMatch(const std::string& password, const std::string& copy) {
  return password == copy;
}

}  // namespace dv
