// WwwObjectKind: template, connector or selector, as the object table keeps it in the low
// three bits of an object's flags, with the names of the kinds.
#pragma once

#include <cstdint>

namespace dv {

enum class WwwObjectKind : int32_t {
  kUnknown = -1,   // no kind, or an error
  kTemplate = 0,   // HTD template
  kConnector = 1,  // DVC connector
  kSelector = 2,   // DVS selector
};

// The bits of the object flags (column 7 of the object table) that hold the kind; readers
// ignore the other bits and writers keep them.
inline constexpr uint32_t kWwwObjectKindMask = 0x7;

// Names of the kinds 0, 1 and 2.
inline constexpr const char* kWwwObjectKindNames[3] = {"template", "connector", "selector"};

// The kind that the flags hold; kUnknown for the values 3 to 7 of the kind bits.
constexpr WwwObjectKind WwwObjectKindFromFlags(uint32_t flags) {
  uint32_t bits = flags & kWwwObjectKindMask;
  return bits <= 2 ? static_cast<WwwObjectKind>(bits) : WwwObjectKind::kUnknown;
}

// `flags` with the kind bits set to `kind` and the other bits kept; kUnknown changes
// nothing.
constexpr uint32_t WithWwwObjectKind(uint32_t flags, WwwObjectKind kind) {
  if (kind == WwwObjectKind::kUnknown) return flags;
  return (flags & ~kWwwObjectKindMask) | (static_cast<uint32_t>(kind) & kWwwObjectKindMask);
}

// "template", "connector" or "selector"; null for kUnknown.
constexpr const char* WwwObjectKindName(WwwObjectKind kind) {
  auto code = static_cast<int32_t>(kind);
  return code >= 0 && code <= 2 ? kWwwObjectKindNames[code] : nullptr;
}

}  // namespace dv
