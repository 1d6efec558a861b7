// Registry key paths: one check of key names and nesting for the store and for the
// Windows registry alike.
#include "platform/registry_path.h"

#include "platform/platform_limits.h"

namespace platform {

bool IsRegistryKeyName(std::string_view name) {
  return !name.empty() && name.size() <= kRegistryKeyNameMax &&
         name.find('\\') == std::string_view::npos;
}

bool SplitKeyPath(std::string_view path, std::vector<std::string>* names) {
  names->clear();
  if (path.empty()) return true;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('\\', start);
    const std::string_view name =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!IsRegistryKeyName(name) || names->size() >= kRegistryDepthMax) {
      names->clear();
      return false;
    }
    names->emplace_back(name);
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace platform
