// The response of a request: body and header growth, the header rules, the standard
// error page, the status chosen from the error, and the CGI form of the response.
#include "cgi/run/response_output.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "cgi/diag/client_config.h"
#include "cgi/diag/diag_limits.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/file_access.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/typed_value.h"
#include "common/letters.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

// The client named on the standard error page (client kind 1).
constexpr char kPageClientName[] = "DVCGI(Windows)";
// The kernel's timestamp format of the error page.
constexpr int kPageTimestampFormat = 3;
constexpr size_t kTimestampTextMax = 64;

std::atomic<bool> g_output_started{false};

// The characters of an HTTP token besides letters and digits.
constexpr char kTokenPunctuation[] = "!#$%&'*+-.^_`|~";

bool IsToken(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  for (const char* p = name; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    bool letter_or_digit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit && std::strchr(kTokenPunctuation, c) == nullptr) return false;
  }
  return true;
}

// True when `text` holds a CR or LF (a C string holds no NUL).
bool HasLineBreak(const char* text) {
  return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}

bool IsStatusSpace(char c) {
  return c == ' ' || (c >= 9 && c <= 13);
}

// The replacements of the characters that HTML gives a meaning.
struct HtmlEntity {
  char character;
  const char* entity;
};
constexpr HtmlEntity kHtmlEntities[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"},
};

const char* EntityOf(char c) {
  for (const HtmlEntity& entry : kHtmlEntities) {
    if (entry.character == c) return entry.entity;
  }
  return nullptr;
}

// The status line's reason when the response has none.
const char* DefaultReason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    default:
      return "Custom Status";
  }
}

}  // namespace

ResponseOutput::ResponseOutput(RequestLog* log) : log_(log) {
  body_ = static_cast<char*>(std::malloc(kBodyInitialCapacity));
  if (body_ != nullptr) {
    body_[0] = '\0';
    body_capacity_ = kBodyInitialCapacity;
  }
}

ResponseOutput::~ResponseOutput() {
  std::free(body_);
  std::free(header_);
  std::free(reason_);
  CloseBodyFile();
}

void ResponseOutput::CloseBodyFile() {
  if (body_file_ != nullptr) std::fclose(body_file_);
  // A temporary body file that cannot be removed goes with the private temporary directory.
  if (body_file_delete_ && body_file_name_ != nullptr) (void)RemoveFile(body_file_name_);
  std::free(body_file_name_);
  body_file_ = nullptr;
  body_file_delete_ = 0;
  body_file_name_ = nullptr;
}

void ResponseOutput::Refuse(const char* line) {
  if (log_ != nullptr) log_->Error(line);
}

void ResponseOutput::RefuseNamed(const char* format, const char* name) {
  if (log_ != nullptr) log_->ErrorF(format, name);
}

void ResponseOutput::Reset() {
  CloseBodyFile();
  std::free(body_);
  body_ = static_cast<char*>(std::malloc(kBodyInitialCapacity));
  body_capacity_ = body_ != nullptr ? kBodyInitialCapacity : 0;
  if (body_ != nullptr) body_[0] = '\0';
  body_length_ = 0;
  error_page_ = 0;
  status_ = 200;
  (void)SetReason(nullptr);  // clearing the reason needs no memory
}

int ResponseOutput::AppendTextN(const char* text, size_t length) {
  if (text == nullptr || length == 0) return 1;
  uint64_t need = static_cast<uint64_t>(body_length_) + length + 1;
  if (need > kResponseTextMax) return 0;
  if (body_ == nullptr || need > body_capacity_) {
    uint64_t steps = (need - body_capacity_ + kBodyGrowthStep - 1) / kBodyGrowthStep;
    uint64_t capacity = body_capacity_ + steps * kBodyGrowthStep;
    if (capacity > kResponseTextMax) return 0;
    char* grown = static_cast<char*>(std::realloc(body_, static_cast<size_t>(capacity)));
    if (grown == nullptr) return 0;
    body_ = grown;
    body_capacity_ = static_cast<uint32_t>(capacity);
  }
  std::memcpy(body_ + body_length_, text, length);
  body_length_ += static_cast<uint32_t>(length);
  body_[body_length_] = '\0';
  return 1;
}

