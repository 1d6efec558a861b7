// The data display wizard on the form wizard's base.
#include "wizards/data_display/fw_output.h"

#include <new>
#include <string>

#include "dvkernel.h"
#include "wizards/data_display/listing_generation.h"
#include "wizards/data_display/listing_rights.h"
#include "wizards/data_display/output_pages.h"
#include "wizards/data_entry/answer_message.h"
#include "wizards/data_entry/wizard_answers.h"

namespace dv {

FW_Output::FW_Output(void* parent, void* connection, WebserverList* webservers)
    : FormWizard(parent, connection, kOutputWizardPages, kOutputWizardTitle,
                 kOutputWizardDescription, webservers) {}

bool FW_Output::CreatePages() {
  SetOutputSourceChanged(true);
  return true;
}

bool FW_Output::BuildSummary(void* owner) {
  SetSummaryCaption("HTML tagu <A>, pomocí kterého lze zobrazit požadované údaje z databáze.");
  return AddGeneratedWwwObject("output", "zobrazí požadované údaje", kDvCategoryWww) != nullptr;
}

bool FW_Output::Generate(void* owner) {
  if (generated().Count() == 0) return false;
  GeneratedObject* record = generated().At(0);
  StringBuilder url;
  BuildClientUrl(url, false);
  GeneratedListing result;
  DialogAnswer answer =
      GenerateListing(connection(), settings_, record->name, url.text(), &result);
  for (const std::string& warning : result.warnings) {
    ShowWizardMessage(owner, warning.c_str(), false, kWizardWarningCaption);
  }
  if (!answer.ok) {
    ShowWizardMessage(owner, answer.message.c_str(), answer.icon == MessageIcon::kError);
    return false;
  }
  return TakeGeneratedTexts(*this, *record, result.html, result.text);
}

void FW_Output::Reset() {
  FormWizard::Reset();
  settings_ = OutputSettings();
}

bool FW_Output::Save(SavedConfiguration& entry) {
  return SaveWizardAnswers(*this, settings_, entry);
}

bool FW_Output::Load(SavedConfiguration& entry) {
  return LoadWizardAnswers(*this, settings_, entry);
}

FormWizard* MakeOutputWizard(void* parent, void* connection, WebserverList* webservers) {
  return new (std::nothrow) FW_Output(parent, connection, webservers);
}

}  // namespace dv
