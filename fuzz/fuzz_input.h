// The input of a fuzz target cut into fields, and a request with fixed values that the
// request decoder reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cgi/values/request_environment.h"
#include "cgi/values/variable_set.h"

namespace dv::fuzz {

// The line that separates two fields of an input: "\n%%\n". A seed is readable text: the
// fields one after another with this line between them.
inline constexpr char kFieldSeparator[] = "\n%%\n";

// Cuts `data` into exactly `count` fields at the first count - 1 separators; the last
// field takes the rest, and fields past the end of the input are empty. A field may hold
// any bytes, NULs included.
std::vector<std::string> SplitFields(const uint8_t* data, size_t size, size_t count);

// A request whose values the target sets: the environment, the input (null when
// has_input is false), the content type, the script name and the request path names.
class FixedRequest : public RequestEnvironment {
 public:
  std::map<std::string, std::string> env;
  std::string input;
  bool has_input = true;
  std::string content_type;
  bool has_content_type = false;
  std::string script;
  bool has_script = false;
  bool script_path = false;
  std::string database;
  std::string application;
  std::string object;

  const char* GetEnv(const char* name) override;
  const char* Input() override { return has_input ? input.c_str() : nullptr; }
  uint32_t InputLength() override { return static_cast<uint32_t>(input.size()); }
  const char* ContentType() override { return has_content_type ? content_type.c_str() : nullptr; }
  const char* ScriptName() override { return has_script ? script.c_str() : nullptr; }
  bool ScriptPathFlag() override { return script_path; }
  const char* DatabaseName() override { return database.c_str(); }
  const char* ApplicationName() override { return application.c_str(); }
  const char* WwwObjectName() override { return object.c_str(); }
};

// Adds variable `name` to `variables` with one String value per line of `lines` (an empty
// field gives one empty value), flagged as from the request when `from_request` is set.
void AddVariableLines(VariableSet* variables, const char* name, const std::string& lines,
                      bool from_request);

// Stops the process with a report on stderr when `condition` does not hold: a broken
// contract is a finding like a crash.
void Check(bool condition, const char* what);

}  // namespace dv::fuzz
