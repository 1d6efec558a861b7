// What the host shows for an object's referenced WWW objects: their names, found by
// number in the application's list, in the order dvcedit gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host_session.h"

namespace dvhost {

// The message when an object refers to no WWW object.
inline constexpr const char kNoReferences[] = "Objekt neodkazuje na žádný WWW objekt.";

// One line per referenced number: the object's name, or "#number" for a number that
// the list does not hold; a number given twice is shown once. kNoReferences without any.
std::string ReferencedObjectsText(const std::vector<WwwObject>& objects,
                                  const std::vector<int16_t>& numbers);

}  // namespace dvhost
