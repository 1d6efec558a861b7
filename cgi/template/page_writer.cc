// PageWriter: collecting a template's text and handing it to the response in growing pieces.
#include "cgi/template/page_writer.h"

#include <cstdlib>
#include <cstring>

#include "cgi/expression/template_limits.h"
#include "cgi/run/response_output.h"

namespace dv {

PageWriter::~PageWriter() {
  std::free(buffer_);
}

int PageWriter::AppendGrowing(const void* bytes, size_t length) {
  if (bytes == nullptr || length == 0) return 1;
  if (length > capacity_ - length_) {
    size_t due = response_.body_length() > kPageWriterMinimumPiece ? response_.body_length()
                                                                   : kPageWriterMinimumPiece;
    if (length_ >= due && !Flush()) return 0;
    if (length > capacity_ - length_) {
      size_t capacity = capacity_ * 2;
      if (capacity < kPageWriterMinimumPiece) capacity = kPageWriterMinimumPiece;
      if (capacity < length_ + length) capacity = length_ + length;
      if (capacity > kPageWriterMaximumPiece && length_ + length <= kPageWriterMaximumPiece) {
        capacity = kPageWriterMaximumPiece;
      }
      char* grown = static_cast<char*>(std::realloc(buffer_, capacity));
      if (grown == nullptr) return 0;
      buffer_ = grown;
      capacity_ = capacity;
    }
  }
  std::memcpy(buffer_ + length_, bytes, length);
  length_ += length;
  return 1;
}

int PageWriter::AppendText(const char* text) {
  return text != nullptr ? Append(text, std::strlen(text)) : 1;
}

int PageWriter::AppendHtmlEscaped(const char* text, size_t length) {
  size_t run = 0;  // the start of the plain run before `i`
  for (size_t i = 0; i < length; ++i) {
    const char* entity;
    size_t entity_length;
    switch (text[i]) {
      case '"':
        entity = "&quot;", entity_length = 6;
        break;
      // A value printed into an attribute in single quotes must not close it.
      case '\'':
        entity = "&#39;", entity_length = 5;
        break;
      case '&':
        entity = "&amp;", entity_length = 5;
        break;
      case '<':
        entity = "&lt;", entity_length = 4;
        break;
      case '>':
        entity = "&gt;", entity_length = 4;
        break;
      default:
        continue;
    }
    if (!Append(text + run, i - run) || !Append(entity, entity_length)) return 0;
    run = i + 1;
  }
  return Append(text + run, length - run);
}

int PageWriter::Flush() {
  if (length_ == 0) return 1;
  if (length_ > UINT32_MAX) return 0;
  if (!response_.AppendBytes(buffer_, static_cast<uint32_t>(length_))) return 0;
  length_ = 0;
  return 1;
}

}  // namespace dv
