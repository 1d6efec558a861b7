// TypedValue: kinds, the lifecycle of a chain, setting and appending values, and reading
// the fixed payloads.
#include "cgi/values/typed_value.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/values/value_file.h"
#include "cgi/values/value_kinds.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

// The NONE patterns of the fixed kinds.
constexpr uint8_t kByteNone = 0x80;
constexpr uint16_t kShortNone = 0x8000;
constexpr uint32_t kWordNone = 0x80000000u;
constexpr uint64_t kRealNoneBits = 0xFFEE4345D8E6CB89ull;
constexpr double kRealNone = -1.7001e308;

void ReportMemory(ErrorRecord* errors) {
  if (errors != nullptr) errors->ReportOutOfMemory();
}

}  // namespace

TypedValue::~TypedValue() {
  Clear();
}

// ---- Fixed payload access ----

uint8_t TypedValue::GetBoolean() const {
  return fixed_[0];
}
char TypedValue::GetChar() const {
  return static_cast<char>(fixed_[0]);
}
int8_t TypedValue::GetTinyInt() const {
  return static_cast<int8_t>(fixed_[0]);
}
int16_t TypedValue::GetShort() const {
  return LoadFixed<int16_t>();
}
int32_t TypedValue::GetInteger() const {
  return LoadFixed<int32_t>();
}
int64_t TypedValue::GetBigInt() const {
  return LoadFixed<int64_t>();
}
double TypedValue::GetReal() const {
  return LoadFixed<double>();
}

uint16_t TypedValue::GetMoneyLow() const {
  return LoadFixed<uint16_t>();
}

int32_t TypedValue::GetMoneyHigh() const {
  int32_t high;
  std::memcpy(&high, fixed_ + 2, 4);
  return high;
}

// ---- Kind tests ----

bool TypedValue::IsStringKind() const {
  return HasTrait(kind_, kTraitString);
}
bool TypedValue::IsTextKind() const {
  return HasTrait(kind_, kTraitText);
}
bool TypedValue::IsInteger() const {
  return HasTrait(kind_, kTraitInteger);
}
bool TypedValue::IsNumeric() const {
  return HasTrait(kind_, kTraitNumeric);
}
bool TypedValue::HasTextPayload() const {
  return HasTextPayloadKind(kind_);
}

bool TypedValue::IsSameKindFamily(const TypedValue& other) const {
  if (kind_ == other.kind_) return true;
  return IsTextKind() && other.IsTextKind();
}

// ---- Chain lifecycle ----

void TypedValue::ClearPayload() {
  if (HasTextPayloadKind(kind_)) {
    if (text_.state < 0) {
      delete text_.file;
    } else {
      FreeBuffer();
    }
  }
  std::memset(fixed_, 0, sizeof(fixed_));
  text_ = TextPayload{};
  kind_ = ValueKind::kNone;
}

void TypedValue::DeleteFollowing() {
  // Iteratively, so that a long chain does not recurse through the destructors.
  TypedValue* record = next_;
  next_ = nullptr;
  while (record != nullptr) {
    TypedValue* following = record->next_;
    record->next_ = nullptr;
    delete record;
    record = following;
  }
}

void TypedValue::Clear() {
  ClearPayload();
  // Most values are single: no call for the chain they do not have.
  if (next_ != nullptr) DeleteFollowing();
}

TypedValue* TypedValue::Last() {
  TypedValue* record = this;
  while (record->next_ != nullptr) record = record->next_;
  return record;
}

TypedValue* TypedValue::NthValue(int n) {
  if (n < 0 || kind_ == ValueKind::kNone) return nullptr;
  TypedValue* record = this;
  while (record != nullptr && n > 0) {
    record = record->next_;
    --n;
  }
  return record;
}

const TypedValue* TypedValue::NthValue(int n) const {
  return const_cast<TypedValue*>(this)->NthValue(n);
}

int TypedValue::CountValues() const {
  if (kind_ == ValueKind::kNone) return 0;
  int count = 0;
  for (const TypedValue* record = this; record != nullptr; record = record->next_) ++count;
  return count;
}

