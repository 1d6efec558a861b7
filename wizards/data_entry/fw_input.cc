// The data entry form wizard on the form wizard's base.
#include "wizards/data_entry/fw_input.h"

#include <new>
#include <string>

#include "dvkernel.h"
#include "wizards/data_entry/answer_message.h"
#include "wizards/data_entry/wizard_answers.h"
#include "wizards/data_entry/input_generation.h"
#include "wizards/data_entry/input_mask.h"

namespace dv {
namespace {

// Wizards alive; the mask table lives while one does.
int g_live_input_wizards = 0;

}  // namespace

FW_Input::FW_Input(void* parent, void* connection, WebserverList* webservers)
    : FormWizard(parent, connection, kInputWizardPages, kInputWizardTitle,
                 kInputWizardDescription, webservers) {
  if (g_live_input_wizards++ == 0) CreateInputMaskTable();
}

FW_Input::~FW_Input() {
  if (--g_live_input_wizards == 0) ReleaseInputMaskTable();
}

bool FW_Input::BuildSummary(void* owner) {
  SetSummaryCaption("HTML formuláře pro vložení nového záznamu do tabulky");
  return AddGeneratedWwwObject("input", "vloží nový záznam do tabulky a sestaví HTML stránku po vložení",
                               kDvCategoryWww) != nullptr;
}

bool FW_Input::Generate(void* owner) {
  if (generated().Count() == 0) return false;
  GeneratedObject* record = generated().At(0);
  StringBuilder url;
  BuildClientUrl(url, false);
  GeneratedInput result;
  DialogAnswer answer = GenerateInput(connection(), settings_, record->name, url.text(), &result);
  if (!answer.ok) {
    ShowWizardMessage(owner, answer.message.c_str(), answer.icon == MessageIcon::kError);
    return false;
  }
  return TakeGeneratedTexts(*this, *record, result.html, result.text);
}

void FW_Input::Reset() {
  FormWizard::Reset();
  settings_ = InputSettings();
}

bool FW_Input::Save(SavedConfiguration& entry) {
  return SaveWizardAnswers(*this, settings_, entry);
}

bool FW_Input::Load(SavedConfiguration& entry) {
  return LoadWizardAnswers(*this, settings_, entry);
}

FormWizard* MakeInputWizard(void* parent, void* connection, WebserverList* webservers) {
  return new (std::nothrow) FW_Input(parent, connection, webservers);
}

}  // namespace dv
