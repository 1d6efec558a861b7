// Host parameters: names in identifier case; values read from and written to the
// caller's buffers in the payload forms of their kinds.
#include "sql_parameters.h"

#include <cstring>

#include "common/letters.h"
#include "connection_state.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "money.h"

namespace dv::kernel {

int ParameterSet::Take(ConnectionState* state, DvSqlParameter* parameters, int count) {
  parameters_ = parameters;
  count_ = 0;
  named_ = false;
  names_.clear();
  if (count < 0 || (count > 0 && parameters == nullptr)) {
    return Fail(state, kErrInvalidArgument, "the parameter array is missing");
  }
  for (int i = 0; i < count; ++i) {
    const DvSqlParameter& parameter = parameters[i];
    size_t length = strnlen(parameter.name, sizeof(parameter.name));
    if (length == 0 || length > kMaxParameterNameBytes) {
      return Fail(state, kErrInvalidArgument,
                  "parameter " + std::to_string(i) + " has no terminated name of 1 to 18 bytes");
    }
    std::string name(parameter.name, length);
    if (parameter.direction < DV_PARAMETER_IN || parameter.direction > DV_PARAMETER_IN_OUT) {
      return Fail(state, kErrInvalidArgument, "the parameter " + name + " has no direction");
    }
    auto kind = static_cast<uint8_t>(parameter.kind);
    if (parameter.kind < 0 || parameter.kind > 255 || !IsKnownKind(kind)) {
      return Fail(state, kErrSqlWrongType,
                  "the parameter " + name + " has a kind the kernel does not bind");
    }
    if (parameter.data == nullptr && parameter.size > 0) {
      return Fail(state, kErrInvalidArgument, "the parameter " + name + " has no buffer");
    }
  }
  count_ = count;
  return 0;
}

const std::vector<std::string>& ParameterSet::names() {
  if (!named_) {
    names_.clear();
    for (int i = 0; i < count_; ++i) {
      const DvSqlParameter& parameter = parameters_[i];
      names_.push_back(dv::ToUpper(
          std::string_view(parameter.name, strnlen(parameter.name, sizeof(parameter.name)))));
    }
    named_ = true;
  }
  return names_;
}

bool ParameterSet::Matches(const std::vector<std::string>& names) const {
  if (names.size() != static_cast<size_t>(count_)) return false;
  for (int i = 0; i < count_; ++i) {
    const DvSqlParameter& parameter = parameters_[i];
    std::string_view name(parameter.name, strnlen(parameter.name, sizeof(parameter.name)));
    // Callers give the names in identifier case already, as a rule: bytes compare first.
    if (name != names[i] && !dv::EqualNoCase(name, names[i])) return false;
  }
  return true;
}

StoredView ParameterSet::Value(size_t index) {
  const DvSqlParameter& parameter = parameters_[index];
  // Fields of the packed record are read by value: they need not be aligned.
  auto kind = static_cast<uint8_t>(parameter.kind);
  uint32_t size = parameter.size;
  uint32_t length = parameter.length;
  const char* data = static_cast<const char*>(parameter.data);
  StoredView view;
  if (IsVariableKind(kind)) {
    // A text's bytes end at its terminator within the buffer; Blob data has `length` bytes.
    bool blob = kind == kKindBinary || kind == kKindNospec;
    size_t bytes = data == nullptr ? 0
                   : blob          ? (length < size ? length : size)
                                   : strnlen(data, size);
    if (bytes > 0) {
      view.type = blob ? StoredValue::kBlob : StoredValue::kText;
      view.bytes = std::string_view(data, bytes);
    }
    return view;
  }
  size_t fixed = PayloadSize(kind);
  if (data == nullptr || size < fixed) return view;  // nothing given: NONE
  // The integer kinds and Real straight from the buffer; the rest through the codec.
  switch (kind) {
    case kKindShort: {
      int16_t v;
      std::memcpy(&v, data, sizeof(v));
      if (v != INT16_MIN) view.type = StoredValue::kInteger, view.integer = v;
      return view;
    }
    case kKindInteger: {
      int32_t v;
      std::memcpy(&v, data, sizeof(v));
      if (v != INT32_MIN) view.type = StoredValue::kInteger, view.integer = v;
      return view;
    }
    case kKindBigInt: {
      int64_t v;
      std::memcpy(&v, data, sizeof(v));
      if (v != INT64_MIN) view.type = StoredValue::kInteger, view.integer = v;
      return view;
    }
    case kKindReal: {
      double v;
      std::memcpy(&v, data, sizeof(v));
      if (v != DV_NULL_REAL) view.type = StoredValue::kReal, view.real = v;
      return view;
    }
    case kKindMoney: {
      DvMoney money;
      std::memcpy(money.bytes, data, sizeof(money.bytes));
      int64_t units = MoneyUnits(money);
      if (units != kMoneyNone) {
        view.type = StoredValue::kReal;
        view.real = static_cast<double>(units) / kMoneyScale;
      }
      return view;
    }
    default:
      break;
  }
  StoredValue value;
  StoredFromPayload(kind, data, size, &value);
  if (value.type == StoredValue::kText) {
    if (scratch_.size() < static_cast<size_t>(count_)) scratch_.resize(count_);
    scratch_[index] = std::move(value.bytes);
    view.type = StoredValue::kText;
    view.bytes = scratch_[index];
    return view;
  }
  return ViewOf(value);
}

bool ParameterSet::IsOutput(size_t index) const {
  return parameters_[index].direction != DV_PARAMETER_IN;
}

int ParameterSet::WriteOutput(ConnectionState* state, size_t index,
                              const EngineStatement& statement, int column) {
  DvSqlParameter& parameter = parameters_[index];
  auto kind = static_cast<uint8_t>(parameter.kind);
  StoredValue value;
  statement.Column(column, &value);
  std::string payload;
  AppendPayload(kind, value, &payload);
  auto* out = static_cast<char*>(parameter.data);
  if (IsVariableKind(kind)) {
    bool text = kind != kKindBinary && kind != kKindNospec;
    if (text) {
      if (parameter.size == 0) {
        return Fail(state, kErrValueTooLong, "the parameter " + names()[index] + " has no buffer");
      }
      size_t cut = Utf8CutLength(payload, parameter.size - 1);
      std::memcpy(out, payload.data(), cut);
      out[cut] = '\0';
      parameter.length = static_cast<uint32_t>(cut);
    } else {
      size_t room = parameter.size;
      size_t count = payload.size() < room ? payload.size() : room;
      if (count > 0) std::memcpy(out, payload.data(), count);
      parameter.length = static_cast<uint32_t>(count);
    }
    return 0;
  }
  if (parameter.size < payload.size()) {
    return Fail(state, kErrValueTooLong,
                "the buffer of the parameter " + names()[index] + " is too small for its kind");
  }
  std::memcpy(out, payload.data(), payload.size());
  parameter.length = static_cast<uint32_t>(payload.size());
  return 0;
}

void ParameterSet::WriteNone(size_t index) {
  DvSqlParameter& parameter = parameters_[index];
  auto kind = static_cast<uint8_t>(parameter.kind);
  std::string none;
  AppendNonePayload(kind, &none);
  if (IsVariableKind(kind)) {
    if (parameter.size > 0 && kind != kKindBinary && kind != kKindNospec) {
      static_cast<char*>(parameter.data)[0] = '\0';
    }
    parameter.length = 0;
  } else if (parameter.size >= none.size()) {
    std::memcpy(parameter.data, none.data(), none.size());
    parameter.length = static_cast<uint32_t>(none.size());
  }
}

}  // namespace dv::kernel
