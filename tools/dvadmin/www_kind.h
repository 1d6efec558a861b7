// The kind of a WWW object from its stored definition: the classification that the
// designer applies when it reads an object, used by dvadmin to set the kind bits.
#pragma once

#include <string_view>

#include "common/www_object_kind.h"

namespace dvadmin {

// The kind of `stored`, the definition as stored (its header included when it has one):
// shorter than 14 characters a template; after the header and leading blanks, tabs, LF,
// VT and CR, "[Submit]" or "[DVCList]" (any case) a selector; ";" or "//" or a connector
// keyword (any case, as a prefix) a connector; anything else a template.
dv::WwwObjectKind ClassifyStoredDefinition(std::string_view stored);

// "template", "connector" or "selector" to a kind; kUnknown for anything else.
dv::WwwObjectKind KindFromName(std::string_view name);

}  // namespace dvadmin