int ResponseOutput::AppendText(const char* text) {
  return text != nullptr ? AppendTextN(text, std::strlen(text)) : 1;
}

int ResponseOutput::AppendBytes(const void* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return 1;
  uint64_t need = static_cast<uint64_t>(body_length_) + length + 1;
  if (need > kResponseTextMax) return 0;
  if (body_ == nullptr || need > body_capacity_) {
    uint64_t capacity = static_cast<uint64_t>(body_capacity_) + length + 1;
    if (capacity > kResponseTextMax) return 0;
    char* grown = static_cast<char*>(std::realloc(body_, static_cast<size_t>(capacity)));
    if (grown == nullptr) return 0;
    body_ = grown;
    body_capacity_ = static_cast<uint32_t>(capacity);
  }
  std::memcpy(body_ + body_length_, bytes, length);
  body_length_ += length;
  body_[body_length_] = '\0';
  return 1;
}

int ResponseOutput::AppendValue(TypedValue& value) {
  bool blob = value.kind() == ValueKind::kBlob;
  if (!blob && !value.IsTextKind()) return 0;
  if (value.IsNull()) return 1;
  const char* data = value.Pin(-1);
  if (data == nullptr) return 0;
  int result = blob ? AppendBytes(data, value.length()) : AppendText(data);
  value.Unpin();
  return result;
}

bool ResponseOutput::ReserveHeader(uint64_t need) {
  if (header_ != nullptr && header_length_ + need <= header_capacity_) return true;
  // Grows by the need rounded up to the next multiple of the unit (a whole multiple still
  // adds one more unit).
  uint64_t growth = (need / kHeaderGrowthUnit + 1) * kHeaderGrowthUnit;
  uint64_t capacity = static_cast<uint64_t>(header_capacity_) + growth;
  if (capacity > kResponseTextMax) return false;
  char* grown = static_cast<char*>(std::realloc(header_, static_cast<size_t>(capacity)));
  if (grown == nullptr) return false;
  if (header_ == nullptr) grown[0] = '\0';
  header_ = grown;
  header_capacity_ = static_cast<uint32_t>(capacity);
  return true;
}

HeaderAnswer ResponseOutput::AddHeader(const char* name, const char* value) {
  if (name == nullptr || value == nullptr || name[0] == '\0' || value[0] == '\0') {
    return HeaderAnswer::kDone;
  }
  if (!IsToken(name)) {
    Refuse("ERROR: a header was refused: its name isn't a token\n");
    return HeaderAnswer::kRefused;
  }
  if (HasLineBreak(value)) {
    RefuseNamed("ERROR: the header %s was refused: its value contains CR, LF or NUL\n", name);
    return HeaderAnswer::kRefused;
  }
  size_t name_length = std::strlen(name);
  size_t value_length = std::strlen(value);
  if (!ReserveHeader(static_cast<uint64_t>(name_length) + value_length + 5)) {
    return HeaderAnswer::kNoMemory;
  }
  char* p = header_ + header_length_;
  std::memcpy(p, name, name_length);
  p += name_length;
  *p++ = ':';
  *p++ = ' ';
  std::memcpy(p, value, value_length);
  p += value_length;
  *p++ = '\r';
  *p++ = '\n';
  *p = '\0';
  header_length_ = static_cast<uint32_t>(p - header_);
  return HeaderAnswer::kDone;
}

HeaderAnswer ResponseOutput::AppendHeaderText(const char* text) {
  if (text == nullptr || text[0] == '\0') return HeaderAnswer::kDone;
  // Every CR must start a CR LF and every LF end one, and no line may be empty.
  bool line_start = header_length_ == 0 || header_[header_length_ - 1] == '\n';
  for (const char* p = text; *p != '\0'; ++p) {
    bool valid = true;
    if (*p == '\r') {
      valid = p[1] == '\n' && !line_start;
    } else if (*p == '\n') {
      valid = p != text && p[-1] == '\r';
    }
    if (!valid) {
      Refuse("ERROR: the header text was refused: it holds a bare CR or LF or an empty line\n");
      return HeaderAnswer::kRefused;
    }
    line_start = *p == '\n';
  }
  size_t length = std::strlen(text);
  if (!ReserveHeader(static_cast<uint64_t>(length) + 1)) return HeaderAnswer::kNoMemory;
  std::memcpy(header_ + header_length_, text, length + 1);
  header_length_ += static_cast<uint32_t>(length);
  return HeaderAnswer::kDone;
}