int TypedValue::InstallBuffer(const void* bytes, uint32_t length, uint32_t capacity) {
  if (capacity < length) capacity = length;
  if (capacity > kValueLengthMax) return 0;
  char* buffer = nullptr;
  if (bytes != nullptr && length == capacity) {
    // Filled to its end (most texts read from an answer): only the terminator to write, no
    // zeroing of bytes about to be copied over.
    buffer = static_cast<char*>(std::malloc(static_cast<size_t>(capacity) + 1));
    if (buffer == nullptr) return 0;
    if (length > 0) std::memcpy(buffer, bytes, length);
    buffer[length] = '\0';
  } else {
    buffer = static_cast<char*>(std::calloc(static_cast<size_t>(capacity) + 1, 1));
    if (buffer == nullptr) return 0;
    if (bytes != nullptr && length > 0) std::memcpy(buffer, bytes, length);
  }
  text_.state = 0;
  text_.in_arena = false;
  text_.data = buffer;
  text_.length = bytes != nullptr ? length : 0;
  text_.capacity = capacity;
  return 1;
}

int TypedValue::CopyStringPayload(const TypedValue& source) {
  ValueKind kind = source.kind_;
  text_ = TextPayload{};
  kind_ = kind;
  if (source.text_.capacity == 0) return 1;  // the NONE of the kind
  if (source.text_.state < 0) {
    ValueFile* file = ValueFile::Create();
    if (file == nullptr) return 0;
    if (!file->AppendFrom(*source.text_.file, source.text_.length)) {
      delete file;  // removes the half-written copy
      return 0;
    }
    text_.state = -1;
    text_.file = file;
    text_.length = source.text_.length;
    text_.capacity = source.text_.length;
    return 1;
  }
  if (source.text_.data == nullptr) return 1;
  if (!InstallBuffer(source.text_.data, source.text_.length, source.text_.capacity)) return 0;
  return 1;
}

int TypedValue::CopyOneValue(const TypedValue& source) {
  if (HasTextPayloadKind(source.kind_)) return CopyStringPayload(source);
  std::memcpy(fixed_, source.fixed_, sizeof(fixed_));
  kind_ = source.kind_;
  return 1;
}

int TypedValue::InitCopy(const TypedValue& source) {
  if (!CopyOneValue(source)) return 0;
  TypedValue* tail = this;
  for (const TypedValue* from = source.next_; from != nullptr; from = from->next_) {
    TypedValue* record = new (std::nothrow) TypedValue();
    if (record == nullptr) return 0;
    if (!record->CopyOneValue(*from)) {
      delete record;
      return 0;
    }
    tail->next_ = record;
    tail = record;
  }
  return 1;
}

int TypedValue::Assign(const TypedValue& source) {
  if (&source == this) return 1;
  Clear();
  return InitCopy(source);
}

int TypedValue::CopyNthValue(TypedValue* target, int n) const {
  const TypedValue* from = NthValue(n);
  if (from == nullptr || target == nullptr) return 0;
  if (target == from) {
    target->next_ = nullptr;
    return 1;
  }
  target->ClearPayload();
  target->next_ = nullptr;
  return target->CopyOneValue(*from);
}

// ---- Setting ----

namespace {

// The kind a stored text takes from its capacity.
ValueKind TextKindFor(uint32_t capacity) {
  return capacity < kStringCapacityLimit ? ValueKind::kString : ValueKind::kText;
}

size_t BoundedLength(const char* text, uint32_t max_length) {
  if (text == nullptr) return 0;
  if (max_length == 0) return std::strlen(text);
  const void* end = std::memchr(text, 0, max_length);
  return end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text) : max_length;
}

}  // namespace

