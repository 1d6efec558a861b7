// Splicing a connector into the connector blocks of a template.
#include "designer/template_splice.h"

#include <string_view>

#include "cgi/connector_text/connector_blocks.h"

namespace dv {

OptionalText SpliceConnectorIntoTemplate(const char* template_text, const char* connector_text) {
  if (template_text == nullptr || *template_text == '\0') {
    if (connector_text == nullptr) return std::nullopt;
    return std::string("<%dvc%>\r\n") + connector_text + "\r\n<%/dvc%>\r\n";
  }
  std::string_view source(template_text);
  auto blocks = FindConnectorBlocks(source);
  std::string block;
  if (connector_text != nullptr)
    block = std::string("<%dvc%>\r\n") + connector_text + "<%/dvc%>\r\n";
  if (blocks.empty()) return block + std::string(source);
  std::string result;
  size_t copied = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    result.append(source.substr(copied, blocks[i].open_start - copied));
    if (i == 0) result += block;
    copied = blocks[i].close_end;
  }
  result.append(source.substr(copied));
  return result;
}

}  // namespace dv
