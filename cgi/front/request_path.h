// The request path of dvcgi: PATH_INFO split into the database server, the application and
// the WWW object that the request names.
#pragma once

#include "cgi/front/front_limits.h"

namespace dv {

// The names of a request path, each at most 31 bytes and NUL-terminated.
struct RequestPath {
  char database[kRequestNameField] = {};
  char application[kRequestNameField] = {};
  char object[kRequestNameField] = {};
  // Set once the database and application parts were read, even when the object part
  // then fails.
  bool directories_read = false;
};

// Why a request path was refused; every reason is error 66 for the request.
enum class RequestPathFault {
  kNone = 0,
  kMalformed,        // no "/" at the start, a part without its "/", an open backquote
  kDatabaseTooLong,  // a name of more than 31 bytes
  kApplicationTooLong,
  kObjectTooLong,
  kNoExtension,  // the object part has no "." before its end
};

// Parses `path_info` of the form "/" database "/" application "/" object "." extension.
// The database and application parts are either a name in backquotes, followed by "/", or
// the characters up to the next "/"; either may be empty. The object part is a name in
// backquotes directly followed by "." and the extension, or otherwise the characters up to
// the next "/" or the end, whose extension begins after its last "." (for a backquoted part
// the search stops at the opening backquote). Whatever follows the object part's "/" is
// ignored, and the extension is not examined. A null path is malformed.
//
// On success `*path` holds the three names; on failure the names found so far (the others
// empty) and the reason is answered.
RequestPathFault ParseRequestPath(const char* path_info, RequestPath* path);

// The log line that explains `fault` ("  database name in the URL is too long\n" and the
// like), or null for a fault that has none of its own.
const char* RequestPathFaultLine(RequestPathFault fault);

}  // namespace dv
