// The connector's writer: the model as connector text, every line ended by CR LF, in the
// order Template, ErrorTemplate, RequiredValues, RunProgram, the components, the sample
// values.
#include "designer/connector.h"

namespace dv {

bool Connector::WriteModelText(ProcessHeapText* out) const {
  auto named_line = [&](const char* keyword, const OptionalText& name, const char* suffix) {
    return !name || (out->Append(keyword) && out->Append(*name) && out->Append(suffix));
  };
  if (!named_line("Template: `", template_, "`.htd\r\n")) return false;
  if (!named_line("ErrorTemplate: `", error_template_, "`.htd\r\n")) return false;
  if (required_values_.Count() > 0) {
    if (!out->Append("RequiredValues: ")) return false;
    for (int i = 0; i < required_values_.Count(); ++i) {
      const RequiredValueEntry* entry = required_values_.At(i);
      std::string text = entry->name;
      if (entry->count != 1) text += "[" + std::to_string(entry->count) + "]";
      if (!out->Append(text + " ")) return false;
    }
    if (!out->Append("\r\n")) return false;
  }
  if (!named_line("RunProgram: `", run_program_, "`\r\n")) return false;
  for (int i = 0; i < components_.Count(); ++i) {
    if (!components_.At(i)->WriteText(out)) return false;
  }
  for (int i = 0; i < sample_values_.Count(); ++i) {
    if (!sample_values_.At(i)->WriteText(out)) return false;
  }
  return true;
}

}  // namespace dv
