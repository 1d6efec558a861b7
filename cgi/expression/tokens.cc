// The tokens of the HTD template lexer: the growth of HTML text, the normalisation of names
// and the dump of each token into the request log.
#include "cgi/expression/tokens.h"

#include <cstdlib>
#include <cstring>

#include "cgi/diag/request_log.h"
#include "cgi/expression/template_limits.h"
#include "common/test_alloc.h"
#include "dvkernel.h"

namespace dv {

void SimpleToken::Dump(RequestLog* log) const {
  if (log == nullptr) return;
  log->InfoF("\nline: %u type: %s\n", static_cast<unsigned>(line()), TokenTypeName(type_));
}

HtmlTextToken::~HtmlTextToken() {
  std::free(text_);
}

int HtmlTextToken::Append(char c) {
  if (c == '\n' && EndsWithCr()) {
    text_[length_ - 1] = '\n';
    return 1;
  }
  if (length_ + 1 >= capacity_) {
    uint32_t capacity =
        text_ == nullptr ? kHtmlTokenInitialCapacity : capacity_ + kHtmlTokenGrowthStep;
    char* grown = static_cast<char*>(HeapAlloc(capacity));
    if (grown == nullptr) return 0;
    if (text_ != nullptr) std::memcpy(grown, text_, length_);
    std::free(text_);
    text_ = grown;
    capacity_ = capacity;
  }
  text_[length_++] = c;
  text_[length_] = '\0';
  return 1;
}

int HtmlTextToken::AppendRun(const char* text, uint32_t length) {
  if (length == 0) return 1;
  if (length_ + length >= capacity_) {
    uint32_t capacity = text_ == nullptr ? kHtmlTokenInitialCapacity : capacity_;
    while (length_ + length >= capacity) capacity += kHtmlTokenGrowthStep;
    char* grown = static_cast<char*>(HeapAlloc(capacity));
    if (grown == nullptr) return 0;
    if (text_ != nullptr) std::memcpy(grown, text_, length_);
    std::free(text_);
    text_ = grown;
    capacity_ = capacity;
  }
  std::memcpy(text_ + length_, text, length);
  length_ += length;
  text_[length_] = '\0';
  return 1;
}

char* HtmlTextToken::TakeText() {
  char* text = text_;
  text_ = nullptr;
  capacity_ = 0;
  length_ = 0;
  return text;
}

void HtmlTextToken::Dump(RequestLog* log) const {
  if (log == nullptr) return;
  log->InfoF("\nline: %u type: HTML text\n%s", static_cast<unsigned>(line()),
             text_ != nullptr ? text_ : "");
}

IdentifierToken::IdentifierToken(int32_t line, char* name) : Token(line), name_(name) {
  if (name_ == nullptr) return;
  size_t length = std::strlen(name_);
  if (length >= 2 && name_[0] == '`' && name_[length - 1] == '`') {
    std::memmove(name_, name_ + 1, length - 2);
    name_[length - 2] = '\0';
  }
  // Only a null name is refused.
  (void)IdentifierNormalize(name_);
}

IdentifierToken::~IdentifierToken() {
  std::free(name_);
}

char* IdentifierToken::TakeName() {
  char* name = name_;
  name_ = nullptr;
  return name;
}

void IdentifierToken::Dump(RequestLog* log) const {
  if (log == nullptr) return;
  log->InfoF("\nline: %u type: ID id_name=`%s`\n", static_cast<unsigned>(line()), name());
}

void ConstantToken::Dump(RequestLog* log) const {
  if (log == nullptr) return;
  auto number = static_cast<unsigned>(line());
  switch (value_.type()) {
    case kExprString:
      log->InfoF("\nline: %u type: const String value=%s\n", number,
                 value_.TokenDumpText().c_str());
      return;
    case kExprBlob:
      log->InfoF("\nline: %u type: const Blob valuelen=%lu\n", number,
                 static_cast<unsigned long>(value_.count()));
      return;
    default:
      log->InfoF("\nline: %u type: const %s value=%s\n", number, ExpressionTypeName(value_.type()),
                 value_.TokenDumpText().c_str());
      return;
  }
}

}  // namespace dv
