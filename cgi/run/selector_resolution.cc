// DVS selector resolution: [Submit] SubmitName, the request variable it names, and the
// [DVClist] line of the button value, with the log lines of each failure.
#include "cgi/run/selector_resolution.h"

#include <cstdlib>
#include <cstring>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "cgi/values/variable_set.h"
#include "common/letters.h"
#include "common/limits.h"
#include "common/text_helpers.h"
#include "dvkernel.h"

namespace dv {
namespace {

constexpr char kSubmitSection[] = "Submit";
constexpr char kSubmitKey[] = "SubmitName";
constexpr char kListSection[] = "DVClist";

void ReportSelectorError(ErrorRecord* errors) {
  if (errors != nullptr) errors->ReportInvalidSelector();
}

}  // namespace

int SelectNextObject(const char* selector_name, const char* text, const VariableSet& variables,
                     ErrorRecord* errors, RequestLog* log, char* next) {
  next[0] = '\0';
  // The variable that carries the pressed button, in the kernel's identifier case.
  char submit[kReadLineMax + 1];
  ReadIniValue(kSubmitSection, kSubmitKey, kSelectorNoValue, submit, kReadLineMax, text);
  // Only a null name is refused.
  (void)IdentifierNormalize(submit);
  if (EqualNoCase(submit, kSelectorNoValue)) {
    if (log != nullptr) {
      log->ErrorF("ERROR: in the DVS selector %s in section [%s] isn't the value %s\n",
                  selector_name, kSubmitSection, kSubmitKey);
    }
    ReportSelectorError(errors);
    return 0;
  }

  Variable* variable = variables.Find(submit, 0, false, 0);
  if (variable == nullptr) {
    if (log != nullptr) {
      log->ErrorF(
          "ERROR: in QUERY_STRING isn't the variable %s (it should be there according to the "
          "DVS selector %s)\n",
          submit, selector_name);
    }
    ReportSelectorError(errors);
    return 0;
  }
  // A variable without a value names no button; it is not a shortage of memory.
  if (variable->value().CountValues() == 0 || variable->value().IsNull()) {
    if (log != nullptr) {
      log->ErrorF(
          "ERROR: the variable %s has no value (it should carry the pressed button according "
          "to the DVS selector %s)\n",
          submit, selector_name);
    }
    ReportSelectorError(errors);
    return 0;
  }
  char* button = variable->value().ToText(0, kDefaultFormat);
  if (button == nullptr) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }

  char target[kReadLineMax + 1];
  ReadIniValue(kListSection, button, kSelectorNoValue, target, kReadLineMax, text);
  if (std::strcmp(target, kSelectorNoValue) == 0) {
    if (log != nullptr) {
      log->ErrorF(
          "ERROR: there is no value %s in the DVS selector %s in the section [%s] which is the "
          "value of just pressed button\n",
          LoggedValue(submit, button), selector_name, kListSection);
    }
    std::free(button);
    ReportSelectorError(errors);
    return 0;
  }
  std::free(button);

  // A name in backquotes stands between them; an open backquote names nothing.
  const char* name = target;
  size_t length = std::strlen(target);
  bool open_quote = false;
  if (length > 0 && target[0] == '`') {
    if (length >= 2 && target[length - 1] == '`') {
      name = target + 1;
      length -= 2;
    } else {
      open_quote = true;
    }
  }
  if (open_quote || length > static_cast<size_t>(kObjectNameMax)) {
    if (log != nullptr) {
      log->ErrorF("the %s WWW object has to be used, thought it doesn't exist\n", target);
    }
    if (errors != nullptr) errors->ReportConnectorNotFound();
    return 0;
  }
  std::memcpy(next, name, length);
  next[length] = '\0';
  if (log != nullptr) log->InfoF("the %s DVC Connector/HTD Template will be used\n", next);
  return 1;
}

}  // namespace dv
