// FW_Output: the data display wizard as a kind of the form wizard (kind 3): its answers
// (OutputSettings) kept in a configuration's parameter stream, the summary of its one WWW
// object, and the generation of the link, the listing template and the read rights of
// "Web_user" on the source.
#pragma once

#include "wizards/data_display/output_settings.h"
#include "wizards/framework/form_wizard.h"

namespace dv {

inline constexpr const char kOutputWizardTitle[] = "Šablona pro zobrazení dat";
inline constexpr const char kOutputWizardDescription[] =
    "Umožní zobrazit údaje z databáze na Internetu.";
inline constexpr int kOutputWizardPages = 4;

class FW_Output : public FormWizard {
 public:
  FW_Output(void* parent, void* connection, WebserverList* webservers);

  // Pages made afresh read the source's columns again.
  bool CreatePages() override;
  bool Generate(void* owner) override;
  bool BuildSummary(void* owner) override;
  void Reset() override;
  int KindId() const override { return kWizardOutput; }
  int StreamVersion() const override { return 1; }
  bool Load(SavedConfiguration& entry) override;
  bool Save(SavedConfiguration& entry) override;

  OutputSettings& settings() { return settings_; }
  const OutputSettings& settings() const { return settings_; }

 private:
  OutputSettings settings_;
};

// The catalogue's factory of the wizard.
FormWizard* MakeOutputWizard(void* parent, void* connection, WebserverList* webservers);

}  // namespace dv
