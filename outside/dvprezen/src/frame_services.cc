// The frame's services that need no window: the object-event callback and the product's
// settings keys.
#include <memory>
#include <string>

#include "dvprezen_frame.h"
#include "object_events.h"
#include "platform/registry.h"
#include "platform/registry_path.h"

// Hands out registry keys below one fixed product path as opaque handles, and forwards object
// events to a single process-wide callback. A handle is made by OpenSettingsKey, passes through
// the read and write calls, and goes back to CloseSettingsKey, which deletes it. The read and
// write calls answer 0 for a null handle, so the result of a failed open may be passed to them.
struct DvSettingsKey {
  platform::RegistryKey key;
};

namespace {

constexpr const char kProductKey[] = "SOFTWARE\\Kavrinel\\Dorvane\\";

DvObjectEventCallback g_object_event = nullptr;

}  // namespace

namespace dvprezen {

void FireObjectEvent(int category, DvNumber number, const char* name, uint32_t flags, int event) {
  if (g_object_event != nullptr) g_object_event(category, number, name, flags, 0, event);
}

}  // namespace dvprezen

DVPREZEN_API void DV_STDCALL SetObjectEventCallback(DvObjectEventCallback callback) {
  g_object_event = callback;
}

DVPREZEN_API DvSettingsKey* DV_STDCALL OpenSettingsKey(const char* name, int create) {
  if (name == nullptr || !platform::IsRegistryKeyName(name)) return nullptr;
  auto opened = std::make_unique<DvSettingsKey>();
  const std::string path = std::string(kProductKey) + name;
  bool ok = create != 0 ? opened->key.Create(platform::RegistryRoot::kLocalMachine, path)
                        : opened->key.Open(platform::RegistryRoot::kLocalMachine, path);
  // Ownership leaves the unique_ptr only on success; after a failed open it frees the wrapper
  // while null is returned.
  return ok ? opened.release() : nullptr;
}

DVPREZEN_API int DV_STDCALL ReadSettingsDword(DvSettingsKey* key, const char* value,
                                              int32_t* out) {
  if (key == nullptr || value == nullptr || out == nullptr) return 0;
  uint32_t number = 0;
  // A failed query leaves *out as the caller set it, so a default can be put there beforehand.
  if (!key->key.QueryDword(value, &number)) return 0;
  *out = static_cast<int32_t>(number);
  return 1;
}

DVPREZEN_API int DV_STDCALL WriteSettingsDword(DvSettingsKey* key, const char* value,
                                               int32_t number) {
  if (key == nullptr || value == nullptr) return 0;
  // The bits are kept as they are: -1 is stored as 0xFFFFFFFF, and ReadSettingsDword casts it back
  // to -1.
  return key->key.SetDword(value, static_cast<uint32_t>(number)) ? 1 : 0;
}

DVPREZEN_API void DV_STDCALL CloseSettingsKey(DvSettingsKey* key) { delete key; }
