// CgiRequest: the request of a CGI program, bound to the process environment, standard
// input and standard output.
#pragma once

#include "cgi/front/web_request.h"

namespace dv {

// Adds no state to WebRequest. Execute is the whole request road: the input and paths,
// the output, the WWW object (or the standard error page), the logout and the response.
class CgiRequest : public WebRequest {
 public:
  CgiRequest(int argument_count, char** arguments);

  // The process environment; on Windows read through the wide API and kept as UTF-8 for
  // the life of the process.
  const char* GetEnv(const char* name) override;
  // Reads standard input in chunks of kBodyReadChunk bytes until `length` bytes are read
  // or the input ends.
  uint32_t ReadBody(char* buffer, uint32_t length) override;
  // A CgiResponseOutput on standard output; error 57 when it cannot be made.
  void CreateOutput() override;
  void Execute() override;

 private:
  // Runs the found WWW object (or answers the standard error page) into the output;
  // `*content_type` gets a copy of the content type the object set, or stays null.
  void RunObject(int object_missing, char** content_type);
};

}  // namespace dv
