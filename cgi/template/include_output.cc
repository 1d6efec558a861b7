// IncludeOutput: passing what an included object wrote on to the including response.
#include "cgi/template/include_output.h"

#include <cstdio>
#include <string>

#include "cgi/diag/diag_limits.h"
#include "cgi/template/page_writer.h"

namespace dv {

int IncludeOutput::PassOn(PageWriter& target) {
  if (body() != nullptr && body_length() > 0 && !target.Append(body(), body_length())) {
    return 0;
  }
  if (FILE* file = body_file()) {
    // The file the included object answers with becomes part of the including page.
    char block[kBodyFileBlock];
    size_t read;
    while ((read = std::fread(block, 1, sizeof block, file)) > 0) {
      if (!target.Append(block, read)) return 0;
    }
  }
  ResponseOutput& response = target.response();
  // A refused header is logged and left out; only short memory ends the include.
  if (header_length() > 0 &&
      response.AppendHeaderText(header_text()) == HeaderAnswer::kNoMemory) {
    return 0;
  }
  if (status() != 200) {
    std::string value = std::to_string(status());
    if (reason() != nullptr) value += std::string(" ") + reason();
    if (response.ApplyHeader("Status", value.c_str()) == HeaderAnswer::kNoMemory) return 0;
  }
  return 1;
}

}  // namespace dv
