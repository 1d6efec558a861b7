// The library-wide state that dvcedit sets when it is attached: its module instance, the
// path of its help file and the number of the drag list message. Read by the exports and
// the windows; written only while the library attaches.
#pragma once

#include <string>
#include <string_view>

namespace dv {

// The help file that lies beside the library.
inline constexpr const char kHelpFileName[] = "di417.zer";
// Paths are held up to this many bytes (the platform's path buffer).
inline constexpr size_t kLibraryPathMax = 260;

struct LibraryState {
  void* instance = nullptr;       // the module instance of dvcedit
  std::string help_file;          // the folder of the library's file and kHelpFileName
  unsigned drag_list_message = 0;  // the registered "commctrl_DragListMsg"
};

LibraryState& Library();

// The help file beside the module file `module_path` (its drive and folder, then
// kHelpFileName); empty when the result would not fit in kLibraryPathMax - 1 bytes.
std::string HelpFileBeside(std::string_view module_path);

}  // namespace dv
