// SurveyPrompts: what the web survey wizard shows and asks while it works with the
// database; the window layer implements it (captions "Průvodce - chyba").
#pragma once

#include <string>
#include <vector>

namespace dv {

class SurveyPrompts {
 public:
  virtual ~SurveyPrompts() = default;
  virtual void Error(const std::string& text) = 0;
  // Shows the kernel's last error of the connection.
  virtual void KernelError(void* connection) = 0;
  // The dialog that lists the survey objects that exist while others do not (`lines`):
  // true when the user chooses to delete them.
  virtual bool AskDeletePresent(const std::vector<std::string>& lines) = 0;
  // The environment is told that an object is gone.
  virtual void ObjectDeleted(const std::string& name, int category) = 0;
};

}  // namespace dv
