// multipart/form-data bodies: a scanner over the body's bytes that reads each part's
// headers, finds the boundary line after its data and stores fields and files.
#include "cgi/values/multipart_form.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/values_limits.h"
#include "cgi/values/value_tails.h"
#include "cgi/values/variable_set.h"
#include "common/limits.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

// The reasons written to the log with error 41.
constexpr const char kNoStartBoundary[] = "there is no boundary at the start of multipart part\n";
constexpr const char kNoNewlineAfterBoundary[] = "there is no new-line character after boundary\n";
constexpr const char kNoDisposition[] =
    "there is no Content-disposition at the start of multipart part\n";
constexpr const char kNameNotQuoted[] =
    "there are no double quotes in value of name parameter of Content-disposition\n";
constexpr const char kEmptyName[] = "there is zero length name in Content-disposition\n";
constexpr const char kFilenameNotQuoted[] =
    "there are no double quotes in value of filename parameter of Content-disposition\n";
constexpr const char kUnknownParameter[] =
    "unknown parameter of Content-disposition (neither name nor filename)\n";
constexpr const char kNoNewlineAfterParameters[] =
    "there is no new-line character after parameters of Content-disposition\n";
constexpr const char kNoMixedBoundary[] = "there is no boundary in Content-type: multipart/mixed\n";
constexpr const char kNoNameOrFilename[] =
    "there was no name parameter or filename parameter in multipart part\n";
constexpr const char kBodyEnds[] = "the multipart body ends before the end of a part\n";
constexpr const char kNoDispositionParameters[] =
    "there are no parameters in Content-disposition\n";
constexpr const char kControlInHeader[] =
    "there is a control character in a header of multipart part\n";
constexpr const char kNestedTooDeep[] = "multipart/mixed parts are nested more than one level\n";

constexpr std::string_view kDisposition = "content-disposition";
constexpr std::string_view kContentType = "content-type";
constexpr std::string_view kMixed = "multipart/mixed";
constexpr std::string_view kNameParameter = "name=";
constexpr std::string_view kFilenameParameter = "filename=";
constexpr std::string_view kBoundaryParameter = "boundary=";

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

// Whether [p, end) holds a control character other than TAB (CR and NUL among them): a
// part header holding one is malformed, so none reaches a name, file name or content type.
bool HasControlCharacter(const char* p, const char* end) {
  for (; p < end; ++p) {
    auto byte = static_cast<unsigned char>(*p);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return true;
  }
  return false;
}

// Whether [p, end) begins with `word` without regard to ASCII case.
bool StartsWithNoCase(const char* p, const char* end, std::string_view word) {
  if (static_cast<size_t>(end - p) < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Lower(p[i]) != word[i]) return false;
  }
  return true;
}

bool EqualBytesNoCase(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Records error 41 with its reason; answers 0 for the caller's return.
uint32_t Malformed(const DecodeTarget& target, const char* reason) {
  if (target.errors != nullptr) target.errors->ReportInvalidInputFormat();
  if (target.log != nullptr) target.log->Error(reason);
  return 0;
}

// The length of the line end at p (LF or CR LF), 0 when p is not at one.
size_t LineEndAt(const char* p, const char* end) {
  if (p >= end) return 0;
  if (*p == '\n') return 1;
  if (*p == '\r' && p + 1 < end && p[1] == '\n') return 2;
  return 0;
}

// Whether the line at p is a boundary line: after its leading "-" characters it begins with
// the boundary (without regard to case).
bool IsBoundaryLine(const char* p, const char* end, std::string_view boundary) {
  while (p < end && *p == '-') ++p;
  return static_cast<size_t>(end - p) >= boundary.size() &&
         EqualBytesNoCase(p, boundary.data(), boundary.size());
}

// Finds the end of the data that begins at `data`: the line end before the next boundary
// line. *data_end gets the start of that line end, *next the start of the boundary line
// (the data then also takes the line end). False when no boundary line follows.
bool FindDataEnd(const char* data, const char* end, std::string_view boundary,
                 const char** data_end, const char** next) {
  // A boundary line right at the start: empty data without a line end.
  if (IsBoundaryLine(data, end, boundary)) {
    *data_end = data;
    *next = data;
    return true;
  }
  const char* p = data;
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (lf == nullptr) return false;
    if (IsBoundaryLine(lf + 1, end, boundary)) {
      *data_end = (lf > data && lf[-1] == '\r') ? lf - 1 : lf;
      *next = lf + 1;
      return true;
    }
    p = lf + 1;
  }
  return false;
}

