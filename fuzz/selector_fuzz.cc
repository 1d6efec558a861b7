// Fuzz target selector: the DVS selector reader. Arbitrary text through ReadLine and
// ReadIniValue, and the selector step over the variables of a query string.
//
// Input fields: the selector text, the query string, a section, a key.
#include <cstring>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/front/front_limits.h"
#include "cgi/run/selector_resolution.h"
#include "cgi/values/request_decoder.h"
#include "cgi/values/variable_set.h"
#include "common/text_helpers.h"
#include "fuzz/fuzz_input.h"

namespace {

// Line and value sizes around the selector's own, so that the cuts are exercised.
constexpr int kMaximums[] = {0, 1, 2, 3, 7, 31, 255};

void ReadLines(const std::string& text, int maximum) {
  std::vector<char> buffer(static_cast<size_t>(maximum) + 1 + 1, '\x7f');
  const char* cursor = text.c_str();
  const char* end = cursor + std::strlen(cursor);
  while (dv::ReadLine(buffer.data(), maximum, &cursor) == 1) {
    dv::fuzz::Check(cursor <= end, "ReadLine stays within the text");
    dv::fuzz::Check(std::strlen(buffer.data()) <= static_cast<size_t>(maximum),
                    "ReadLine fills at most maximum bytes");
  }
  dv::fuzz::Check(buffer.back() == '\x7f', "ReadLine writes at most maximum + 1 bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = dv::fuzz::SplitFields(data, size, 4);
  const std::string& text = fields[0];

  for (int maximum : kMaximums) {
    ReadLines(text, maximum);
    std::vector<char> out(static_cast<size_t>(maximum) + 1 + 1, '\x7f');
    int length = dv::ReadIniValue(fields[2].c_str(), fields[3].c_str(), "default", out.data(),
                                  maximum, text.c_str());
    dv::fuzz::Check(length >= 0 && std::strlen(out.data()) <= static_cast<size_t>(maximum),
                    "ReadIniValue fills at most maximum bytes");
    dv::fuzz::Check(out.back() == '\x7f', "ReadIniValue writes at most maximum + 1 bytes");
  }

  dv::fuzz::FixedRequest request;
  request.input = fields[1];
  request.env["QUERY_STRING"] = fields[1];
  request.database = "srv";
  request.application = "app";
  request.object = "selector";

  dv::ErrorRecord errors;
  dv::RequestLog log(nullptr, nullptr, 0, dv::kLogDebug);
  errors.SetLog(&log);
  {
    dv::VariableSet variables;
    dv::DecodeRequestVariables(request, dv::DecodeTarget{&variables, &errors, &log});
    char next[dv::kRequestNameField + 1];
    next[dv::kRequestNameField] = '\x7f';
    if (dv::SelectNextObject("selector", text.c_str(), variables, &errors, &log, next) == 1) {
      dv::fuzz::Check(std::strlen(next) <= dv::kRequestNameMax, "the next object fits a name");
    }
    dv::fuzz::Check(next[dv::kRequestNameField] == '\x7f', "the next object stays in its field");
    dv::SelectNextObject("selector", text.c_str(), variables, nullptr, nullptr, next);
  }
  errors.SetLog(nullptr);
  return 0;
}
