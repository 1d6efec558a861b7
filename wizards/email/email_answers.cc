// EmailAnswers: the five strings of the stream, in the order table, e-mail column, IP
// column, date column, success URL.
#include "wizards/email/email_answers.h"

#include "designer/kernel_strings.h"

namespace dv {

bool EmailAnswers::Save(SavedConfiguration& entry) const {
  if (entry.error()) return false;
  entry.SetType(kEmailWizardKind);
  entry.SetVersion(kEmailStreamVersion);
  for (const std::string* text : {&table, &email_column, &ip_column, &date_column, &success_url})
    entry.WriteString(text->c_str());
  return !entry.error();
}

bool EmailAnswers::Load(SavedConfiguration& entry) {
  if (entry.error()) return false;
  Reset();
  if (entry.stream_version() > kEmailStreamVersion) return false;
  char buffer[kEmailNameMax + 1];
  for (std::string* name : {&table, &email_column, &ip_column, &date_column}) {
    if (!entry.ReadStringInto(buffer, sizeof buffer)) return false;
    *name = buffer;
  }
  char* url = entry.ReadString();
  if (url != nullptr) success_url = url;
  FreeKernelBlock(url);
  return !entry.error();
}

}  // namespace dv
