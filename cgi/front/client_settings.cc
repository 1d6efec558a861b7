// Reading the machine settings of dvcgi from the registry (on POSIX systems the registry
// store of DORVANE_ROOT).
#include "cgi/front/client_settings.h"

#include <string>
#include <vector>

#include "cgi/front/front_limits.h"
#include "platform/registry.h"

namespace dv {
namespace {

constexpr char kDorvaneKey[] = "SOFTWARE\\Kavrinel\\Dorvane";
constexpr char kTimeoutValue[] = "CGI Client Timeout (ms)";
constexpr char kBodyCapValue[] = "CGI Client Max Request Body (bytes)";

// The value `name` of the open Dorvane key read as 4 bytes: a number, or 4 bytes of binary
// data (the type is not checked). False when it is missing or of another size.
bool ReadFourBytes(const platform::RegistryKey& key, const char* name, uint32_t* value) {
  if (key.QueryDword(name, value)) return true;
  std::vector<uint8_t> bytes;
  if (key.QueryBinary(name, &bytes) && bytes.size() == sizeof *value) {
    // The registry keeps numbers little-endian.
    *value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
  }
  return false;
}

}  // namespace

ClientSettings ReadClientSettings() {
  ClientSettings settings;
  // The key is opened once for both values: each open splits and looks up its path.
  platform::RegistryKey key;
  if (!key.Open(platform::RegistryRoot::kLocalMachine, kDorvaneKey)) return settings;
  uint32_t value = 0;
  if (ReadFourBytes(key, kTimeoutValue, &value)) settings.timeout_ms = value;
  if (ReadFourBytes(key, kBodyCapValue, &value))
    settings.body_cap = value > kRequestBodyCapMax ? kRequestBodyCapMax : value;
  return settings;
}

}  // namespace dv
