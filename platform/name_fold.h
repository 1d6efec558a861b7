// Names compared without regard to case, the way the Windows registry and the profile
// functions compare them: by their lower-case UTF-16 form.
//
// The fold to lower case (not upper) gives the registry's enumeration order as the Windows
// build shows it under Wine: "_x" sorts before "A". Case is folded for ASCII, Latin-1 and
// Latin Extended-A (which holds every Czech and Slovak letter); other characters compare
// as they are. A byte that is not part of
// valid UTF-8 stands for itself (as an unpaired surrogate unit), so different byte
// strings never fold to the same name by accident.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folded form of a UTF-8 name: its lower-case UTF-16 units.
std::u16string FoldName(std::string_view name);

// True when the two names are equal without regard to case.
bool SameName(std::string_view a, std::string_view b);

// Orders names as the registry enumerates subkeys: by their folded forms, unit by unit.
// Negative, zero or positive like strcmp.
int CompareNames(std::string_view a, std::string_view b);

}  // namespace platform
