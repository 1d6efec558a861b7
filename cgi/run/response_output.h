// The response of a request, built in memory while the WWW object runs (status, reason,
// header lines, body or body file), and its CGI form written to standard output.
#pragma once

#include <cstdint>
#include <cstdio>

namespace dv {

class ClientConfig;
class ErrorRecord;
class RequestLog;
class TypedValue;

// What an operation on the headers did.
enum class HeaderAnswer : int {
  kRefused = -1,  // a header rule refused it (logged); the headers are unchanged
  kNoMemory = 0,  // memory is short; the headers are unchanged
  kDone = 1,
};

// The response being built. The body grows in a memory buffer (kept NUL-terminated after
// its last byte, and it may hold NUL bytes) unless a file is sent whole. The response owns
// its buffers, its reason text and its body file with the file's name.
//
// Header rules, kept by every operation that adds to the headers: a header name is an HTTP
// token; CR, LF and NUL are refused in every header value, Location, status reason and
// content type; the header text never gets an empty line (which would end the headers) or
// a CR or LF that is not part of a line end CR LF. A refused header is written to the log
// as an error line and the operation answers HeaderAnswer::kRefused; a Status outside 100
// to 999 is refused the same way and the status stays as it was.
//
// Virtual operations, in this order: destructor, Send, AddHeader, AppendHeaderText.
class ResponseOutput {
 public:
  // `log` is borrowed (may be null); refused headers are logged there.
  explicit ResponseOutput(RequestLog* log = nullptr);
  virtual ~ResponseOutput();
  ResponseOutput(const ResponseOutput&) = delete;
  ResponseOutput& operator=(const ResponseOutput&) = delete;

  // Writes the whole response (status line, content type, header text, blank line,
  // body); "text/html" when `content_type` is null or the standard error page is the body.
  // 1, or 0 when the output could not be written.
  [[nodiscard]] virtual int Send(const char* content_type) = 0;

  // Appends the line "name: value" CR LF to the header text. An empty (or null) name or
  // value adds nothing and answers kDone.
  [[nodiscard]] virtual HeaderAnswer AddHeader(const char* name, const char* value);

  // Appends `text` unchanged to the header text: raw header lines, or the header text an
  // included object collected. Refused when it holds a CR or LF outside a CR LF pair or
  // would make an empty line.
  [[nodiscard]] virtual HeaderAnswer AppendHeaderText(const char* text);

  void SetLog(RequestLog* log) { log_ = log; }

  // Drops the body and any error page so that an error template can write a fresh one: a
  // new 8192-byte body buffer, status 200, no reason; a body file is closed (and deleted
  // when it was flagged). The header text stays.
  void Reset();

  // Appends a NUL-terminated text to the body (null or empty: nothing); the buffer grows
  // in steps of 20480 bytes. 1, or 0 when memory is short (the body is unchanged).
  [[nodiscard]] int AppendText(const char* text);
  // Appends `length` bytes (null or 0: nothing); the buffer grows by exactly what is
  // needed. 1, or 0 as for AppendText.
  [[nodiscard]] int AppendBytes(const void* bytes, uint32_t length);

  // Appends a value: a Blob as bytes, a String, CSString, CSIString or Text as text (a value
  // kept in a temporary file is loaded first). A NONE value appends nothing (1); any other
  // kind appends nothing and answers 0, as does short memory.
  [[nodiscard]] int AppendValue(TypedValue& value);

  // A header from a connector statement. The name compares without regard to case:
  // "Location" sets the status 302 and adds the header line as written; "Status" sets the
  // status from the leading number of the value and the reason from the text after it,
  // and adds no line; any other name is AddHeader. A null name or value is ignored (kDone).
  [[nodiscard]] HeaderAnswer ApplyHeader(const char* name, const char* value);

  // The body will be sent from `file` (an open stream, now owned); `name` (from malloc,
  // now owned) is the file's path, deleted after use when `delete_flag` is set. An earlier
  // body file is closed and, when it was flagged, deleted. The body buffer is dropped.
  [[nodiscard]] int SetBodyFile(FILE* file, int delete_flag, char* name);

  // Appends the standard error page of `error` to the body and marks the body as the error
  // page. Every text it shows is HTML-escaped; the time shown is the error's, or now when
  // none was recorded (the kernel access of `error` formats it). The result of the last
  // append.
  [[nodiscard]] int WriteStandardErrorPage(const ErrorRecord& error, RequestLog* log);

  // Chooses the status from the first [ErrorHTTPCodes] rule of `config` that covers the
  // error of `error` (when one is recorded), then Send.
  [[nodiscard]] int SendWithErrorStatus(const char* content_type, const ErrorRecord& error,
                                        const ClientConfig& config, RequestLog* log);

  const char* body() const { return body_; }
  uint32_t body_length() const { return body_length_; }
  uint32_t body_capacity() const { return body_capacity_; }
  const char* header_text() const { return header_ != nullptr ? header_ : ""; }
  uint32_t header_length() const { return header_length_; }
  uint32_t header_capacity() const { return header_capacity_; }
  bool error_page() const { return error_page_ != 0; }
  int status() const { return status_; }
  // The reason text, or null for the status's usual one.
  const char* reason() const { return reason_; }
  FILE* body_file() const { return body_file_; }

 protected:
  // Writes the response in the CGI format to `out`: 1, or 0 when a write failed.
  [[nodiscard]] int WriteCgi(FILE* out, const char* content_type);

 private:
  [[nodiscard]] int AppendTextN(const char* text, size_t length);
  [[nodiscard]] int AppendEscaped(const char* text);
  // Makes room in the header text for `need` more bytes; false when memory is short.
  [[nodiscard]] bool ReserveHeader(uint64_t need);
  // Replaces the reason by a copy of `text` (null: none); false when memory is short.
  [[nodiscard]] bool SetReason(const char* text);
  void CloseBodyFile();
  // Logs why a header was refused: a fixed line, or a line naming the header.
  void Refuse(const char* line);
  void RefuseNamed(const char* format, const char* name);

  char* body_ = nullptr;
  uint32_t body_length_ = 0;
  uint32_t body_capacity_ = 0;
  char* header_ = nullptr;
  uint32_t header_length_ = 0;
  uint32_t header_capacity_ = 0;
  int error_page_ = 0;
  int status_ = 200;
  char* reason_ = nullptr;
  FILE* body_file_ = nullptr;
  int body_file_delete_ = 0;
  char* body_file_name_ = nullptr;
  RequestLog* log_ = nullptr;
};

// The response of a CGI request, written to standard output (or to the stream given, for
// tests).
class CgiResponseOutput : public ResponseOutput {
 public:
  explicit CgiResponseOutput(RequestLog* log = nullptr, FILE* out = stdout);

  int Send(const char* content_type) override;

  // True once a CGI response of this process began to write: the time-out and exception
  // pages then add no CGI headers of their own.
  static bool OutputStarted();

 private:
  FILE* out_;
};

}  // namespace dv
