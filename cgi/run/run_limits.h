// Named limits and fixed names of the WWW object run context: the sizes of its stacks, the
// display options it sets as variables, the application's default error template.
#pragma once

#include <cstdint>

namespace dv {

// Initial capacity and growth of the SQL result, detail and for stacks of a run.
inline constexpr int kRunStackInitial = 10;
inline constexpr int kRunStackGrowth = 10;

// Format numbers of the display options that a run sets as variables (line breaks to
// "<br>", transliteration to ASCII, the cookie date form).
inline constexpr int32_t kDisplayModeNl2br = 1;
inline constexpr int32_t kDisplayModeAscii = 2;
inline constexpr int32_t kDisplayModeCookieExpires = 100;

// The default error template of an application.
inline constexpr char kDefaultErrorTemplateName[] = "deferr";

}  // namespace dv
