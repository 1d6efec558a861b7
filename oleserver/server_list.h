// The database servers registered on the machine (HKLM\SOFTWARE\Kavrinel\Dorvane\Database,
// one subkey each) as the browser's tree lists them, and the server that the browser opens
// first (the DVServer value under the view class's CLSID key).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dv::ole {

inline constexpr const char kDatabaseKeyPath[] = "SOFTWARE\\Kavrinel\\Dorvane\\Database";
// HKEY_CLASSES_ROOT\CLSID\{...}\DVServer, read through the machine's classes.
inline constexpr const char kDvServerKeyPath[] =
    "SOFTWARE\\Classes\\CLSID\\{7D1A4C85-3E2B-4F60-A9D7-5C81B2E0F4A3}\\DVServer";

struct RegisteredServer {
  std::string name;
  bool local = false;            // a non-empty "Path"
  bool connection_name = false;  // a non-empty "ConnectionName"
  bool firewall = false;         // a nonzero "Through Firewall"
};

// The listed servers in the registry's order: subkeys of at most 31 bytes whose "Version"
// is the string "5". Values of another type count as missing.
std::vector<RegisteredServer> ReadRegisteredServers();

// The server named by the DVServer value when it names a listed server (by the kernel's
// name comparison); nothing for a value over 60 bytes or of another type.
std::optional<std::string> ReadStartServer(const std::vector<RegisteredServer>& servers);

// The image of a server's item: local servers 6 running, 2 not; remote 10 when open, 4
// through a connection name or a firewall, else 8.
int ServerImage(const RegisteredServer& server, bool running, bool is_open);

// A root item of the tree.
struct ServerItem {
  std::string name;
  int image = 0;
  bool added = false;  // new: a bold root item with a placeholder child
  bool operator==(const ServerItem&) const = default;
};

// The root items after a refresh, sorted by name: listed servers without an item are
// added; a local server's item takes its new image; an item whose server is no longer
// listed stays unless its image is 2 or 8. `running` answers ServerRunningTest.
std::vector<ServerItem> RefreshServerItems(const std::vector<ServerItem>& items,
                                           const std::vector<RegisteredServer>& servers,
                                           const std::string& open_server,
                                           const std::function<bool(const std::string&)>& running);

}  // namespace dv::ole
