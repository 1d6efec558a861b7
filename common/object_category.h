// ObjectCategory: the kernel's object category numbers that the system uses, and the names
// of the stored setup objects that cross deliverables.
#pragma once

#include <cstdint>

namespace dv {

enum class ObjectCategory : uint8_t {
  kTable = 0,
  kUser = 1,
  kView = 2,
  kQuery = 3,  // shown as cursors
  kProgram = 4,
  kApplication = 7,
  kRole = 10,
  kStoredSetup = 14,  // "_wparams", "_fwstorage"
  kWwwObject = 18,
  kFolder = 19,
  kSequence = 20,
};

// Stored setup objects (category 14) of an application.
inline constexpr const char kWebParametersObjectName[] = "_wparams";
inline constexpr const char kWizardStorageObjectName[] = "_fwstorage";

}  // namespace dv
