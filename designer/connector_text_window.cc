// The connector text window's rules.
#include "designer/connector_text_window.h"

#include <cstdlib>

#include "designer/connector.h"
#include "designer/kernel_strings.h"

namespace dv {

ConnectorTextWindow::ConnectorTextWindow(Connector& connector) : connector_(connector) {}

std::string ConnectorTextWindow::ShownText() const {
  char* converted = ConvertLfToCrLf(connector_.connector_text().c_str());
  if (converted == nullptr) return connector_.connector_text();  // out of memory: as it is
  std::string shown(converted);
  std::free(converted);
  return shown;
}

std::vector<std::string> ConnectorTextWindow::FormVariables() const {
  std::vector<std::string> names;
  StringArray& variables = connector_.form_variables();
  for (int i = 0; i < variables.Count(); ++i) {
    names.emplace_back(static_cast<const char*>(variables.GetAt(i)));
  }
  return names;
}

std::string ConnectorTextWindow::Citation(const std::string& name) {
  if (name.empty()) return std::string();
  return "%" + name + "%";
}

void ConnectorTextWindow::Take(const std::string& edited) {
  connector_.connector_text() = edited;
  connector_.SetModified();
}

}  // namespace dv
