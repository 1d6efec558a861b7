// The run of the connection wizard over its sheet.
#include "wizards/framework/connection_wizard.h"

#include <memory>
#include <new>
#include <string>

#include "wizards/framework/wizard_sheets.h"

namespace dv {

int RunConnectionWizard(void* parent, void* connection, WebserverList* webservers) {
  std::unique_ptr<WebserverList> own;
  if (webservers == nullptr) {
    own.reset(new (std::nothrow) WebserverList);
    if (own == nullptr) return 0;
    webservers = own.get();
  }
  if (!webservers->Load(parent)) return 0;
  std::string previous = webservers->selected_name();
  ConnectionWizardState state;
  state.webservers = webservers;
  state.connection = connection;
  Sheets().ShowConnectionSheet(parent, state);
  (void)webservers->Save(parent);  // its failures were reported record by record
  if (own == nullptr && state.finished == 0) webservers->SetSelectedName(previous.c_str());
  return state.finished;
}

}  // namespace dv