// The base name of an uploaded file: the text after its last "/" or "\"; the first
// character never counts as a separator.
std::string_view BaseName(std::string_view file_name) {
  for (size_t i = file_name.size(); i > 1; --i) {
    char c = file_name[i - 1];
    if (c == '/' || c == '\\') return file_name.substr(i);
  }
  return file_name;
}

// Finds or adds a variable of the request (flagged as such).
Variable* RequestVariable(const DecodeTarget& target, std::string_view name, bool decode) {
  std::string copy(name);
  Variable* variable = target.variables->FindOrAdd(target.errors, copy.c_str(), 0, decode);
  if (variable != nullptr) variable->SetFromRequest(true);
  return variable;
}

// The parsed Content-disposition line of a part.
struct Disposition {
  const char* name = nullptr;
  size_t name_length = 0;
  bool has_file_name = false;
  std::string_view file_name;
};

// Reads the value of a quoted parameter at *p: the text up to the next double quote.
// 0 with the reason's error when the quote is missing or the body ends first.
bool QuotedValue(const DecodeTarget& target, const char** p, const char* end,
                 const char* not_quoted, std::string_view* value) {
  if (*p >= end || **p != '"') {
    Malformed(target, not_quoted);
    return false;
  }
  const char* open = *p + 1;
  const char* close =
      static_cast<const char*>(std::memchr(open, '"', static_cast<size_t>(end - open)));
  if (close == nullptr) {
    Malformed(target, kBodyEnds);
    return false;
  }
  if (HasControlCharacter(open, close)) {
    Malformed(target, kControlInHeader);
    return false;
  }
  *value = std::string_view(open, static_cast<size_t>(close - open));
  *p = close + 1;
  return true;
}

// Reads the Content-disposition line at *p and moves *p to the next line.
bool ReadDisposition(const DecodeTarget& target, const char** cursor, const char* end,
                     Disposition* disposition) {
  const char* p = *cursor;
  if (!StartsWithNoCase(p, end, kDisposition)) {
    Malformed(target, kNoDisposition);
    return false;
  }
  p += kDisposition.size();
  while (p < end && (IsBlankOrTab(*p) || *p == ':')) ++p;
  // The disposition type runs to the first ";" of the line.
  while (p < end && *p != ';' && *p != '\n' && *p != '\r') ++p;
  if (p >= end) {
    Malformed(target, kBodyEnds);
    return false;
  }
  if (*p != ';') {
    Malformed(target, kNoDispositionParameters);
    return false;
  }
  ++p;
  while (p < end && IsBlankOrTab(*p)) ++p;
  while (true) {
    std::string_view value;
    if (StartsWithNoCase(p, end, kNameParameter)) {
      p += kNameParameter.size();
      if (!QuotedValue(target, &p, end, kNameNotQuoted, &value)) return false;
      if (value.empty()) {
        Malformed(target, kEmptyName);
        return false;
      }
      disposition->name = value.data();
      disposition->name_length = value.size();
    } else if (StartsWithNoCase(p, end, kFilenameParameter)) {
      p += kFilenameParameter.size();
      if (!QuotedValue(target, &p, end, kFilenameNotQuoted, &value)) return false;
      disposition->has_file_name = true;
      disposition->file_name = value;
    } else {
      Malformed(target, p >= end ? kBodyEnds : kUnknownParameter);
      return false;
    }
    if (p < end && *p == ';') {
      ++p;
      while (p < end && IsBlankOrTab(*p)) ++p;
      continue;
    }
    size_t line_end = LineEndAt(p, end);
    if (line_end == 0) {
      Malformed(target, p >= end ? kBodyEnds : kNoNewlineAfterParameters);
      return false;
    }
    *cursor = p + line_end;
    return true;
  }
}

