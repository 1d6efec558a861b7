// The rules of the connector text window ("DVC konektor"): the text it shows (bare LF line
// ends made CR LF for the edit control), the form variable that the paste button puts in
// as a citation, and what "Uložit" and "Návrhář" do to the connector.
#pragma once

#include <string>
#include <vector>

namespace dv {

class Connector;

class ConnectorTextWindow {
 public:
  // Edits the text of `connector` (borrowed; it must outlive the window).
  explicit ConnectorTextWindow(Connector& connector);

  // The connector's text with every LF that no CR precedes made CR LF.
  std::string ShownText() const;
  // The form variables of the combo box, in the connector's order; the first is selected.
  std::vector<std::string> FormVariables() const;
  // What the paste button puts in place of the selection: the name between two "%"; empty
  // with no name selected (nothing happens).
  static std::string Citation(const std::string& name);
  // "Uložit" and "Návrhář": the edited text becomes the connector's text and the connector
  // counts as modified, even when the text is unchanged.
  void Take(const std::string& edited);

 private:
  Connector& connector_;
};

}  // namespace dv
