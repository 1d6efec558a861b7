// The kind of a WWW object from its definition text, as dvcedit classifies it: the rule by
// which get_www_object_type answers and the environment sets an object's kind bits.
#pragma once

#include <string_view>

#include "common/www_object_kind.h"

namespace dv {

// `stored` is the definition as stored (its header included when it has one). Shorter than
// 14 characters: a template. After the header and leading blanks, tabs, LF, VT and CR:
// "[Submit]" or "[DVCList]" (any case) a selector; ";" or "//" or one of the connector
// keywords of the classification table (any case, compared as a prefix) a connector;
// anything else a template.
WwwObjectKind ClassifyWwwObjectText(std::string_view stored);

// The prefixes that mark a connector (GetVariable and the transaction words are not among
// them).
extern const std::string_view kConnectorStartPrefixes[];
extern const size_t kConnectorStartPrefixCount;

}  // namespace dv
