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

// The value `name` of the Dorvane key read as 4 bytes: a number, or 4 bytes of binary
// data (the type is not checked). False when it is missing or of another size.
bool ReadFourBytes(const char* name, uint32_t* value) {
  platform::RegistryKey key;
  if (!key.Open(platform::RegistryRoot::kLocalMachine, kDorvaneKey)) return false;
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

uint32_t ReadClientTimeout() {
  uint32_t value = 0;
  return ReadFourBytes(kTimeoutValue, &value) ? value : kClientTimeoutDefaultMs;
}

uint32_t ReadRequestBodyCap() {
  uint32_t value = 0;
  if (!ReadFourBytes(kBodyCapValue, &value)) return kRequestBodyCapDefault;
  return value > kRequestBodyCapMax ? kRequestBodyCapMax : value;
}

}  // namespace dv
