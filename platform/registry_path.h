// Key paths of the registry, checked the same way on both sides: "A\B\C" below a root,
// split into key names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True for a key name: not empty, at most kRegistryKeyNameMax bytes, no backslash.
bool IsRegistryKeyName(std::string_view name);

// Splits "A\\B\\C" into its key names; "" gives none (the root). False for an empty name
// (a leading, trailing or doubled backslash), a name over kRegistryKeyNameMax bytes, or
// more than kRegistryDepthMax names.
bool SplitKeyPath(std::string_view path, std::vector<std::string>* names);

}  // namespace platform
