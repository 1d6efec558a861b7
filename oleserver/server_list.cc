// The registered database servers as the browser lists them.
#include "oleserver/server_list.h"

#include <algorithm>

#include "dvkernel.h"
#include "oleserver/server_limits.h"
#include "platform/registry.h"

namespace dv::ole {

namespace {

// Turns registry subkeys into server records and merges those records with the root items the tree
// already shows. The vector that ReadRegisteredServers builds is the input for ReadStartServer and
// RefreshServerItems, so it has to be read first. Names are matched through the kernel's
// NameCompare, never byte by byte. No state stays here between calls: a refresh takes the old
// items and returns a new vector.
std::string StringValue(const platform::RegistryKey& key, const char* name) {
  std::string value;
  if (!key.QueryString(name, &value)) return std::string();
  return value;
}

bool SameName(const std::string& a, const std::string& b) {
  return NameCompare(a.c_str(), b.c_str()) == 0;
}

}  // namespace

std::vector<RegisteredServer> ReadRegisteredServers() {
  std::vector<RegisteredServer> servers;
  platform::RegistryKey database;
  if (!database.Open(platform::RegistryRoot::kLocalMachine, kDatabaseKeyPath)) return servers;
  std::string name;
  for (uint32_t index = 0; database.EnumerateSubkey(index, &name); ++index) {
    // A name of 31 bytes is taken and one of 32 is skipped. The loop header still advances the
    // index after a skip, so one unusable subkey does not end the listing.
    if (name.empty() || name.size() > kServerNameMax) continue;
    platform::RegistryKey key;
    if (!key.Open(platform::RegistryRoot::kLocalMachine,
                  std::string(kDatabaseKeyPath) + "\\" + name)) {
      continue;
    }
    if (StringValue(key, "Version") != "5") continue;
    RegisteredServer server;
    server.name = name;
    server.local = !StringValue(key, "Path").empty();
    server.connection_name = !StringValue(key, "ConnectionName").empty();
    uint32_t firewall = 0;
    // A failed query short-circuits to false, so a missing value and a stored 0 mean the same.
    server.firewall = key.QueryDword("Through Firewall", &firewall) && firewall != 0;
    servers.push_back(std::move(server));
  }
  return servers;
}

std::optional<std::string> ReadStartServer(const std::vector<RegisteredServer>& servers) {
  platform::RegistryKey key;
  if (!key.Open(platform::RegistryRoot::kLocalMachine, kDvServerKeyPath)) return std::nullopt;
  std::string value;
  if (!key.QueryString("", &value) || value.empty() || value.size() > kDvServerValueMax) {
    return std::nullopt;
  }
  for (const RegisteredServer& server : servers) {
    // Returns the name as the registry lists it, not as the value spells it.
    if (SameName(server.name, value)) return server.name;
  }
  return std::nullopt;
}

int ServerImage(const RegisteredServer& server, bool running, bool is_open) {
  if (server.local) return running ? kImageLocalRunning : kImageLocalServer;
  if (is_open) return kImageOpenRemote;
  if (server.connection_name || server.firewall) return kImageRemoteReached;
  return kImageRemoteServer;
}

std::vector<ServerItem> RefreshServerItems(
    const std::vector<ServerItem>& items, const std::vector<RegisteredServer>& servers,
    const std::string& open_server, const std::function<bool(const std::string&)>& running) {
  std::vector<ServerItem> result;
  for (const ServerItem& item : items) {
    ServerItem kept = item;
    kept.added = false;
    auto listed = std::find_if(servers.begin(), servers.end(),
                               [&](const RegisteredServer& s) { return SameName(s.name, item.name); });
    if (listed == servers.end()) {
      // The old image decides here because no record is left to compute one from.
      if (item.image == kImageLocalServer || item.image == kImageRemoteServer) continue;
    } else if (listed->local) {
      // A listed remote server falls through with the image it had; open_server affects just the
      // items created below.
      kept.image = ServerImage(*listed, running(listed->name), false);
    }
    result.push_back(kept);
  }
  for (const RegisteredServer& server : servers) {
    // Searching result, which grows in this loop, also keeps a name listed twice from getting two
    // items.
    bool has_item = std::any_of(result.begin(), result.end(),
                                [&](const ServerItem& i) { return SameName(i.name, server.name); });
    if (has_item) continue;
    bool is_open = !open_server.empty() && SameName(server.name, open_server);
    // The short circuit keeps the running test from being called for remote servers.
    bool is_running = server.local && running(server.name);
    result.push_back({server.name, ServerImage(server, is_running, is_open), true});
  }
  std::stable_sort(result.begin(), result.end(), [](const ServerItem& a, const ServerItem& b) {
    return NameCompare(a.name.c_str(), b.name.c_str()) < 0;
  });
  return result;
}

}  // namespace dv::ole
