// The window framework's dispatch through message maps.
#include "dvprezen_windows.h"

DVPREZEN_API const DvMessageMapEntry* DV_STDCALL FindMessageMapEntry(const DvMessageMap* map,
                                                                     uint32_t message,
                                                                     uint16_t control) {
  bool by_control = message == DVPREZEN_WM_COMMAND || message == DVPREZEN_WM_NOTIFY;
  for (; map != nullptr; map = map->base) {
    for (uint16_t i = 0; i < map->count; ++i) {
      const DvMessageMapEntry& entry = map->entries[i];
      if (entry.message != message) continue;
      if (by_control && entry.control != 0 && entry.control != control) continue;
      return &entry;
    }
  }
  return nullptr;
}

DVPREZEN_API intptr_t DV_STDCALL DispatchThroughMessageMap(DvWindowObject* window) {
  if (window == nullptr) return 0;
  const DvMessageMapEntry* entry =
      FindMessageMapEntry(window->GetMessageMap(), window->message, window->SenderControl());
  if (entry == nullptr || entry->handler == nullptr) return window->DefaultProcessing();
  return entry->handler(window);
}
