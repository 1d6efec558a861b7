// Limits and fixed numbers of the form wizard framework, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv {

// Names of kept configurations and of generated objects: at most 31 bytes.
inline constexpr size_t kWizardNameMax = 31;
// The name field of a kept configuration in "_fwstorage" (padded with NUL bytes).
inline constexpr size_t kStoredNameField = 31;
// The parameter stream grows in steps of this many bytes.
inline constexpr size_t kStreamGrowth = 1024;
// The end marker of the entries in "_fwstorage".
inline constexpr int32_t kStorageEndMarker = -1;
// Catalogue titles: at most 50 bytes.
inline constexpr size_t kCatalogTitleMax = 50;
// Generated-object records grow by this many.
inline constexpr int kGeneratedObjectGrowth = 5;
// MakeUniqueName leaves a wanted name longer than this unchanged (room for the number).
inline constexpr size_t kUniqueNameBaseMax = 25;
// The version of comctl32 the wizard sheets need: 4.72.
inline constexpr uint32_t kCommonControlsMajor = 4;
inline constexpr uint32_t kCommonControlsMinor = 72;

}  // namespace dv
