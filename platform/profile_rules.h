// Rules that both sides of the profile files share: which section names, keys and values
// a write accepts. (ResolveProfilePath, in profile_file.h, is defined beside them.)
#pragma once

#include <string_view>

namespace platform {

// True when `section` can be written and read back as written: not empty, no blank at
// either end, no ']', CR, LF or NUL.
bool ProfileSectionAllowed(std::string_view section);

// True when `key` = `value` can be written into `section` and read back as written (see
// ProfileWriteString). A key is not empty, has no blank at either end, no '=', CR, LF or
// NUL, and does not start with '[' or ';'; a value has no CR, LF or NUL.
bool ProfileEntryAllowed(std::string_view section, std::string_view key, std::string_view value);

}  // namespace platform
