// The message maps of DVOLE417's windows.
#include "oleserver/window_maps.h"

namespace dv::ole {

void BuildMessageMap(const MapRow* rows, size_t count, const DvMessageHandler* handlers,
                     DvMessageMapEntry* entries) {
  for (size_t i = 0; i < count; ++i) {
    entries[i].message = rows[i].message;
    entries[i].control = rows[i].control;
    entries[i].handler = handlers[rows[i].handler];
  }
}

}  // namespace dv::ole