// Reads the header lines after the disposition up to the empty line; the first
// Content-type line gives the content type. *p moves past the empty line.
bool ReadHeaders(const DecodeTarget& target, const char** cursor, const char* end,
                 std::string_view* content_type, bool* has_content_type) {
  const char* p = *cursor;
  while (true) {
    size_t empty = LineEndAt(p, end);
    if (empty != 0) {
      *cursor = p + empty;
      return true;
    }
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (p >= end || lf == nullptr) {
      Malformed(target, kBodyEnds);
      return false;
    }
    const char* line_end = (lf > p && lf[-1] == '\r') ? lf - 1 : lf;
    if (HasControlCharacter(p, line_end)) {
      Malformed(target, kControlInHeader);
      return false;
    }
    if (!*has_content_type && StartsWithNoCase(p, end, kContentType)) {
      const char* value = p + kContentType.size();
      while (value < lf && (IsBlankOrTab(*value) || *value == ':')) ++value;
      const char* value_end = (lf > value && lf[-1] == '\r') ? lf - 1 : lf;
      *content_type = std::string_view(value, static_cast<size_t>(value_end - value));
      *has_content_type = true;
    }
    p = lf + 1;
  }
}

}  // namespace

char* ParseBoundary(const char* text) {
  if (text == nullptr) return nullptr;
  const char* end = text + std::strlen(text);
  for (const char* p = text; p < end; ++p) {
    if (!StartsWithNoCase(p, end, kBoundaryParameter)) continue;
    const char* value = p + kBoundaryParameter.size();
    const char* value_end = value;
    if (value < end && *value == '"') {
      ++value;
      value_end =
          static_cast<const char*>(std::memchr(value, '"', static_cast<size_t>(end - value)));
      if (value_end == nullptr) return nullptr;  // an unclosed quote is no boundary
    } else {
      while (value_end < end && *value_end != ';' && !IsBlankOrTab(*value_end) &&
             *value_end != '\r' && *value_end != '\n')
        ++value_end;
    }
    while (value < value_end && *value == '-') ++value;
    if (value == value_end) return nullptr;
    return DuplicateStringN(value, static_cast<size_t>(value_end - value));
  }
  return nullptr;
}

