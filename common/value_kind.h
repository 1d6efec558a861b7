// ValueKind: the kernel's attribute type codes, as dvcgi and dvcedit use them, and the
// kernel's names of the codes.
#pragma once

#include <cstdint>

namespace dv {

// One unsigned byte; the codes are the kernel's. A TypedValue of dvcgi holds only some of
// them (see cgi/values); the others occur as column types of the database.
enum class ValueKind : uint8_t {
  kNone = 0,
  kBoolean = 1,
  kChar = 2,
  kShort = 3,
  kInteger = 4,
  kMoney = 5,
  kReal = 6,
  kString = 7,
  kCSString = 8,
  kCSIString = 9,
  kBinary = 10,
  kDate = 11,
  kTime = 12,
  kTimestamp = 13,
  kPointer = 14,
  kBipointer = 15,
  kAutorizace = 16,
  kDatumovka = 17,
  kHistorie = 18,
  kRaster = 19,
  kText = 20,
  kNospec = 21,
  kBlob = kNospec,  // binary large objects: the name dvcgi uses for Nospec
  kSignature = 22,
  kTinyInt = 45,
  kBigInt = 46,
};

// The kernel's names of the codes 0 to 22, one per code (dvcedit shows column types by them;
// entries fit its 32-byte fields).
inline constexpr const char* kValueKindNames[23] = {
    "unknown",  "Boolean",   "Char",     "Short",     "Integer",    "Money",
    "Real",     "String",    "CSString", "CSIString", "Binary",     "Date",
    "Time",     "Timestamp", "Pointer",  "Bipointer", "Autorizace", "Datumovka",
    "Historie", "Raster",    "Text",     "Nospec",    "Signature",
};

// The kernel's name of a code: the table above, "TinyInt" and "BigInt" for 45 and 46, null
// for every other code.
constexpr const char* ValueKindName(ValueKind kind) {
  auto code = static_cast<uint8_t>(kind);
  if (code < sizeof(kValueKindNames) / sizeof(kValueKindNames[0])) return kValueKindNames[code];
  if (kind == ValueKind::kTinyInt) return "TinyInt";
  if (kind == ValueKind::kBigInt) return "BigInt";
  return nullptr;
}

}  // namespace dv
