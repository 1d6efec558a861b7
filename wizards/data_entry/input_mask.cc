// Input masks and their table.
#include "wizards/data_entry/input_mask.h"

#include <memory>

#include "common/letters.h"
#include "wizards/form_script/form_script_library.h"

namespace dv {
namespace {

// The table owns the masks: a pointer from GetInputMask dangles once ReleaseInputMaskTable has
// run.
std::unique_ptr<InputMask> g_masks[kInputMaskCount];

}  // namespace

InputMask::InputMask(std::string_view name) : name_(name.substr(0, CutUtf8(name, kNameMaxBytes))) {}

void InputMask::EmitDefinition(std::string& out) {
  // The mark belongs to the mask, not to `out`. Fields sharing a mask get one function, but a new
  // form needs ResetMaskDefinitionFlag first or its script would lack the function.
  if (definition_written_) return;
  out += DefinitionText();
  definition_written_ = true;
}

void EmailInputMask::EmitCheckCall(std::string& out, std::string_view value) const {
  // `value` goes in as an expression, without quotes added; a literal must bring its own.
  out += "_fw_isMaskEmail(";
  out += value;
  out += ")";
}

const std::string& EmailInputMask::DefinitionText() const {
  return FormScriptBlockText(FormScriptBlock::kEmailMask);
}

void CreateInputMaskTable() {
  if (!g_masks[0]) g_masks[0] = std::make_unique<EmailInputMask>();
}

void ReleaseInputMaskTable() {
  for (auto& mask : g_masks) mask.reset();
}

InputMask* GetInputMask(int index) {
  if (index < 0 || index >= kInputMaskCount) return nullptr;
  return g_masks[index].get();
}

void ResetMaskDefinitionFlag() {
  for (auto& mask : g_masks) {
    if (mask) mask->ResetDefinition();
  }
}

}  // namespace dv
