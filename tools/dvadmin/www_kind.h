// WWW object kinds on dvadmin's command line: the names of the --kind option. The kind of
// a stored text comes from the designer library's classification (ClassifyWwwObjectText
// in designer/www_object_kind_rules.h), the one the designer applies itself.
#pragma once

#include <string_view>

#include "common/www_object_kind.h"

namespace dvadmin {

// "template", "connector" or "selector" to a kind; kUnknown for anything else.
dv::WwwObjectKind KindFromName(std::string_view name);

}  // namespace dvadmin
