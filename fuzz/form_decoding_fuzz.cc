// Fuzz target form_decoding: a POST body decoded under its CONTENT_TYPE (URL-encoded or
// multipart/form-data with nested multipart/mixed parts), and the HTTP_COOKIE header.
//
// Input fields: CONTENT_TYPE, HTTP_COOKIE, the body. An empty CONTENT_TYPE makes a GET
// whose query string is the body.
#include <cstdlib>
#include <vector>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/cookie_decoder.h"
#include "cgi/values/multipart_form.h"
#include "cgi/values/request_decoder.h"
#include "cgi/values/variable_set.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = dv::fuzz::SplitFields(data, size, 3);
  dv::fuzz::FixedRequest request;
  request.has_content_type = !fields[0].empty();
  request.content_type = fields[0];
  request.env["CONTENT_TYPE"] = fields[0];
  request.env["HTTP_COOKIE"] = fields[1];
  request.env["QUERY_STRING"] = request.has_content_type ? "" : fields[2];
  request.input = fields[2];
  request.has_script = true;
  request.script = "/cgi-bin/dvcgi";
  request.database = "srv";
  request.application = "app";
  request.object = "page";

  dv::ErrorRecord errors;
  dv::RequestLog log(nullptr, nullptr, 0, dv::kLogDebug);
  errors.SetLog(&log);
  {
    dv::VariableSet variables;
    dv::DecodeTarget target{&variables, &errors, &log};
    dv::DecodeRequestVariables(request, target);
    variables.Dump(&log);

    // The pieces again on their own, without the decoder's order around them.
    char* boundary = dv::ParseBoundary(fields[0].c_str());
    if (boundary != nullptr) {
      dv::fuzz::Check(boundary[0] != '\0', "a boundary is never empty");
      // The body in a buffer of its exact size, with no NUL after it: a read past its
      // end is a report.
      std::vector<char> body(fields[2].begin(), fields[2].end());
      dv::VariableSet parts;
      dv::DecodeMultipartBody(dv::DecodeTarget{&parts, nullptr, nullptr}, body.data(),
                              static_cast<uint32_t>(body.size()), boundary);
      std::free(boundary);
    }
    dv::VariableSet cookies;
    dv::DecodeCookies(dv::DecodeTarget{&cookies, nullptr, nullptr}, fields[1].c_str());
  }
  errors.SetLog(nullptr);
  return 0;
}
