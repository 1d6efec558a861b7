// The registry of the wizards' Win32 pages and the sheet that shows them.
#include "wizards/ui/wizard_page_providers.h"

#include <algorithm>
#include <utility>

#include "wizards/framework/form_wizard.h"
#include "wizards/ui/wizard_sheet.h"

namespace dv::ui {
namespace {

// The list is made at the first call, so registration may also run during another source file's
// static initialization.
std::vector<std::pair<int, WizardPageProvider>>& Providers() {
  static std::vector<std::pair<int, WizardPageProvider>> providers;
  return providers;
}

}  // namespace

void RegisterWizardPages(int kind, WizardPageProvider provider) {
  auto& all = Providers();
  // Dropping the old entry first keeps at most one provider per kind; a null provider then adds
  // nothing.
  all.erase(std::remove_if(all.begin(), all.end(),
                           [kind](const auto& entry) { return entry.first == kind; }),
            all.end());
  if (provider != nullptr) all.emplace_back(kind, provider);
}

WizardPageProvider FindWizardPages(int kind) {
  for (const auto& [registered, provider] : Providers())
    if (registered == kind) return provider;
  return nullptr;
}

bool ShowWizardPagesOf(HWND parent, FormWizard& wizard, HINSTANCE instance, int start) {
  WizardPageProvider provider = FindWizardPages(wizard.KindId());
  if (provider == nullptr) return false;
  WizardPages pages;
  if (!provider(wizard, instance, &pages) || pages.records.empty()) return false;
  int count = static_cast<int>(pages.records.size());
  // With 3 pages, start 7 becomes 2 and -1 becomes 0. `pages` must live until the modal sheet
  // returns, as it holds the pages' state.
  start = std::clamp(start, 0, count - 1);
  return RunWizardSheet(parent, pages.records.data(), count, start);
}

}  // namespace dv::ui
