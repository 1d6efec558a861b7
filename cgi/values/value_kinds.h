// The kinds a TypedValue holds: their names as dvcgi writes and reads them, and the traits
// (payload size, family) that the value operations look up instead of branching.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/value_kind.h"

namespace dv {

// Trait bits of a kind.
enum KindTrait : uint8_t {
  kTraitHeld = 1,      // a TypedValue can hold it
  kTraitText = 2,      // String, CSString, CSIString, Text
  kTraitString = 4,    // String, CSString, CSIString (not Text)
  kTraitInteger = 8,   // TinyInt, Short, Integer, BigInt
  kTraitNumeric = 16,  // the integer kinds, Money, Real
  kTraitBlob = 32,     // Blob
  kTraitDateTime = 64  // Date, Time, Timestamp
};

struct KindTraits {
  uint8_t traits = 0;
  // Bytes of a fixed value (0 for the text kinds, Blob and kinds never held).
  uint8_t size = 0;
  // The display name, null for kinds never held.
  const char* name = nullptr;
};

// The traits of any code (all zero for codes that are never held).
const KindTraits& TraitsOf(ValueKind kind);

inline bool HasTrait(ValueKind kind, uint8_t trait) {
  return (TraitsOf(kind).traits & trait) != 0;
}
inline bool IsHeldKind(ValueKind kind) {
  return HasTrait(kind, kTraitHeld);
}
// A text kind or Blob: the kinds with a text payload.
inline bool HasTextPayloadKind(ValueKind kind) {
  return HasTrait(kind, static_cast<uint8_t>(kTraitText | kTraitBlob));
}

// The display name of a kind ("Boolean" ... "Blob", "TinyInt", "BigInt"), null for 0 and the
// kinds never held (Binary among them).
const char* GetValueKindName(ValueKind kind);

// The kind whose name the first `length` characters of `text` (all of it when 0) begin,
// without regard to case, trying the names in the order boolean, char, tinyint, short,
// integer, bigint, money, real, string, csstring, csistring, text, date, time, timestamp,
// blob, binary: "t" gives TinyInt, "te" Text, "bin" Blob. A text longer than a name does
// not match it. Kind 0 for no match, a null text and an empty text.
ValueKind ParseValueKind(const char* text, size_t length);

}  // namespace dv
