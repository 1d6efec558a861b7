// The kind names of dvadmin's --kind option.
#include "www_kind.h"

namespace dvadmin {

dv::WwwObjectKind KindFromName(std::string_view name) {
  for (int code = 0; code <= 2; ++code) {
    if (name == dv::kWwwObjectKindNames[code]) return static_cast<dv::WwwObjectKind>(code);
  }
  return dv::WwwObjectKind::kUnknown;
}

}  // namespace dvadmin
