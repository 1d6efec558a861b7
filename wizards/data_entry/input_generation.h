// The data entry wizard's generation: the form for the user's page, the insert WWW
// object's template, and the rights of "Web_user" that the insert needs.
#pragma once

#include <string>

#include "wizards/data_entry/dialog_answer.h"
#include "wizards/data_entry/input_settings.h"

namespace dv {

struct GeneratedInput {
  std::string html;  // the form
  std::string text;  // the insert template
};

// Writes the form and the template of `settings` for the WWW object `object_name` whose
// application lies at `client_url`, then grants the role the read rights on the table,
// the insert right on its records and, when the inserted record is shown, the use of the
// key sequence and the read rights on the records. The answer is the first failure's
// message: a condition's, or "Nelze nastavit práva k tabulce ...!".
DialogAnswer GenerateInput(void* connection, const InputSettings& settings,
                           const std::string& object_name, const std::string& client_url,
                           GeneratedInput* result);

}  // namespace dv
