// The kept configurations of an application in its object "_fwstorage" (category 14): the
// byte layout of the value, its reading and its writing.
//
// The value is a sequence of entries, all integers little-endian: L (int32), the L bytes of
// the parameter stream, the name in a 31-byte field padded with NUL bytes, the description
// and its NUL (a single 0 byte without one), the wizard type (int32) and the stream version
// (int32); after the last entry stands the end marker -1 (int32).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "wizards/framework/saved_configuration.h"

namespace dv {

inline constexpr const char kStorageObjectName[] = "_fwstorage";

enum class StorageResult {
  kDone,     // read (or written)
  kDamaged,  // the value is not a sequence of whole entries ending in the marker
  kFailed,   // memory or the kernel failed
};

// Appends the entries of `value` to `list`, each rewound. Every length, name, description
// and number must lie inside the value, and the entries must end in the marker: otherwise
// kDamaged, and `list` is emptied. Out of memory gives kFailed, keeping the entries read.
StorageResult DecodeSavedConfigurations(const uint8_t* value, size_t size,
                                        SavedConfigurationArray& list);

// The value that holds `list` (its entries in order, and the marker).
void EncodeSavedConfigurations(const SavedConfigurationArray& list, std::vector<uint8_t>* value);

// Empties `list` and fills it from "_fwstorage"; an application without the object has an
// empty list. The stored value is never changed here.
StorageResult LoadSavedConfigurations(SavedConfigurationArray& list, void* connection);

// Drops the entries with an empty stream, then replaces the value of "_fwstorage" by the
// list: assembled in memory and written with its length in one transaction (creating the
// object when needed). A failure rolls back, so the previous value stays, and tells the
// user that the configurations were not kept. An empty list deletes the object (or, without
// one, does nothing).
bool StoreSavedConfigurations(SavedConfigurationArray& list, void* connection, void* owner);

}  // namespace dv
