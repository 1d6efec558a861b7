// The host parameters of one SQL command: scanning :name, binding to variables (pinned) and
// releasing after the kernel call.
#include "cgi/connector/sql_parameters.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cgi/connector/sql_limits.h"
#include "cgi/connector/sql_non_code.h"
#include "cgi/connector_text/connector_names.h"
#include "cgi/diag/error_record.h"
#include "cgi/values/typed_value.h"
#include "cgi/values/value_kinds.h"
#include "cgi/values/variable_set.h"
#include "common/letters.h"

namespace dv {
namespace {

bool IsSqlSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

SqlParameterArray::~SqlParameterArray() {
  Reset();
}

void SqlParameterArray::Reset() {
  ReleaseSqlParameters(nullptr, this);
  if (records_ != nullptr) KernelFree(records_);
  std::free(pinned_);
  records_ = nullptr;
  pinned_ = nullptr;
  count_ = 0;
  capacity_ = 0;
}

int SqlParameterArray::Append(const char* name, size_t length, int32_t direction) {
  if (count_ == capacity_) {
    int capacity = capacity_ + kSqlParameterGrowth;
    auto* records = static_cast<SqlParameter*>(
        KernelAlloc(sizeof(SqlParameter) * static_cast<size_t>(capacity), kSqlKernelOwner));
    auto* pinned =
        static_cast<TypedValue**>(std::calloc(static_cast<size_t>(capacity), sizeof(TypedValue*)));
    if (records == nullptr || pinned == nullptr) {
      if (records != nullptr) KernelFree(records);
      std::free(pinned);
      Reset();
      return 0;
    }
    if (count_ > 0) {
      std::memcpy(records, records_, sizeof(SqlParameter) * static_cast<size_t>(count_));
      std::memcpy(pinned, pinned_, sizeof(TypedValue*) * static_cast<size_t>(count_));
    }
    if (records_ != nullptr) KernelFree(records_);
    std::free(pinned_);
    records_ = records;
    pinned_ = pinned;
    capacity_ = capacity;
  }
  SqlParameter& record = records_[count_];
  std::memset(&record, 0, sizeof(record));
  if (length > kSqlParameterNameMax) length = kSqlParameterNameMax;
  std::memcpy(record.name, name, length);
  record.name[length] = '\0';
  // Only a null name is refused.
  (void)IdentifierNormalize(record.name);
  record.direction = direction;
  pinned_[count_] = nullptr;
  ++count_;
  return 1;
}

int ScanSqlParameters(char* text, SqlParameterArray* parameters, ErrorRecord* errors) {
  parameters->Reset();
  if (text == nullptr) return 0;
  size_t at = 0;
  while (text[at] != '\0') {
    size_t skipped = SkipSqlNonCode(text, at, SqlEscapes::kBraces);
    if (skipped != at) {
      at = skipped;
      continue;
    }
    if (text[at] != ':') {
      ++at;
      continue;
    }
    size_t i = at + 1;
    while (IsSqlSpace(text[i])) ++i;
    int32_t direction = DV_PARAMETER_IN_OUT;
    if (text[i] == '<' || text[i] == '>') {
      char other = text[i] == '<' ? '>' : '<';
      if (text[i + 1] == other) {
        i += 2;
      } else {
        direction = text[i] == '<' ? DV_PARAMETER_IN : DV_PARAMETER_OUT;
        ++i;
      }
      while (IsSqlSpace(text[i])) ++i;
    }
    if (IsDigit(text[i]) || !IsIdentifierChar(text[i])) {
      at = i;
      continue;
    }
    size_t start = i;
    while (IsIdentifierChar(text[i])) ++i;
    size_t length = i - start;
    if (length > kSqlParameterNameMax) {
      size_t kept = CutUtf8(std::string_view(text + start, length), kSqlParameterNameMax);
      std::memmove(text + start + kept, text + i, std::strlen(text + i) + 1);
      length = kept;
      i = start + kept;
    }
    if (!parameters->Append(text + start, length, direction)) {
      if (errors != nullptr) errors->ReportOutOfMemory();
      return -1;
    }
    at = i;
  }
  return parameters->count();
}

int BindSqlParameters(VariableSet* variables, ErrorRecord* errors, int32_t line,
                      SqlParameterArray* parameters) {
  for (int i = 0; i < parameters->count_; ++i) {
    SqlParameter& record = parameters->records_[i];
    Variable* variable = variables != nullptr
                             ? variables->Find(record.name, 0, false, kSqlParameterNameMax)
                             : nullptr;
    if (variable == nullptr) {
      if (errors != nullptr) errors->ReportSqlVariableMissing(line, record.name);
      ReleaseSqlParameters(variables, parameters);
      return 0;
    }
    TypedValue& value = variable->value();
    uint32_t length = 0;
    uint32_t size = 0;
    void* data = value.GetData(&length, &size);
    if (data == nullptr) {
      if (errors != nullptr) errors->ReportZeroLengthSqlVariable(line, record.name);
      ReleaseSqlParameters(variables, parameters);
      return 0;
    }
    record.kind = static_cast<int32_t>(value.kind());
    record.data = data;
    record.size = size;
    record.length = length;
    if (HasTextPayloadKind(value.kind())) parameters->pinned_[i] = &value;
  }
  return 1;
}

void ReleaseSqlParameters(VariableSet* /*variables*/, SqlParameterArray* parameters) {
  for (int i = 0; i < parameters->count_; ++i) {
    TypedValue* value = parameters->pinned_[i];
    if (value == nullptr) continue;
    // Only an output can have changed the text; an input keeps its measured length.
    if ((parameters->records_[i].direction & DV_PARAMETER_OUT) != 0) value->RecountTextLength();
    value->Unpin();
    parameters->pinned_[i] = nullptr;
  }
}

}  // namespace dv
