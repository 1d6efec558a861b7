// Putting an edited connector back into its HTD template.
#pragma once

#include "designer/connector_parameters.h"

namespace dv {

// The template with its first connector block replaced by ‘<%dvc%>’ CR LF, the connector
// text and ‘<%/dvc%>’ CR LF; every later block is left out with its markers, and an unclosed
// last block takes the rest of the template with it. A null connector text leaves the first
// block out too. A template without any block gets the block put in front of its text, so
// that a connector designed for it is stored. Without a template (null or empty) the result
// is the block alone (‘<%dvc%>’ CR LF, the text, CR LF ‘<%/dvc%>’ CR LF); null when there is
// no connector text either.
OptionalText SpliceConnectorIntoTemplate(const char* template_text, const char* connector_text);

}  // namespace dv
