// Registered servers: HKLM\SOFTWARE\Kavrinel\Dorvane\Database\<name> with the values
// "Version" (a text beginning with "5") and "Path" (the server's SQLite file), and the
// optional DWORD "Max Clients". Server names are checked before they reach the registry.
#pragma once

#include <cstdint>
#include <string>

namespace dv::kernel {

struct ServerEntry {
  std::string name;
  std::string path;
  uint32_t max_clients = 0;
};

// True for a name that may name a server: a safe registry key and file name component of
// at most kMaxNameBytes bytes, valid UTF-8.
bool IsValidServerName(const std::string& name);

// Reads the entry of server `name`; answers 0 or the kernel error number (bad name, not
// registered, no usable path).
int LookUpServer(const std::string& name, ServerEntry* entry);

// Registers `name` with `path`; false when the key cannot be written.
bool RegisterServer(const std::string& name, const std::string& path);

// Removes the registration (used to undo a failed ServerCreate).
void UnregisterServer(const std::string& name);

// True when a key of that name exists (registered or not complete).
bool ServerKeyExists(const std::string& name);

// The path of the server's lock file.
std::string LockFilePath(const std::string& database_path);

}  // namespace dv::kernel
