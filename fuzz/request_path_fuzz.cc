// Fuzz target request_path: PATH_INFO through the request path parser, then SCRIPT_NAME
// and the names found through the request decoder's dv_client, dv_url and name variables;
// both texts also through the URL coding helpers.
//
// Input fields: PATH_INFO, SCRIPT_NAME.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/front/request_path.h"
#include "cgi/values/request_decoder.h"
#include "cgi/values/variable_set.h"
#include "common/text_helpers.h"
#include "fuzz/fuzz_input.h"

namespace {

bool Terminated(const char* field) {
  return std::memchr(field, '\0', dv::kRequestNameField) != nullptr;
}

// The URL coding that the names and the script path go through: decoding what UrlEncode
// made gives the text back, for either class mask.
void CheckUrlCoding(const std::string& text) {
  for (int mask : {dv::kUrlEncodeName, dv::kUrlEncodePath}) {
    char* encoded = dv::UrlEncode(text.c_str(), mask);
    if (encoded == nullptr) continue;
    dv::DecodePercentEscapes(encoded);
    dv::fuzz::Check(std::strcmp(encoded, text.c_str()) == 0, "URL coding round trip");
    std::free(encoded);
  }
  // Decoding any text in place: never longer, never past its end.
  std::vector<char> copy(text.c_str(), text.c_str() + std::strlen(text.c_str()) + 1);
  dv::DecodePercentEscapes(copy.data());
  dv::PlusToSpace(copy.data());
  dv::TrimLine(copy.data());
  dv::TrimWhitespace(copy.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = dv::fuzz::SplitFields(data, size, 2);
  const std::string& path_info = fields[0];
  const std::string& script_name = fields[1];

  dv::RequestPath path;
  dv::RequestPathFault fault = dv::ParseRequestPath(path_info.c_str(), &path);
  dv::fuzz::Check(
      Terminated(path.database) && Terminated(path.application) && Terminated(path.object),
      "request path names are terminated within their fields");
  (void)dv::RequestPathFaultLine(fault);
  CheckUrlCoding(path_info);
  CheckUrlCoding(script_name);
  dv::RequestPath none;
  dv::fuzz::Check(dv::ParseRequestPath(nullptr, &none) == dv::RequestPathFault::kMalformed,
                  "a null path is malformed");

  // The names travel on as the request object hands them to the decoder.
  dv::fuzz::FixedRequest request;
  request.has_input = false;
  request.has_script = !script_name.empty();
  request.script = script_name;
  request.script_path = !path_info.empty() && (script_name.empty() || script_name == path_info);
  request.database = path.database;
  request.application = path.application;
  request.object = path.object;

  dv::ErrorRecord errors;
  dv::RequestLog log(nullptr, nullptr, 0, dv::kLogDebug);
  errors.SetLog(&log);
  {
    dv::VariableSet variables;
    dv::DecodeRequestVariables(request, dv::DecodeTarget{&variables, &errors, &log});
  }
  errors.SetLog(nullptr);
  return 0;
}
