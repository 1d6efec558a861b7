// Fuzz target profile_registry: the profile (INI) text reader and the registry store
// reader, each over the whole input, with the round trips their contracts promise.
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "platform/profile_text.h"
#include "platform/registry_store.h"

namespace {

void FuzzProfile(std::string_view text) {
  platform::ProfileText profile(text);
  dv::fuzz::Check(profile.Render() == text, "an unedited profile renders as it was read");
  std::vector<std::string> sections = profile.Sections();
  for (const std::string& section : sections) {
    for (const std::string& key : profile.Keys(section)) {
      std::string value;
      dv::fuzz::Check(profile.Find(section, key, &value), "a listed key is found");
    }
  }
  // Edits over the names the text itself holds, and over names it lacks.
  std::string section = sections.empty() ? "fuzz" : sections.front();
  profile.Set(section, "FuzzKey", "value");
  std::string value;
  dv::fuzz::Check(profile.Find(section, "FuzzKey", &value), "a key set is found");
  profile.Set("FuzzSection", "key", "");
  // Whether there was anything to delete is not what is checked here.
  (void)profile.DeleteKey(section, "FuzzKey");
  (void)profile.DeleteSection(section);
  platform::ProfileText again(profile.Render());
  (void)again.Sections();
}

void FuzzRegistry(std::string_view text) {
  platform::RegistryStore store;
  std::string error;
  if (!store.Parse(text, &error)) return;
  std::string canonical = store.Render();
  platform::RegistryStore reread;
  dv::fuzz::Check(reread.Parse(canonical, &error), "a rendered store reads back");
  dv::fuzz::Check(reread.Render() == canonical, "the canonical text is stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FuzzProfile(text);
  FuzzRegistry(text);
  return 0;
}
