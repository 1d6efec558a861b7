// Values between the kernel's payload forms (what callers read and bind) and the stored
// forms of the database: numbers as numbers, money as a decimal amount, dates, times and
// timestamps as ISO texts, texts as UTF-8, Blob data as bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dv_api.h"

namespace dv::kernel {

// ValueKind codes the kernel stores in tables and answers.
enum KindCode : uint8_t {
  kKindNone = 0,
  kKindBoolean = 1,
  kKindChar = 2,
  kKindShort = 3,
  kKindInteger = 4,
  kKindMoney = 5,
  kKindReal = 6,
  kKindString = 7,
  kKindCSString = 8,
  kKindCSIString = 9,
  kKindBinary = 10,
  kKindDate = 11,
  kKindTime = 12,
  kKindTimestamp = 13,
  kKindText = 20,
  kKindNospec = 21,  // Blob
  kKindTinyInt = 45,
  kKindBigInt = 46,
};

namespace codec_detail {

struct KindSize {
  uint8_t kind;
  uint8_t size;
};

inline constexpr KindSize kFixedSizes[] = {
    {kKindBoolean, 1},   {kKindChar, 1},    {kKindShort, 2},  {kKindInteger, 4},
    {kKindMoney, 6},     {kKindReal, 8},    {kKindDate, 4},   {kKindTime, 4},
    {kKindTimestamp, 4}, {kKindTinyInt, 1}, {kKindBigInt, 8},
};

// PayloadSize's answer for every kind code, made from kFixedSizes as the kernel is compiled.
struct PayloadSizes {
  uint8_t size[256] = {};
  constexpr PayloadSizes() {
    for (const KindSize& entry : kFixedSizes) size[entry.kind] = entry.size;
  }
};
inline constexpr PayloadSizes kPayloadSizes;

}  // namespace codec_detail

// The payload size of a fixed-size kind; 0 for the texts and Blob kinds. Inline: a cursor
// read asks it once per value.
inline size_t PayloadSize(uint8_t kind) {
  return codec_detail::kPayloadSizes.size[kind];
}
bool IsStringKind(uint8_t kind);    // String, CSString, CSIString
bool IsVariableKind(uint8_t kind);  // the string kinds, Text, Binary, Blob
bool IsKnownKind(uint8_t kind);

// A stored value as the engine gives it or takes it.
struct StoredValue {
  enum Type { kNull, kInteger, kReal, kText, kBlob } type = kNull;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;  // kText, kBlob
};

// A stored value without a copy of its bytes (they belong to the engine's row).
struct StoredView {
  StoredValue::Type type = StoredValue::kNull;
  int64_t integer = 0;
  double real = 0;
  std::string_view bytes;
};

// Appends the payload form of `value` as a column of `kind` holds it: a fixed-size kind its
// payload (NONE for NULL and for values that do not fit), the others their bytes (nothing
// for NULL: an empty text or Blob is NONE).
void AppendPayload(uint8_t kind, const StoredView& value, std::string* out);
void AppendPayload(uint8_t kind, const StoredValue& value, std::string* out);

// The stored form of a value given in the payload form of `kind` (`length` bytes for the
// variable kinds; a text ends at its NUL when one comes earlier). NONE gives kNull. False
// for a kind the kernel does not bind.
bool StoredFromPayload(uint8_t kind, const void* data, uint32_t length, StoredValue* value);

// The NONE payload of a fixed-size kind (PayloadSize bytes).
void AppendNonePayload(uint8_t kind, std::string* out);

// ISO texts of the stored forms: "YYYY-MM-DD", "HH:MM:SS.mmm", "YYYY-MM-DD HH:MM:SS".
// The parsers take the texts the formatters write (seconds and milliseconds optional) and
// answer false for anything else.
std::string DateToIso(DvDate date);
std::string TimeToIso(DvTime time);
std::string TimestampToIso(DvTimestamp timestamp);
bool DateFromIso(std::string_view text, DvDate* date);
bool TimeFromIso(std::string_view text, DvTime* time);
bool TimestampFromIso(std::string_view text, DvTimestamp* timestamp);

// Whether a stored value fits a column of `kind` with the declared `length` (bytes of a
// String or Char; 0 for none): the range of the integer kinds, the ISO forms of dates and
// times, the length of texts. NULL always fits.
bool FitsColumn(uint8_t kind, uint32_t length, const StoredValue& value);
bool FitsColumn(uint8_t kind, uint32_t length, const StoredView& value);

// The view of a stored value.
StoredView ViewOf(const StoredValue& value);

}  // namespace dv::kernel