uint32_t DecodeMultipart(const DecodeTarget& target, const char* start, uint32_t remaining,
                         const char* boundary_text, const char* inherited_name,
                         uint32_t name_length, bool* end_flag, int depth) {
  *end_flag = false;
  if (start == nullptr || boundary_text == nullptr || remaining == 0) return 0;
  const char* end = start + remaining;
  std::string_view boundary(boundary_text);
  auto consumed = [start](const char* p) { return static_cast<uint32_t>(p - start); };

  // 1. The boundary line.
  const char* p = start;
  while (p < end && *p == '-') ++p;
  if (static_cast<size_t>(end - p) < boundary.size() ||
      std::memcmp(p, boundary.data(), boundary.size()) != 0)
    return Malformed(target, kNoStartBoundary);
  p += boundary.size();

  // 2. A line end begins a part; "-" is the closing boundary.
  if (p >= end) return Malformed(target, kBodyEnds);
  if (*p == '-') {
    while (p < end && *p == '-') ++p;
    if (p < end && *p == '\r') ++p;
    if (p < end && *p == '\n') ++p;
    *end_flag = true;
    return consumed(p);
  }
  if (*p == '\n') {
    ++p;
  } else if (*p == '\r') {
    ++p;
    if (p < end && *p == '\n') ++p;
  } else {
    return Malformed(target, kNoNewlineAfterBoundary);
  }
  if (p >= end) return Malformed(target, kBodyEnds);  // a boundary line, then nothing

  // 3, 4. The Content-disposition line and its parameters.
  Disposition disposition;
  disposition.name = inherited_name;
  disposition.name_length = inherited_name != nullptr ? name_length : 0;
  if (!ReadDisposition(target, &p, end, &disposition)) return 0;
  std::string_view name(disposition.name != nullptr ? disposition.name : "",
                        disposition.name_length);

  // 5. A plain field: no file name and no further headers.
  const char* data_end = nullptr;
  const char* next = nullptr;
  size_t empty_line = LineEndAt(p, end);
  if (!disposition.has_file_name && empty_line != 0) {
    p += empty_line;
    if (!FindDataEnd(p, end, boundary, &data_end, &next)) return Malformed(target, kBodyEnds);
    if (name.empty()) return Malformed(target, kNoNameOrFilename);
    Variable* variable = RequestVariable(target, name, true);
    if (variable == nullptr) return 0;
    if (!AppendPoint(target.tails, variable)
             .AppendStringBytes(target.errors, p, static_cast<uint32_t>(data_end - p)))
      return 0;
    return consumed(next);
  }

  // 6. A file part, or a multipart/mixed part holding several files.
  std::string_view content_type;
  bool has_content_type = false;
  if (!ReadHeaders(target, &p, end, &content_type, &has_content_type)) return 0;

  if (has_content_type &&
      StartsWithNoCase(content_type.data(), content_type.data() + content_type.size(), kMixed)) {
    if (depth >= kMultipartNestingMax) return Malformed(target, kNestedTooDeep);
    std::string type_text(content_type.substr(kMixed.size()));
    char* nested_boundary = ParseBoundary(type_text.c_str());
    if (nested_boundary == nullptr) return Malformed(target, kNoMixedBoundary);
    bool nested_end = false;
    while (!nested_end) {
      if (p >= end) {
        std::free(nested_boundary);
        return Malformed(target, kBodyEnds);
      }
      uint32_t taken = DecodeMultipart(target, p, static_cast<uint32_t>(end - p), nested_boundary,
                                       disposition.name, static_cast<uint32_t>(name.size()),
                                       &nested_end, depth + 1);
      if (taken == 0) {
        std::free(nested_boundary);
        return 0;
      }
      p += taken;
    }
    std::free(nested_boundary);
    return consumed(p);
  }

  if (!FindDataEnd(p, end, boundary, &data_end, &next)) return Malformed(target, kBodyEnds);
  if (name.empty() || !disposition.has_file_name) return Malformed(target, kNoNameOrFilename);
  // A file field left empty sends an empty file name: nothing is stored.
  if (disposition.file_name.empty()) return consumed(next);

  Variable* file = RequestVariable(target, name, false);
  if (file == nullptr) return 0;
  uint32_t size = static_cast<uint32_t>(data_end - p);
  if (!AppendPoint(target.tails, file).AppendBlob(target.errors, p, size, size)) return 0;
  std::string companion(name);
  companion.append(kFileNameSuffix);
  Variable* file_name = RequestVariable(target, companion, false);
  std::string_view base = BaseName(disposition.file_name);
  if (file_name == nullptr || !AppendPoint(target.tails, file_name).AppendStringBytes(
                                  target.errors, base.data(), static_cast<uint32_t>(base.size())))
    return 0;
  companion.assign(name).append(kContentTypeSuffix);
  Variable* type = RequestVariable(target, companion, false);
  if (type == nullptr ||
      !AppendPoint(target.tails, type).AppendStringBytes(target.errors, content_type.data(),
                                       static_cast<uint32_t>(content_type.size())))
    return 0;
  return consumed(next);
}

int DecodeMultipartBody(const DecodeTarget& target, const char* body, uint32_t length,
                        const char* boundary) {
  const char* p = body;
  uint32_t remaining = length;
  bool end = false;
  while (!end) {
    if (remaining == 0) {
      Malformed(target, kBodyEnds);
      return 0;
    }
    uint32_t taken = DecodeMultipart(target, p, remaining, boundary, nullptr, 0, &end, 0);
    if (taken == 0) return 0;
    p += taken;
    remaining -= taken;
  }
  return 1;
}

}  // namespace dv
