// Variable: names, copies and clones of variables, and their dump into the request log
// with secret values masked.
#include "cgi/values/variable.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "common/text_helpers.h"

namespace dv {

Variable::Variable(const char* name, size_t length) {
  if (name == nullptr) return;
  name_ = length == 0 ? DuplicateString(name) : DuplicateStringN(name, length);
}

Variable::Variable(const Variable& other) : from_request_(other.from_request_) {
  if (other.name_ != nullptr) {
    name_ = DuplicateString(other.name_);
    if (name_ == nullptr) copy_failed_ = true;
  }
  if (!value_.InitCopy(other.value_)) copy_failed_ = true;
}

Variable::~Variable() {
  std::free(name_);
  value_.Clear();
}

void Variable::Dump(RequestLog* log) {
  if (log == nullptr) return;
  log->InfoF("%s:", name_ != nullptr ? name_ : "");
  value_.DumpToLogMasked(log, LogMaskFor(name_));
}

Variable* Variable::CloneNthValue(int n) const {
  Variable* clone = new (std::nothrow) Variable(name_, 0);
  if (clone == nullptr) return nullptr;
  clone->from_request_ = from_request_;
  if ((name_ != nullptr && clone->name_ == nullptr) || !value_.CopyNthValue(&clone->value_, n)) {
    delete clone;
    return nullptr;
  }
  return clone;
}

Variable* Variable::Clone() const {
  Variable* clone = new (std::nothrow) Variable(*this);
  if (clone != nullptr && clone->copy_failed_) {
    delete clone;
    return nullptr;
  }
  return clone;
}

int Variable::SetName(const char* name, ErrorRecord* errors, bool url_decode) {
  if (name == nullptr) {
    std::free(name_);
    name_ = nullptr;
    return 1;
  }
  char* copy = DuplicateString(name);
  if (copy == nullptr) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
  if (url_decode) {
    PlusToSpace(copy);
    DecodePercentEscapes(copy);
  }
  std::free(name_);
  name_ = copy;
  return 1;
}

int Variable::PrefixName(const char* prefix, ErrorRecord* errors) {
  if (prefix == nullptr || prefix[0] == '\0') return 1;
  size_t prefix_length = std::strlen(prefix);
  size_t name_length = name_ != nullptr ? std::strlen(name_) : 0;
  char* joined = static_cast<char*>(std::malloc(prefix_length + name_length + 1));
  if (joined == nullptr) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
  std::memcpy(joined, prefix, prefix_length);
  if (name_length > 0) std::memcpy(joined + prefix_length, name_, name_length);
  joined[prefix_length + name_length] = '\0';
  std::free(name_);
  name_ = joined;
  return 1;
}

}  // namespace dv