int TypedValue::SetStringN(ErrorRecord* errors, const char* text, uint32_t max_length,
                           uint32_t capacity, bool url_decode) {
  size_t length = BoundedLength(text, max_length);
  if (length == 0 && capacity == 0) {
    SetNull(ValueKind::kString);
    return 1;
  }
  if (length > kValueLengthMax) {
    ReportMemory(errors);
    return 0;
  }
  // The new value is built before the old one goes: `text` may lie in this value's buffer.
  TypedValue fresh;
  if (!fresh.InstallBuffer(text != nullptr ? text : "", static_cast<uint32_t>(length), capacity)) {
    ReportMemory(errors);
    return 0;
  }
  fresh.kind_ = TextKindFor(fresh.text_.capacity);
  // The length of the stored text: decoding shrinks it. A %00 stays in the value and is
  // counted, so that a statement that needs the whole text (a header, a file name) sees
  // that its C text would be cut, and refuses the value.
  size_t stored = std::strlen(fresh.text_.data);
  if (url_decode) {
    PlusToSpace(fresh.text_.data);
    stored = DecodePercentEscapes(fresh.text_.data);
  }
  fresh.text_.length = static_cast<uint32_t>(stored);
  Clear();
  MoveFrom(&fresh);
  return 1;
}

int TypedValue::SetString(ErrorRecord* errors, const char* text, uint32_t min_capacity,
                          bool url_decode) {
  return SetStringN(errors, text, 0, min_capacity, url_decode);
}

int TypedValue::SetStringBytes(ErrorRecord* errors, const char* text, uint32_t length) {
  if (length == 0) {
    SetNull(ValueKind::kString);
    return 1;
  }
  return SetStringN(errors, text, length, 0, false);
}

int TypedValue::SetBlob(ErrorRecord* errors, const void* bytes, uint32_t length,
                        uint32_t capacity) {
  if (bytes == nullptr) length = 0;
  if (capacity < length) capacity = length;
  TypedValue fresh;
  fresh.kind_ = ValueKind::kBlob;
  // Capacity 0 is the Blob NONE: no data.
  if (capacity > 0 && !fresh.InstallBuffer(bytes, length, capacity)) {
    fresh.kind_ = ValueKind::kNone;
    ReportMemory(errors);
    return 0;
  }
  Clear();
  MoveFrom(&fresh);
  return 1;
}

void TypedValue::MoveFrom(TypedValue* source) {
  std::memcpy(fixed_, source->fixed_, sizeof(fixed_));
  text_ = source->text_;
  kind_ = source->kind_;
  std::memset(source->fixed_, 0, sizeof(source->fixed_));
  source->text_ = TextPayload{};
  source->kind_ = ValueKind::kNone;
}

void TypedValue::SetNull(ValueKind kind) {
  DeleteFollowing();
  WriteNull(kind);
}

void TypedValue::WriteNull(ValueKind kind) {
  ClearPayload();
  if (!IsHeldKind(kind)) return;
  kind_ = kind;
  switch (kind) {
    case ValueKind::kBoolean:
    case ValueKind::kTinyInt:
      fixed_[0] = kByteNone;
      break;
    case ValueKind::kShort:
      StoreFixed<uint16_t>(kShortNone);
      break;
    case ValueKind::kInteger:
    case ValueKind::kDate:
    case ValueKind::kTime:
    case ValueKind::kTimestamp:
      StoreFixed<uint32_t>(kWordNone);
      break;
    case ValueKind::kMoney:
      StoreMoney(0, static_cast<int32_t>(kWordNone));
      break;
    case ValueKind::kReal:
      StoreFixed<uint64_t>(kRealNoneBits);
      break;
    case ValueKind::kBigInt:
      StoreFixed<uint64_t>(static_cast<uint64_t>(kWordNone) << 32);
      break;
    default:  // Char (byte 0), the text kinds and Blob (no data)
      break;
  }
}

// ---- Appending ----

TypedValue* TypedValue::AppendSlot(ErrorRecord* errors) {
  if (kind_ == ValueKind::kNone && next_ == nullptr) return this;
  TypedValue* record = new (std::nothrow) TypedValue();
  if (record == nullptr) ReportMemory(errors);
  return record;
}

