// RequestEnvironment: what the request decoder reads of a request (CGI environment values,
// the input, the content type, the names from the request path), and where it writes.
#pragma once

#include <cstdint>

namespace dv {

class ErrorRecord;
class RequestLog;
class ValueTails;
class VariableSet;

// The request as the decoder sees it. The request object implements it (for CGI: the
// environment and standard input); tests give fixed values. Texts stay valid while the
// decoder runs.
class RequestEnvironment {
 public:
  virtual ~RequestEnvironment() = default;

  // The value of an environment variable, or an empty text (never null) when it is unset.
  virtual const char* GetEnv(const char* name) = 0;
  // The input text (the query string for GET, the body for POST), NUL-terminated, or null
  // when the request has none. InputLength is the number of bytes of it that were read.
  virtual const char* Input() = 0;
  virtual uint32_t InputLength() = 0;
  // CONTENT_TYPE of a POST, or null.
  virtual const char* ContentType() = 0;
  // SCRIPT_NAME, or null when it is missing.
  virtual const char* ScriptName() = 0;
  // Set when the request path is the script path itself (PATH_INFO without a distinct
  // SCRIPT_NAME): the URL of the request then begins with the database.
  virtual bool ScriptPathFlag() = 0;
  // The database, application and WWW object names from the request path (never null).
  virtual const char* DatabaseName() = 0;
  virtual const char* ApplicationName() = 0;
  virtual const char* WwwObjectName() = 0;
};

// Where the decoders put their results: the set of variables, the error record and the log
// of the request (both may be null in tests; then nothing is reported or logged), and the
// tails through which the form's values are appended (null: through each head).
struct DecodeTarget {
  VariableSet* variables = nullptr;
  ErrorRecord* errors = nullptr;
  RequestLog* log = nullptr;
  ValueTails* tails = nullptr;
};

}  // namespace dv
