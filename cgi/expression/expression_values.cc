// Helpers of the expression evaluator: result variables, Boolean states and integer results.
#include "cgi/expression/expression_values.h"

#include <new>

#include "cgi/diag/error_record.h"
#include "dvkernel.h"

namespace dv {
namespace {

constexpr uint8_t kBooleanNoneByte = 0x80;

}  // namespace

Variable* NewResultVariable(const char* name, ErrorRecord* errors) {
  Variable* variable = new (std::nothrow) Variable(name, 0);
  if (variable == nullptr || (name != nullptr && variable->name() == nullptr)) {
    delete variable;
    if (errors != nullptr) errors->ReportOutOfMemory();
    return nullptr;
  }
  return variable;
}

BooleanState BooleanStateOf(const TypedValue& value) {
  uint8_t byte = value.GetBoolean();
  if (byte == 0) return BooleanState::kFalse;
  return byte == kBooleanNoneByte ? BooleanState::kNone : BooleanState::kTrue;
}

uint8_t BooleanByte(BooleanState state) {
  switch (state) {
    case BooleanState::kFalse:
      return 0;
    case BooleanState::kTrue:
      return 1;
    default:
      return kBooleanNoneByte;
  }
}

int SetBooleanValue(Variable* variable, BooleanState state, ErrorRecord* errors) {
  variable->value().Clear();
  return variable->value().AppendBoolean(errors, BooleanByte(state));
}

int SetNarrowedInteger(Variable* variable, int64_t number, bool none, ErrorRecord* errors) {
  TypedValue& value = variable->value();
  value.Clear();
  if (none) number = INT64_MIN;  // the BigInt NONE, which narrows to the TinyInt NONE
  auto bits = static_cast<uint64_t>(number);
  if (!value.AppendBigInt(errors, static_cast<uint32_t>(bits), static_cast<int32_t>(bits >> 32))) {
    return 0;
  }
  value.NarrowInteger();
  return 1;
}

int SetIntegerOrBigInt(Variable* variable, int64_t number, ErrorRecord* errors) {
  TypedValue& value = variable->value();
  value.Clear();
  if (number > INT32_MIN && number <= INT32_MAX) {
    return value.AppendInteger(errors, static_cast<int32_t>(number));
  }
  auto bits = static_cast<uint64_t>(number);
  return value.AppendBigInt(errors, static_cast<uint32_t>(bits), static_cast<int32_t>(bits >> 32));
}

int SetRealValue(Variable* variable, double number, bool none, ErrorRecord* errors) {
  variable->value().Clear();
  return variable->value().AppendReal(errors, none ? RealNone() : number);
}

double RealNone() {
  return DV_NULL_REAL;
}

}  // namespace dv
