// The fields of a fuzz input and the fixed request of the fuzz targets: shared by every
// target of fuzz/.
#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace dv::fuzz {

std::vector<std::string> SplitFields(const uint8_t* data, size_t size, size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view separator(kFieldSeparator);
  std::vector<std::string> fields;
  while (fields.size() + 1 < count) {
    size_t at = rest.find(separator);
    if (at == std::string_view::npos) break;
    fields.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + separator.size());
  }
  fields.emplace_back(rest);
  fields.resize(count);
  return fields;
}

const char* FixedRequest::GetEnv(const char* name) {
  auto found = env.find(name);
  return found != env.end() ? found->second.c_str() : "";
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace dv::fuzz