bool ResponseOutput::SetReason(const char* text) {
  char* copy = nullptr;
  if (text != nullptr) {
    copy = DuplicateString(text);
    if (copy == nullptr) return false;
  }
  std::free(reason_);
  reason_ = copy;
  return true;
}

HeaderAnswer ResponseOutput::ApplyHeader(const char* name, const char* value) {
  if (name == nullptr || value == nullptr) return HeaderAnswer::kDone;
  if (EqualNoCase(name, "location")) {
    if (HasLineBreak(value)) {
      RefuseNamed("ERROR: the header %s was refused: its value contains CR, LF or NUL\n", name);
      return HeaderAnswer::kRefused;
    }
    status_ = 302;
    (void)SetReason(nullptr);  // clearing the reason needs no memory
    return AddHeader(name, value);
  }
  if (EqualNoCase(name, "status")) {
    if (HasLineBreak(value)) {
      RefuseNamed("ERROR: the header %s was refused: its value contains CR, LF or NUL\n", name);
      return HeaderAnswer::kRefused;
    }
    // The number as the C library reads an integer: white space, a sign, digits.
    const char* p = value;
    while (IsStatusSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long status = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9' && status <= kHttpStatusMax) status = status * 10 + (*p++ - '0');
    if (p == digits || negative || status < kHttpStatusMin || status > kHttpStatusMax) {
      RefuseNamed("ERROR: the status \"%s\" was ignored: it isn't a number from 100 to 999\n",
                  value);
      return HeaderAnswer::kRefused;
    }
    while (IsStatusSpace(*p)) ++p;
    if (!SetReason(p)) return HeaderAnswer::kNoMemory;
    status_ = static_cast<int>(status);
    return HeaderAnswer::kDone;
  }
  return AddHeader(name, value);
}

int ResponseOutput::SetBodyFile(FILE* file, int delete_flag, char* name) {
  CloseBodyFile();
  body_file_ = file;
  body_file_delete_ = delete_flag;
  body_file_name_ = name;
  std::free(body_);
  body_ = nullptr;
  body_length_ = 0;
  body_capacity_ = 0;
  return 1;
}

int ResponseOutput::AppendEscaped(const char* text) {
  if (text == nullptr) return 1;
  int result = 1;
  const char* run = text;
  for (const char* p = text;; ++p) {
    const char* entity = *p != '\0' ? EntityOf(*p) : nullptr;
    if (*p == '\0' || entity != nullptr) {
      result = AppendTextN(run, static_cast<size_t>(p - run));
      if (result && entity != nullptr) result = AppendText(entity);
      if (!result || *p == '\0') break;
      run = p + 1;
    }
  }
  return result;
}

int ResponseOutput::WriteStandardErrorPage(const ErrorRecord& error, RequestLog* log) {
  if (log != nullptr) {
    log->Info("generating the error message HTML page based on the standard error template\n");
  }
  char time_text[kTimestampTextMax] = "";
  if (KernelAccess* kernel = error.kernel()) {
    DvTimestamp timestamp = error.timestamp();
    if (timestamp == 0 || timestamp == DV_NULL_DATE) timestamp = kernel->CurrentTimestamp();
    kernel->TimestampFormat(timestamp, kPageTimestampFormat, time_text, sizeof time_text);
    time_text[sizeof time_text - 1] = '\0';
  }
  char number[16];
  int result = AppendText("<HTML><HEAD><TITLE>") && AppendText(kPageClientName) &&
               AppendText(" runtime error</TITLE></HEAD>") && AppendText("\n<BODY><H1>") &&
               AppendText(kPageClientName) && AppendText(" runtime error</H1>\n") &&
               AppendText("<STRONG>") && AppendEscaped(time_text) && AppendText("</STRONG>\n<P>\n");
  if (result && error.database_name()[0] != '\0') {
    result = AppendText("database: <STRONG>") && AppendEscaped(error.database_name()) &&
             AppendText("</STRONG><BR>\napplication: <STRONG>") &&
             AppendEscaped(error.application_name()) &&
             AppendText("</STRONG><BR>\nWWW object: <STRONG>") &&
             AppendEscaped(error.www_object_name()) && AppendText("</STRONG>\n<P>\n");
  }
  if (result) {
    std::snprintf(number, sizeof number, "%d", error.code());
    result = AppendText("A ") && AppendText(kPageClientName) && AppendText("  error no. ") &&
             AppendText(number) && AppendText(" encoutered");
  }
  if (result &&
      (error.context() == kErrorContextConnector || error.context() == kErrorContextTemplate)) {
    std::snprintf(number, sizeof number, "%d", error.line());
    result = AppendText(error.context() == kErrorContextConnector
                            ? " in the DVC connector at the line "
                            : " in the HTD template at the line ") &&
             AppendText(number);
  }
  if (result) {
    result = AppendText(".\n It's the error <STRONG>") && AppendEscaped(error.message()) &&
             AppendText("</STRONG>.\n");
  }
  if (result && error.code() == 20) {
    std::snprintf(number, sizeof number, "%d", error.server_error_number());
    result = AppendText("<P>Dorvane SQL Server error no. ") && AppendText(number) &&
             AppendText(", <STRONG>") && AppendEscaped(error.server_error_text()) &&
             AppendText("</STRONG>.\n");
  }
  if (result) result = AppendText("</BODY></HTML>");
  error_page_ = 1;
  return result;
}

int ResponseOutput::SendWithErrorStatus(const char* content_type, const ErrorRecord& error,
                                        const ClientConfig& config, RequestLog* log) {
  if (error.code() != 0) {
    const ErrorHttpCodeRuleArray& rules = config.rules();
    for (int i = 0; i < rules.Count(); ++i) {
      const ErrorHttpCodeRule* rule = rules.At(i);
      if (rule == nullptr || !rule->Matches(error.code())) continue;
      status_ = rule->http_code();
      if (log != nullptr) {
        log->InfoF(
            "sending HTTP status code %u according to the contents of config file "
            "dvcgi\n",
            static_cast<unsigned>(status_));
      }
      // Without memory for the rule's reason the status keeps the reason it had.
      (void)SetReason(HasLineBreak(rule->reason()) ? nullptr : rule->reason());
      break;
    }
  }
  return Send(content_type);
}

int ResponseOutput::WriteCgi(FILE* out, const char* content_type) {
  const char* reason = reason_ != nullptr ? reason_ : DefaultReason(status_);
  if (HasLineBreak(reason)) reason = DefaultReason(status_);
  if (HasLineBreak(content_type)) {
    Refuse("ERROR: the content type was refused: it contains CR, LF or NUL\n");
    content_type = nullptr;
  }
  if (error_page_ || content_type == nullptr) content_type = "text/html";

  bool ok = std::fprintf(out, "Status: %u %s\r\n", static_cast<unsigned>(status_), reason) >= 0;
  ok = ok && std::fprintf(out, "Content-type: %s\r\n", content_type) >= 0;
  if (ok && header_length_ > 0) {
    ok = std::fwrite(header_, 1, header_length_, out) == header_length_;
    // A raw header text without its final line end would swallow the blank line.
    if (ok && header_[header_length_ - 1] != '\n') ok = std::fputs("\r\n", out) >= 0;
  }
  ok = ok && std::fputs("\r\n", out) >= 0;
  if (ok && body_file_ != nullptr) {
    char block[kBodyFileBlock];
    size_t read;
    while (ok && (read = std::fread(block, 1, sizeof block, body_file_)) > 0) {
      ok = std::fwrite(block, 1, read, out) == read;
    }
  } else if (ok && body_ != nullptr && body_length_ > 0) {
    ok = std::fwrite(body_, 1, body_length_, out) == body_length_;
  }
  ok = std::fflush(out) == 0 && ok;
  return ok ? 1 : 0;
}

CgiResponseOutput::CgiResponseOutput(RequestLog* log, FILE* out) : ResponseOutput(log), out_(out) {}

int CgiResponseOutput::Send(const char* content_type) {
  g_output_started.store(true);
  return WriteCgi(out_, content_type);
}

bool CgiResponseOutput::OutputStarted() {
  return g_output_started.load();
}

}  // namespace dv
