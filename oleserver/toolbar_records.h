// The browser's toolbar as the presentation library's SetToolbar takes it: packed 13-byte
// records {size 13 (16-bit), kind (16-bit), image (32-bit), command (16-bit), flags
// (16-bit), a zero byte}, little-endian, ended by a record of kind 4.
#pragma once

#include <cstdint>
#include <vector>

namespace dv::ole {

inline constexpr int kToolbarRecordSize = 13;
// Set in the folder-mode button's kind while categories come first (shown pressed).
inline constexpr uint16_t kToolbarPressed = 0x80;

// The records: local help, folder mode, one level up, the end.
std::vector<uint8_t> BuildBrowserToolbar(bool categories_first);

}  // namespace dv::ole
