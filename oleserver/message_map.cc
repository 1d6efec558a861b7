// Message maps of the window framework.
#include "oleserver/message_map.h"

namespace dv::ole {

const MessageMapEntry* FindMessageEntry(const MessageMap& map, uint32_t message,
                                        uintptr_t wparam) {
  uint16_t sender = 0;
  // For other messages the sender stays 0, so an entry with a nonzero control id cannot match
  // them.
  if (message == kWmCommand || message == kWmNotify) sender = static_cast<uint16_t>(wparam);
  // A window's own map is searched whole before its base, so its entries override inherited ones.
  for (const MessageMap* at = &map; at != nullptr; at = at->base) {
    for (uint16_t i = 0; i < at->count; ++i) {
      const MessageMapEntry& entry = at->entries[i];
      if (entry.message != message) continue;
      if (entry.control_id != 0 && entry.control_id != sender) continue;
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace dv::ole