void TypedValue::AppendValue(TypedValue* record) {
  if (record == nullptr) return;
  if (kind_ == ValueKind::kNone && next_ == nullptr) {
    // The record's value moves into the head; the emptied record goes.
    MoveFrom(record);
    next_ = record->next_;
    record->next_ = nullptr;
    delete record;
    return;
  }
  Last()->next_ = record;
}

namespace {

// Fills `slot` (this head or a new record) and links a new record on success.
template <class Fill>
int AppendWith(TypedValue* head, TypedValue* slot, Fill fill) {
  if (slot == nullptr) return 0;
  if (!fill(slot)) {
    if (slot != head) delete slot;
    return 0;
  }
  if (slot != head) head->AppendValue(slot);
  return 1;
}

}  // namespace

int TypedValue::AppendString(ErrorRecord* errors, const char* text, uint32_t max_length,
                             uint32_t capacity, bool url_decode) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    return slot->SetStringN(errors, text, max_length, capacity, url_decode);
  });
}

int TypedValue::AppendStringBytes(ErrorRecord* errors, const char* text, uint32_t length) {
  return AppendWith(this, AppendSlot(errors),
                    [&](TypedValue* slot) { return slot->SetStringBytes(errors, text, length); });
}

int TypedValue::AppendBlob(ErrorRecord* errors, const void* bytes, uint32_t length,
                           uint32_t capacity) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    return slot->SetBlob(errors, bytes, length, capacity);
  });
}

int TypedValue::AppendBoolean(ErrorRecord* errors, uint8_t value) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    slot->StoreFixed<uint8_t>(value);
    slot->kind_ = ValueKind::kBoolean;
    return 1;
  });
}

int TypedValue::AppendChar(ErrorRecord* errors, char value) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    slot->StoreFixed<char>(value);
    slot->kind_ = ValueKind::kChar;
    return 1;
  });
}

int TypedValue::AppendTinyInt(ErrorRecord* errors, int8_t value) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    slot->StoreFixed<int8_t>(value);
    slot->kind_ = ValueKind::kTinyInt;
    return 1;
  });
}

int TypedValue::AppendShort(ErrorRecord* errors, int16_t value) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    slot->StoreFixed<int16_t>(value);
    slot->kind_ = ValueKind::kShort;
    return 1;
  });
}

int TypedValue::AppendInteger(ErrorRecord* errors, int32_t value) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    slot->StoreFixed<int32_t>(value);
    slot->kind_ = ValueKind::kInteger;
    return 1;
  });
}

int TypedValue::AppendBigInt(ErrorRecord* errors, uint32_t low, int32_t high) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    uint64_t bits = (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low;
    slot->StoreFixed<uint64_t>(bits);
    slot->kind_ = ValueKind::kBigInt;
    return 1;
  });
}

int TypedValue::AppendMoney(ErrorRecord* errors, uint16_t low, int32_t high) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    slot->StoreMoney(low, high);
    slot->kind_ = ValueKind::kMoney;
    return 1;
  });
}

int TypedValue::AppendReal(ErrorRecord* errors, double value) {
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    slot->StoreFixed<double>(value);
    slot->kind_ = ValueKind::kReal;
    return 1;
  });
}

int TypedValue::AppendDateTime(ErrorRecord* errors, int32_t value, ValueKind kind) {
  if (!HasTrait(kind, kTraitDateTime)) return 0;
  return AppendWith(this, AppendSlot(errors), [&](TypedValue* slot) {
    slot->StoreFixed<int32_t>(value);
    slot->kind_ = kind;
    return 1;
  });
}

int TypedValue::AppendVariableValues(ErrorRecord* errors, const TypedValue& source) {
  if (source.kind_ == ValueKind::kNone) return 1;
  // The copy is made whole before it is linked, so a chain may be appended to itself.
  TypedValue* copy = new (std::nothrow) TypedValue();
  if (copy == nullptr || !copy->InitCopy(source)) {
    delete copy;
    ReportMemory(errors);
    return 0;
  }
  AppendValue(copy);
  return 1;
}

