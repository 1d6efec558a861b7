// FW_Input: the data entry form wizard as a kind of the form wizard (kind 1): its answers
// (InputSettings) kept in a configuration's parameter stream, the summary of its one WWW
// object, and the generation of the form, the insert template and the rights of
// "Web_user". While any FW_Input lives, the input mask table is filled.
#pragma once

#include "wizards/data_entry/input_settings.h"
#include "wizards/framework/form_wizard.h"

namespace dv {

inline constexpr const char kInputWizardTitle[] = "Formulář pro vstup dat";
inline constexpr const char kInputWizardDescription[] =
    "Umožní sbírat a ukládat data, která zadají uživatelé Internetu.";
inline constexpr int kInputWizardPages = 5;

class FW_Input : public FormWizard {
 public:
  FW_Input(void* parent, void* connection, WebserverList* webservers);
  ~FW_Input() override;

  bool CreatePages() override { return true; }
  bool Generate(void* owner) override;
  bool BuildSummary(void* owner) override;
  void Reset() override;
  int KindId() const override { return kWizardInput; }
  int StreamVersion() const override { return 1; }
  bool Load(SavedConfiguration& entry) override;
  bool Save(SavedConfiguration& entry) override;

  InputSettings& settings() { return settings_; }
  const InputSettings& settings() const { return settings_; }

 private:
  InputSettings settings_;
};

// The catalogue's factory of the wizard.
FormWizard* MakeInputWizard(void* parent, void* connection, WebserverList* webservers);

}  // namespace dv
