// The fields of a fuzz input, the fixed request and the variables of the fuzz targets:
// shared by every target of fuzz/.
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

void AddVariableLines(VariableSet* variables, const char* name, const std::string& lines,
                      bool from_request) {
  Variable* variable = variables->FindOrAdd(nullptr, name, 0, false);
  if (variable == nullptr) return;
  variable->SetFromRequest(from_request);
  size_t from = 0;
  while (true) {
    size_t end = lines.find('\n', from);
    std::string value =
        lines.substr(from, end == std::string::npos ? std::string::npos : end - from);
    Check(variable->value().AppendString(nullptr, value.c_str(), 0, 0, false) == 1,
          "a value of the input is appended");
    if (end == std::string::npos) break;
    from = end + 1;
  }
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace dv::fuzz
