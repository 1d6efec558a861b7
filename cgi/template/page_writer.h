// PageWriter: the text a template writes, collected and handed to the response in pieces
// that grow with the page, so that building a large page copies it a bounded number of times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dv {

class ResponseOutput;

// Wraps the response of a run while its template executes. Append collects; Flush hands
// what was collected to the response's body (as bytes) and is due once the collected text is
// as long as the body already is (and at least kPageWriterMinimumPiece), so the body grows
// by doubling pieces. What is not flushed when the writer dies is dropped: a template that
// fails leaves nothing of its page behind. The response is borrowed; headers and status go
// to it directly (response()). Text handed to the response directly by others must be
// preceded by a Flush to keep the page's order.
class PageWriter {
 public:
  explicit PageWriter(ResponseOutput& response) : response_(response) {}
  ~PageWriter();
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // Appends `length` bytes (a NUL-terminated text for AppendText). 1, or 0 when memory is
  // short (nothing is appended then).
  [[nodiscard]] int Append(const void* bytes, size_t length) {
    // The common case inline: the bytes fit what the buffer has left.
    if (length == 0 || length > capacity_ - length_ || bytes == nullptr) {
      return AppendGrowing(bytes, length);
    }
    std::memcpy(buffer_ + length_, bytes, length);
    length_ += length;
    return 1;
  }
  int AppendText(const char* text);
  // Appends `length` bytes of `text` with the characters that HTML gives a meaning (" ' &
  // < >) written as &quot; &#39; &amp; &lt; &gt;: one pass, the plain runs copied whole.
  int AppendHtmlEscaped(const char* text, size_t length);
  // Hands the collected bytes to the response: 1, or 0 when it could not take them.
  [[nodiscard]] int Flush();

  ResponseOutput& response() { return response_; }
  // Bytes collected and not yet flushed.
  size_t pending() const { return length_; }

 private:
  // Append when the bytes do not fit: flushes when due, grows the buffer, then appends.
  int AppendGrowing(const void* bytes, size_t length);

  ResponseOutput& response_;
  char* buffer_ = nullptr;
  size_t length_ = 0;
  size_t capacity_ = 0;
};

}  // namespace dv
