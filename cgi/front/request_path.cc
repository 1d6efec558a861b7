// The request path of dvcgi: the parser of the three parts of PATH_INFO and the log lines
// that explain a refused path.
#include "cgi/front/request_path.h"

#include <cstring>

namespace dv {
namespace {

// The lines that explain the faults that have one of their own.
struct FaultLine {
  RequestPathFault fault;
  const char* line;
};
constexpr FaultLine kFaultLines[] = {
    {RequestPathFault::kDatabaseTooLong, "  database name in the URL is too long\n"},
    {RequestPathFault::kApplicationTooLong, "  application name in the URL is too long\n"},
    {RequestPathFault::kObjectTooLong, "  WWW object name in the URL is too long\n"},
    {RequestPathFault::kNoExtension, "  the WWW object has'n the extension in the URL\n"},
};

// Copies `length` bytes at `start` into a name field; false when they do not fit.
bool CopyName(const char* start, size_t length, char* field) {
  if (length > kRequestNameMax) return false;
  std::memcpy(field, start, length);
  field[length] = '\0';
  return true;
}

// Reads a database or application part at *cursor (just after its leading "/") and moves
// the cursor past the "/" that ends it.
RequestPathFault ReadDirectoryPart(const char** cursor, char* field, RequestPathFault too_long) {
  const char* start = *cursor;
  const char* end;
  const char* next;
  if (*start == '`') {
    ++start;
    end = std::strchr(start, '`');
    if (end == nullptr || end[1] != '/') return RequestPathFault::kMalformed;
    next = end + 2;
  } else {
    end = std::strchr(start, '/');
    if (end == nullptr) return RequestPathFault::kMalformed;
    next = end + 1;
  }
  if (!CopyName(start, static_cast<size_t>(end - start), field)) return too_long;
  *cursor = next;
  return RequestPathFault::kNone;
}

// Reads the object part at `part` (just after the application's "/").
RequestPathFault ReadObjectPart(const char* part, char* field) {
  const char* start = part;
  if (*part == '`') {
    start = part + 1;
    const char* close = std::strchr(start, '`');
    if (close == nullptr) return RequestPathFault::kMalformed;
    if (close[1] == '.') {
      return CopyName(start, static_cast<size_t>(close - start), field)
                 ? RequestPathFault::kNone
                 : RequestPathFault::kObjectTooLong;
    }
    // The part then runs on to the next "/" after the backquotes, as an unquoted one.
    part = close + 1;
  }
  const char* end = std::strchr(part, '/');
  if (end == nullptr) end = part + std::strlen(part);
  // The extension begins after the last "." of the part.
  const char* dot = end;
  while (dot > start && dot[-1] != '.') --dot;
  if (dot == start) return RequestPathFault::kNoExtension;
  return CopyName(start, static_cast<size_t>(dot - 1 - start), field)
             ? RequestPathFault::kNone
             : RequestPathFault::kObjectTooLong;
}

}  // namespace

RequestPathFault ParseRequestPath(const char* path_info, RequestPath* path) {
  *path = RequestPath();
  if (path_info == nullptr || path_info[0] != '/') return RequestPathFault::kMalformed;
  const char* cursor = path_info + 1;
  RequestPathFault fault =
      ReadDirectoryPart(&cursor, path->database, RequestPathFault::kDatabaseTooLong);
  if (fault != RequestPathFault::kNone) return fault;
  fault = ReadDirectoryPart(&cursor, path->application, RequestPathFault::kApplicationTooLong);
  if (fault != RequestPathFault::kNone) return fault;
  path->directories_read = true;
  return ReadObjectPart(cursor, path->object);
}

const char* RequestPathFaultLine(RequestPathFault fault) {
  for (const FaultLine& entry : kFaultLines) {
    if (entry.fault == fault) return entry.line;
  }
  return nullptr;
}

}  // namespace dv
