// The 32-bit parameter of a tree item or list row: kind in bits 16-23, index or object
// number in the low 16 bits, and for object rows the flags byte in bits 24-31.
#pragma once

#include <cstdint>

#include "oleserver/server_limits.h"

namespace dv::ole {

constexpr uint32_t MakeItemParam(uint16_t kind, uint16_t index) {
  return (static_cast<uint32_t>(kind) << 16) | index;
}

// An object row: flags << 24 | category << 16 | number.
constexpr uint32_t MakeObjectParam(uint8_t flags, uint8_t category, uint16_t number) {
  return (static_cast<uint32_t>(flags) << 24) | (static_cast<uint32_t>(category) << 16) | number;
}

// The kind: bits 16-23, so that an object row's flags never change it.
constexpr uint16_t ParamKind(uint32_t param) { return (param >> 16) & 0xFF; }
constexpr uint16_t ParamIndex(uint32_t param) { return param & 0xFFFF; }
constexpr uint8_t ParamFlags(uint32_t param) { return static_cast<uint8_t>(param >> 24); }

// Rows are found by their low 24 bits (kind and index, not the flags).
constexpr bool SameRow(uint32_t a, uint32_t b) { return ((a ^ b) & 0xFFFFFF) == 0; }

inline constexpr uint32_t kParentRowParam = MakeItemParam(kKindFolder, kIndexParentRow);
inline constexpr uint32_t kNewFolderParam = MakeItemParam(kKindFolder, kIndexNone);
inline constexpr uint32_t kServerParam = MakeItemParam(kKindServer, 0);
inline constexpr uint32_t kOpenServerParam = MakeItemParam(kKindOpenServer, 0);

}  // namespace dv::ole
