// The names the designers accept for tables, columns and queries: what the kernel's
// catalogue takes (1 to 31 bytes of valid UTF-8, no control character, no backquote, which
// would end the name in the generated SQL, no blank at either end).
#pragma once

#include <string>

namespace dv::viewed {

inline constexpr size_t kDesignNameMax = 31;

bool IsDesignName(const std::string& name);

// `name` between backquotes, as the generated SQL writes every name.
std::string QuotedName(const std::string& name);

}  // namespace dv::viewed