int TypedValue::ReserveText(uint32_t n) {
  if (!IsTextKind()) return 0;
  if (text_.capacity >= n && (text_.state < 0 || text_.data != nullptr)) return 1;
  if (text_.state > 0) return 0;  // a holder's pointer must stay valid
  if (n > kValueLengthMax) return 0;
  if (text_.state < 0) {
    text_.capacity = n;
    return 1;
  }
  if (n < text_.capacity) n = text_.capacity;
  char* buffer = static_cast<char*>(std::calloc(static_cast<size_t>(n) + 1, 1));
  if (buffer == nullptr) return 0;
  if (text_.data != nullptr) std::memcpy(buffer, text_.data, text_.length);
  FreeBuffer();
  text_.data = buffer;
  text_.capacity = n;
  return 1;
}

void TypedValue::RecountTextLength() {
  if (!IsTextKind() || text_.state < 0) return;
  if (text_.data == nullptr) {
    text_.length = 0;
    return;
  }
  text_.data[text_.capacity] = '\0';
  text_.length = static_cast<uint32_t>(std::strlen(text_.data));
}

// ---- Reading ----

void* TypedValue::GetData(uint32_t* length, uint32_t* size) {
  uint32_t wanted = size != nullptr ? *size : 0;
  uint32_t fixed = TraitsOf(kind_).size;
  if (fixed != 0) {
    if (length != nullptr) *length = fixed;
    if (size != nullptr) *size = fixed;
    return fixed_;
  }
  char* data = HasTextPayload() ? Pin(wanted) : nullptr;
  if (data == nullptr) {
    if (length != nullptr) *length = 0;
    if (size != nullptr) *size = 0;
    return nullptr;
  }
  if (length != nullptr) *length = text_.length;
  if (size != nullptr) *size = (wanted > text_.capacity ? wanted : text_.capacity) + 1;
  return data;
}

int64_t TypedValue::GetTextLength() const {
  if (!IsTextKind()) return -1;
  return IsNull() ? 0 : text_.length;
}

int64_t TypedValue::GetInt64() const {
  switch (kind_) {
    case ValueKind::kTinyInt:
      return GetTinyInt();
    case ValueKind::kShort:
      return GetShort();
    case ValueKind::kInteger:
      return GetInteger();
    case ValueKind::kBigInt:
      return GetBigInt();
    default:
      return -1;
  }
}

bool TypedValue::IsNull() const {
  switch (kind_) {
    case ValueKind::kBoolean:
    case ValueKind::kTinyInt:
      return fixed_[0] == kByteNone;
    case ValueKind::kChar:
      return fixed_[0] == 0;
    case ValueKind::kShort:
      return LoadFixed<uint16_t>() == kShortNone;
    case ValueKind::kInteger:
    case ValueKind::kDate:
    case ValueKind::kTime:
    case ValueKind::kTimestamp:
      return LoadFixed<uint32_t>() == kWordNone;
    case ValueKind::kMoney:
      return GetMoneyLow() == 0 && static_cast<uint32_t>(GetMoneyHigh()) == kWordNone;
    case ValueKind::kReal:
      return GetReal() == kRealNone;
    case ValueKind::kBigInt:
      return LoadFixed<uint64_t>() == static_cast<uint64_t>(kWordNone) << 32;
    case ValueKind::kString:
    case ValueKind::kCSString:
    case ValueKind::kCSIString:
    case ValueKind::kText:
      if (text_.capacity == 0 || text_.length == 0) return true;
      if (text_.state < 0) return text_.file == nullptr;
      return text_.data == nullptr || text_.data[0] == '\0';
    case ValueKind::kBlob:
      if (text_.capacity == 0 || text_.length == 0) return true;
      return text_.state < 0 ? text_.file == nullptr : text_.data == nullptr;
    default:
      return true;
  }
}

bool TypedValue::IsNthNull(int n) const {
  const TypedValue* record = NthValue(n);
  return record == nullptr || record->IsNull();
}

}  // namespace dv
