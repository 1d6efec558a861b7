// Listing the registered database servers from the registry.
#include "designer/registered_databases.h"

#include <charconv>
#include <string>

#include "designer/designer_limits.h"
#include "designer/presentation.h"
#include "designer/process_heap.h"
#include "platform/registry.h"

namespace dv {
namespace {

constexpr char kServersKey[] = "SOFTWARE\\Kavrinel\\Dorvane\\Database";

// The number that a "Version" text begins with (blanks before it skipped); -1 for none.
long VersionNumber(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return -1;
  long number = -1;
  auto result = std::from_chars(text.data() + start, text.data() + text.size(), number);
  return result.ec == std::errc() ? number : -1;
}

char* Refuse(void* owner) {
  Presentation().ShowMessage(owner, "Nelze zjistit seznam registrovaných databází!",
                             kCaptionDesignerError, MessageIcon::kError);
  return nullptr;
}

}  // namespace

char* ListRegisteredDatabases(void* owner) {
  platform::RegistryKey servers;
  if (!servers.Open(platform::RegistryRoot::kLocalMachine, kServersKey)) return nullptr;
  NameListBuilder list;
  std::string name;
  for (uint32_t index = 0; servers.EnumerateSubkey(index, &name); ++index) {
    platform::RegistryKey server;
    std::string version;
    if (!server.Open(platform::RegistryRoot::kLocalMachine,
                     std::string(kServersKey) + "\\" + name) ||
        !server.QueryString("Version", &version)) {
      return Refuse(owner);
    }
    if (VersionNumber(version.substr(0, kDatabaseVersionMax)) >= kRegisteredDatabaseMinVersion) {
      list.Add(name);
    }
  }
  return list.Release();
}

}  // namespace dv
