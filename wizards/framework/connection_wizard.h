// The connection wizard: a webserver is chosen or described, then tested (pages 174 to 176
// of its sheet). RunConnectivityTest of dvcedit runs it without a list of its own.
#pragma once

#include "wizards/framework/webserver_list.h"

namespace dv {

// What the three pages share.
struct ConnectionWizardState {
  WebserverList* webservers = nullptr;
  int finished = 0;  // 1 when the user accepted a webserver
  void* connection = nullptr;
  int last_result = -1;  // of the last connectivity test; -1 before any
};

// Loads `webservers` (or a list of its own when null) and shows the sheet; the list is saved
// afterwards whatever the outcome. A caller's list gets its previous selection back when the
// user did not accept a webserver. Gives the finished flag; 0 at once when the list cannot
// be loaded.
int RunConnectionWizard(void* parent, void* connection, WebserverList* webservers);

}  // namespace dv
