// The library's module, found from the address of its own code.
#include "library_instance.h"

namespace dv::prezen {

HINSTANCE LibraryInstance() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&LibraryInstance), &module);
  return module;
}

}  // namespace dv::prezen
