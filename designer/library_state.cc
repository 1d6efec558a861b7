// The library-wide state of dvcedit.
#include "designer/library_state.h"

namespace dv {

LibraryState& Library() {
  static LibraryState state;
  return state;
}

std::string HelpFileBeside(std::string_view module_path) {
  size_t cut = module_path.find_last_of("\\/:");
  std::string folder(cut == std::string_view::npos ? std::string_view() : module_path.substr(0, cut + 1));
  std::string path = folder + kHelpFileName;
  if (path.size() >= kLibraryPathMax) return std::string();
  return path;
}

}  // namespace dv
