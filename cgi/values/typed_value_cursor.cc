// TypedValue: reading the values of one attribute of a cursor record, fixed kinds, short
// strings, Text and Blob, with the log lines of failed kernel reads.
#include <cstring>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/attribute_descriptor.h"
#include "cgi/values/cursor_read_context.h"
#include "cgi/values/kernel_conversions.h"
#include "cgi/values/row_arena.h"
#include "cgi/values/typed_value.h"
#include "cgi/values/values_limits.h"

namespace dv {

struct TypedValue::CursorAttribute {
  uint16_t cursor;
  uint32_t record;
  const AttributeDescriptor& descriptor;
  const CursorReadContext& context;
  const KernelCursorCalls& kernel;
  // Text (and not Blob) for ReadLongAttribute.
  bool text;

  bool multi_valued() const { return descriptor.multi_valued(); }
  int column() const { return descriptor.column(); }
  const char* name() const { return descriptor.name() != nullptr ? descriptor.name() : ""; }
  int record_number() const { return static_cast<int>(record); }
  const char* type_text() const { return text ? "TEXT" : "NOSPEC (BLOB)"; }

  // Error 20 with the kernel's number and text of the failed read.
  void ReportKernelError() const {
    if (context.errors != nullptr) context.errors->ReportSqlServerError(context.connection);
  }
  void ReportOutOfMemory() const {
    if (context.errors != nullptr) context.errors->ReportOutOfMemory();
  }
  // Error 20 and the line of a failed read of a fixed value or a short string.
  void ReadFailed(uint16_t index) const {
    ReportKernelError();
    if (context.log == nullptr) return;
    if (index == kSingleValueIndex) {
      context.log->ErrorF("Error occured during reading of attribute %s\n", name());
    } else {
      context.log->ErrorF(
          "Error occured during reading the %dth value of multiattribute %s in the %dth record\n",
          static_cast<int>(index), name(), record_number());
    }
  }
  // Error 20 and the line of a failed length of a Text or Blob value.
  void LengthFailed(uint16_t index) const {
    ReportKernelError();
    if (context.log == nullptr) return;
    if (index == kSingleValueIndex) {
      context.log->ErrorF(
          "Error occured during retrieving the legth of attribute %s of type %s in %dth record",
          name(), type_text(), record_number());
    } else {
      context.log->ErrorF(
          "Error occured during retrieving the length of %dth value of multiattribute %s of "
          "type %s in %dth record",
          static_cast<int>(index), name(), type_text(), record_number());
    }
  }
  // Error 20 and the line of a failed part read of a Text or Blob value.
  void PartFailed(uint16_t index) const {
    ReportKernelError();
    if (context.log == nullptr) return;
    if (index == kSingleValueIndex) {
      context.log->ErrorF("Error occured during reading of attribute %s\n", name());
    } else {
      context.log->ErrorF("Error occured during reading of %dth value of multiattribute %s\n",
                          static_cast<int>(index), name());
    }
  }
};

namespace {

const KernelCursorCalls& CallsOf(const CursorReadContext& context) {
  return context.kernel != nullptr ? *context.kernel : DvKernelCursorCalls();
}

// Turns every CR LF of `text` (of `length` bytes) into LF in place; answers the new length.
uint32_t JoinLineEnds(char* text, uint32_t length) {
  uint32_t out = 0;
  for (uint32_t in = 0; in < length; ++in) {
    if (text[in] == '\r' && in + 1 < length && text[in + 1] == '\n') continue;
    text[out++] = text[in];
  }
  return out;
}

}  // namespace

int TypedValue::ReadCursorValues(const CursorAttribute& attribute, CursorValueReader reader) {
  if (!attribute.multi_valued()) return reader(this, attribute, kSingleValueIndex);
  uint16_t count = 0;
  if (attribute.kernel.value_count_get(attribute.context.connection, attribute.cursor,
                                       attribute.record, attribute.column(), &count) != 0) {
    attribute.ReportKernelError();
    if (attribute.context.log != nullptr) {
      attribute.context.log->ErrorF(
          "Error occured during retrieving the value count of multiattribute %s in the %dth "
          "record\n",
          attribute.name(), attribute.record_number());
    }
    return 0;
  }
  if (count == 0) {
    SetNull(kind_);
    return 1;
  }
  TypedValue* current = this;
  for (uint16_t index = 0; index < count; ++index) {
    if (!reader(current, attribute, index)) return 0;
    if (index + 1 == count) break;
    TypedValue* following = new (std::nothrow) TypedValue;
    if (following == nullptr) {
      attribute.ReportOutOfMemory();
      return 0;
    }
    following->SetNull(current->kind_);
    current->next_ = following;
    current = following;
  }
  return 1;
}

int TypedValue::ReadFixedValue(TypedValue* target, const CursorAttribute& attribute,
                               uint16_t index) {
  // Read aside, so that a failed read leaves the record as it was.
  unsigned char payload[kFixedPayloadSize] = {};
  if (attribute.kernel.attribute_read(attribute.context.connection, attribute.cursor,
                                      attribute.record, attribute.column(), index, payload,
                                      sizeof(payload)) != 0) {
    attribute.ReadFailed(index);
    return 0;
  }
  std::memcpy(target->fixed_, payload, sizeof(payload));
  return 1;
}

int TypedValue::ReadWholeValue(const CursorAttribute& attribute, uint16_t index, uint32_t length,
                               ValueKind kind, bool line_ends) {
  ClearPayload();
  kind_ = kind;
  if (length > kValueLengthMax || !InstallBuffer(nullptr, 0, length)) {
    attribute.ReportOutOfMemory();
    return 0;
  }
  uint32_t read = 0;
  if (attribute.kernel.var_part_read(attribute.context.connection, attribute.cursor,
                                     attribute.record, attribute.column(), index, 0, length,
                                     text_.data, &read) != 0) {
    return -1;
  }
  if (read > length) read = length;
  if (line_ends) read = JoinLineEnds(text_.data, read);
  text_.data[read] = '\0';
  text_.length = read;
  return 1;
}

int TypedValue::ReadStringValue(TypedValue* target, const CursorAttribute& attribute,
                                uint16_t index) {
  // One read into a buffer of the short size that also gives the value's whole length: the
  // kernel cuts a text to the buffer it is given, and a text longer than the short buffer
  // must arrive whole.
  char first[kStringAttributeBuffer];
  uint32_t length = 0;
  if (attribute.kernel.attribute_read_sized(attribute.context.connection, attribute.cursor,
                                            attribute.record, attribute.column(), index, first,
                                            sizeof first, &length) != 0) {
    attribute.ReadFailed(index);
    return 0;
  }
  if (length >= kStringAttributeBuffer) {
    int result = target->ReadWholeValue(attribute, index, length, ValueKind::kText, false);
    if (result < 0) attribute.ReadFailed(index);
    return result > 0 ? 1 : 0;
  }
  // A short text arrived whole; it becomes a buffer of its length, stored as SetString would
  // store it: up to its first NUL, a String below 255 bytes, a Text at 255, the String NONE
  // when empty.
  if (attribute.context.arena != nullptr) return target->TakeShortText(attribute, first, length);
  TypedValue fresh;
  if (!fresh.InstallBuffer(first, length, length)) {
    attribute.ReportOutOfMemory();
    return 0;
  }
  fresh.kind_ = ValueKind::kString;  // so that its buffer goes with it on every early return
  fresh.text_.data[length] = '\0';
  auto stored = static_cast<uint32_t>(std::strlen(fresh.text_.data));
  target->Clear();
  if (stored == 0) {
    target->SetNull(ValueKind::kString);
    return 1;
  }
  fresh.text_.length = stored;
  fresh.text_.capacity = stored;
  if (stored >= kStringCapacityLimit) fresh.kind_ = ValueKind::kText;
  target->MoveFrom(&fresh);
  return 1;
}

int TypedValue::TakeShortText(const CursorAttribute& attribute, const char* text,
                              uint32_t length) {
  const void* end = std::memchr(text, '\0', length);
  const auto stored =
      end != nullptr ? static_cast<uint32_t>(static_cast<const char*>(end) - text) : length;
  Clear();
  if (stored == 0) {
    SetNull(ValueKind::kString);
    return 1;
  }
  char* buffer = attribute.context.arena->NewArray<char>(static_cast<int>(stored) + 1);
  if (buffer == nullptr) {
    attribute.ReportOutOfMemory();
    return 0;
  }
  std::memcpy(buffer, text, stored);
  buffer[stored] = '\0';
  kind_ = stored >= kStringCapacityLimit ? ValueKind::kText : ValueKind::kString;
  text_.state = 0;
  text_.in_arena = true;
  text_.data = buffer;
  text_.length = stored;
  text_.capacity = stored;
  return 1;
}

int TypedValue::ReadLongValue(TypedValue* target, const CursorAttribute& attribute,
                              uint16_t index) {
  uint32_t length = 0;
  if (attribute.kernel.var_length_get(attribute.context.connection, attribute.cursor,
                                      attribute.record, attribute.column(), index, &length) != 0) {
    attribute.LengthFailed(index);
    return 0;
  }
  ValueKind kind = attribute.text ? ValueKind::kText : ValueKind::kBlob;
  int result = target->ReadWholeValue(attribute, index, length, kind, attribute.text);
  if (result < 0) attribute.PartFailed(index);
  return result > 0 ? 1 : 0;
}

int TypedValue::ReadFixedAttribute(uint16_t cursor, uint32_t record,
                                   const AttributeDescriptor& descriptor,
                                   const CursorReadContext& context) {
  CursorAttribute attribute{cursor, record, descriptor, context, CallsOf(context), false};
  // A single value (every column of an answer) is read straight, not through the reader
  // that ReadCursorValues calls per value of a list.
  if (!attribute.multi_valued()) return ReadFixedValue(this, attribute, kSingleValueIndex);
  return ReadCursorValues(attribute, ReadFixedValue);
}

int TypedValue::ReadStringAttribute(uint16_t cursor, uint32_t record,
                                    const AttributeDescriptor& descriptor,
                                    const CursorReadContext& context) {
  CursorAttribute attribute{cursor, record, descriptor, context, CallsOf(context), false};
  // A single value (every column of an answer) is read straight, not through the reader
  // that ReadCursorValues calls per value of a list.
  if (!attribute.multi_valued()) return ReadStringValue(this, attribute, kSingleValueIndex);
  return ReadCursorValues(attribute, ReadStringValue);
}

int TypedValue::ReadLongAttribute(uint16_t cursor, uint32_t record,
                                  const AttributeDescriptor& descriptor,
                                  const CursorReadContext& context, bool text) {
  CursorAttribute attribute{cursor, record, descriptor, context, CallsOf(context), text};
  if (kind_ == ValueKind::kNone) kind_ = text ? ValueKind::kText : ValueKind::kBlob;
  return ReadCursorValues(attribute, ReadLongValue);
}

}  // namespace dv
