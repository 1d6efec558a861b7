// IncludeOutput: the response of an included WWW object, collected in memory and handed to
// the including page instead of being sent.
#pragma once

#include "cgi/run/response_output.h"

namespace dv {

class PageWriter;

// A ResponseOutput whose Send does nothing: the body, the header text, the status and any
// body file that the included object writes stay here for the include statement, which
// passes them on to the including response.
class IncludeOutput : public ResponseOutput {
 public:
  explicit IncludeOutput(RequestLog* log = nullptr) : ResponseOutput(log) {}
  int Send(const char* content_type) override { return 1; }

  // Passes the collected response on to the page `target` writes: the body appended as
  // bytes (then the bytes of a body file, read from its position to its end), the header
  // text appended to its response, and a status other than 200 (with its reason) applied
  // there. 1, or 0 when memory ran short.
  [[nodiscard]] int PassOn(PageWriter& target);
};

}  // namespace dv
