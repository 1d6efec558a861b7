// multipart/form-data bodies: the parts of a form with its fields and uploaded files, and
// multipart/mixed parts that carry several files of one field.
#pragma once

#include <cstdint>

#include "cgi/values/request_environment.h"

namespace dv {

// The boundary of a Content-type text: what follows the first "boundary=" (found without
// regard to case), either a quoted value or the characters up to ";", a blank, a tab or the
// end of the line, with its leading "-" characters removed. A new text from the C heap that
// the caller frees, or null when there is no (or an empty) boundary.
char* ParseBoundary(const char* text);

// Decodes one part that begins at `start` (`remaining` bytes up to the end of the body) and
// delimits its data with `boundary`. A field's data is appended as a String to the variable
// of its name; a file's data as a Blob, with its base name appended to name + "_filename"
// and its content type to name + "_content_type". A part of type multipart/mixed holds
// several parts stored under its name (`inherited_name` is that name for the nested parts);
// parts nest one level deep (`depth` 0 for the parts of the body). Every variable made is
// flagged as from the request.
//
// Answers the number of bytes the part took, with *end set when the part was the closing
// boundary. 0 when start or boundary is missing or nothing remains, and after a malformed
// part (error 41 with the reason in the log) or short memory (error 57). Never reads beyond
// `remaining` bytes; the body may hold any bytes, NULs included.
uint32_t DecodeMultipart(const DecodeTarget& target, const char* start, uint32_t remaining,
                         const char* boundary, const char* inherited_name, uint32_t name_length,
                         bool* end, int depth);

// Decodes a whole body part after part until its closing boundary: 1, or 0 after an error
// (the variables decoded before it stay). A body that ends before its closing boundary is
// error 41.
[[nodiscard]] int DecodeMultipartBody(const DecodeTarget& target, const char* body, uint32_t length,
                                      const char* boundary);

}  // namespace dv
