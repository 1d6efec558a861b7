// The Win32 pages of each kind of form wizard. The portable wizards know nothing of
// windows: the windowed library registers, per wizard kind, a function that makes the
// page records of one run, and the wizard sheet shows them.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <vector>

namespace dv {
class FormWizard;
}

namespace dv::ui {

// The pages of one run: the records in page order, and what the pages keep while the
// sheet is open (it lives as long as this object).
struct WizardPages {
  std::vector<PROPSHEETPAGEW> records;
  std::shared_ptr<void> state;
};

// Fills `pages` for `wizard` (of the registered kind) from the templates in `instance`;
// false when the pages cannot be made.
using WizardPageProvider = bool (*)(FormWizard& wizard, HINSTANCE instance, WizardPages* pages);

// Registers (or replaces) the provider of `kind`; null removes it.
void RegisterWizardPages(int kind, WizardPageProvider provider);
// The provider of `kind`, null when none is registered.
WizardPageProvider FindWizardPages(int kind);

// Makes the pages of `wizard` and shows them modally under `parent` from page `start`
// (clamped to the pages made). False when the kind has no pages or they cannot be made;
// the wizard's flags then stay as they were (cancelled).
bool ShowWizardPagesOf(HWND parent, FormWizard& wizard, HINSTANCE instance, int start);

// The pages of the e-mail registration and web survey wizards.
void RegisterBuiltInWizardPages();

}  // namespace dv::ui
