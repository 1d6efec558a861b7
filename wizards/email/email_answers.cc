// EmailAnswers: the five strings of the stream, in the order table, e-mail column, IP
// column, date column, success URL.
#include "wizards/email/email_answers.h"

namespace dv {

bool EmailAnswers::Save(ParamStream* stream) const {
  if (stream->failed()) return false;
  stream->wizard_type = kEmailWizardKind;
  stream->stream_version = kEmailStreamVersion;
  for (const std::string* text : {&table, &email_column, &ip_column, &date_column, &success_url})
    stream->WriteString(*text);
  return !stream->failed();
}

bool EmailAnswers::Load(ParamStream* stream) {
  if (stream->failed()) return false;
  Reset();
  if (stream->stream_version > kEmailStreamVersion) return false;
  for (std::string* name : {&table, &email_column, &ip_column, &date_column})
    stream->ReadStringInto(kEmailNameMax, name);
  success_url = stream->ReadString().value_or("");
  return !stream->failed();
}

}  // namespace dv
