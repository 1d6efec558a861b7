// The kind of client this program is.
#include "cgi/front/client_kind.h"

namespace dv {

int GetClientKind() {
  return kClientKindCgi;
}

}  // namespace dv
