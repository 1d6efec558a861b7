// The browser's prompts for the window tests: the login dialog logs in as the server's
// owner, questions get `answer`, everything else is silent.
#pragma once

#include <string>

#include "dvkernel.h"
#include "oleserver/browser_prompts.h"

namespace dv::ole {

class OwnerLoginPrompts : public BrowserPrompts {
 public:
  void ShowStatusString(int) override {}
  void ShowStatusMessage(int) override {}
  void UpdateConnectionStatus(void*) override {}
  void ShowKernelError(void*, int) override {}
  void ShowLastKernelError(void*) override {}
  void ShowOutOfMemory() override {}
  bool LoginDialogWanted() override { return true; }
  int AskLogin(void* connection, const std::string&) override { return OwnerLogin(connection) == 0 ? 1 : 0; }
  int AskConfirmation(const std::string&) override { return answer; }
  void SetKernelStatus(int) override {}

  int answer = 1;
};

}  // namespace dv::ole
