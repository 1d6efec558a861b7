// The registry entries of servers, read and written through the platform layer (the real
// registry on Windows, the registry store elsewhere).
#include "server_registry.h"

#include "kernel_errors.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "platform/directories.h"
#include "platform/registry.h"
#include "platform/utf8_scan.h"

namespace dv::kernel {
namespace {

constexpr char kDatabaseKey[] = "SOFTWARE\\Kavrinel\\Dorvane\\Database";

std::string KeyOf(const std::string& name) {
  return std::string(kDatabaseKey) + "\\" + name;
}

}  // namespace

bool IsValidServerName(const std::string& name) {
  return platform::IsSafeName(name, kMaxNameBytes) && platform::IsValidUtf8(name);
}

int LookUpServer(const std::string& name, ServerEntry* entry) {
  if (!IsValidServerName(name)) return kErrBadServerName;
  platform::RegistryKey key;
  if (!key.Open(platform::RegistryRoot::kLocalMachine, KeyOf(name))) {
    return kErrServerNotRegistered;
  }
  std::string version;
  std::string path;
  if (!key.QueryString("Version", &version) || version.empty() || version[0] != '5' ||
      !key.QueryString("Path", &path) || path.empty() || !platform::IsAbsolutePath(path)) {
    return kErrServerNotRegistered;
  }
  uint32_t max_clients = kDefaultMaxClients;
  uint32_t value = 0;
  if (key.QueryDword("Max Clients", &value) && value > 0) {
    max_clients = value > kMaxMaxClients ? kMaxMaxClients : value;
  }
  entry->name = name;
  entry->path = path;
  entry->max_clients = max_clients;
  return 0;
}

bool RegisterServer(const std::string& name, const std::string& path) {
  platform::RegistryKey key;
  return key.Create(platform::RegistryRoot::kLocalMachine, KeyOf(name)) &&
         key.SetString("Version", "5") && key.SetString("Path", path);
}

void UnregisterServer(const std::string& name) {
  platform::RegistryKey parent;
  if (parent.Open(platform::RegistryRoot::kLocalMachine, kDatabaseKey, true)) {
    // Cleanup: a key that is not there is gone already.
    (void)parent.DeleteSubkeyTree(name);
  }
}

bool ServerKeyExists(const std::string& name) {
  platform::RegistryKey key;
  return key.Open(platform::RegistryRoot::kLocalMachine, KeyOf(name));
}

std::string LockFilePath(const std::string& database_path) {
  return database_path + ".dvlock";
}

}  // namespace dv::kernel
