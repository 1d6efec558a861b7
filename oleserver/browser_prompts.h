// The presentation-library seam of the browser: every status text, message, question and
// login that the browser's kernel work needs goes through this interface, so that it runs
// and is tested without windows. The Windows build fills it with dvprezen's calls; tests
// install a recording fake.
#pragma once

#include <string>

namespace dv::ole {

class BrowserPrompts {
 public:
  virtual ~BrowserPrompts() = default;

  // The status line: a text of the program's string table, or a message of the library's.
  virtual void ShowStatusString(int string_id) = 0;
  virtual void ShowStatusMessage(int message_id) = 0;
  // The connection-state record in the status line (UpdateConnectionStatus).
  virtual void UpdateConnectionStatus(void* connection) = 0;

  // ShowKernelError with a returned number; ShowLastKernelError; ShowOutOfMemory.
  virtual void ShowKernelError(void* connection, int error) = 0;
  virtual void ShowLastKernelError(void* connection) = 0;
  virtual void ShowOutOfMemory() = 0;

  // Whether the library's shared settings ask for a login dialog when the network login
  // fails (GetSharedSettings).
  virtual bool LoginDialogWanted() = 0;
  // The login dialog (AskLogin) for `server`: nonzero when the user logged in, 0 refused.
  virtual int AskLogin(void* connection, const std::string& server) = 0;
  // A question with Yes and No (AskConfirmation): 2 is No.
  virtual int AskConfirmation(const std::string& text) = 0;

  // Hands the view control its kernel status (SetKrnlStat) as KernelStatusValue gives it.
  virtual void SetKernelStatus(int value) = 0;
};

// The view control's kernel status while a server is connected (`connected`), else 0.
constexpr int KernelStatusValue(bool connected) { return connected ? 6 : 0; }

// The answer of AskConfirmation that refuses.
inline constexpr int kAnswerNo = 2;

}  // namespace dv::ole
