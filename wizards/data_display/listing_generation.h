// The data display wizard's generation: the link for the user's page, the listing
// template, and the read rights of "Web_user" on the source.
#pragma once

#include <string>
#include <vector>

#include "wizards/data_display/output_settings.h"
#include "wizards/data_entry/dialog_answer.h"

namespace dv {

struct GeneratedListing {
  std::string html;      // the comment and the link
  std::string text;      // the template
  std::vector<std::string> warnings;  // shown with the warning caption, generation goes on
};

// Writes the listing of `settings` for the WWW object `object_name` whose application lies
// at `client_url`, reading a query source's text through `connection` (the owner's), and
// grants the rights. The answer is the first failure's message (error icon).
DialogAnswer GenerateListing(void* connection, const OutputSettings& settings,
                             const std::string& object_name, const std::string& client_url,
                             GeneratedListing* result);

}  // namespace dv
