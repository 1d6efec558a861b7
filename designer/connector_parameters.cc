// The text of sample values.
#include "designer/connector_parameters.h"

namespace dv {

bool SampleValue::WriteText(ProcessHeapText* out) const {
  if (!name) return true;
  return out->Append(";var ") && out->Append(*name) && out->Append("=") &&
         (!value || out->Append(*value)) && out->Append("\r\n");
}

}  // namespace dv
