// Registry access: the machine's settings tree.
//
// On Windows these are the real registry functions (advapi32). Elsewhere the tree lives in
// the text store $DORVANE_ROOT/registry, with the same semantics as far as the system uses
// them: key names compare without regard to case and keep the case they were created with,
// subkeys enumerate in the registry's order (sorted without regard to case), values are
// typed (string, 32-bit number, binary), and every write reaches the store atomically under
// a lock, so that concurrent processes never see a half-written store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class RegistryRoot { kLocalMachine, kCurrentUser };

enum class RegistryValueType { kNone, kString, kDword, kBinary };

// One open key. Movable, not copyable; the key closes when the object dies.
class RegistryKey {
 public:
  RegistryKey();
  ~RegistryKey();
  RegistryKey(RegistryKey&&) noexcept;
  RegistryKey& operator=(RegistryKey&&) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Opens an existing key for reading (writable = false) or reading and writing.
  // `path` uses backslashes, e.g. "SOFTWARE\\Kavrinel\\Dorvane". Returns false when the
  // key does not exist or cannot be opened.
  bool Open(RegistryRoot root, const std::string& path, bool writable = false);

  // Opens the key for reading and writing, creating it and any missing parents.
  bool Create(RegistryRoot root, const std::string& path);

  bool IsOpen() const;
  void Close();

  // The name of the subkey at `index` (0, 1, ...) in enumeration order; false past the end.
  bool EnumerateSubkey(uint32_t index, std::string* name) const;

  // The type of a value; kNone when the value does not exist.
  RegistryValueType ValueType(const std::string& name) const;

  // Typed reads; false when the value is missing or has another type.
  bool QueryString(const std::string& name, std::string* value) const;
  bool QueryDword(const std::string& name, uint32_t* value) const;
  bool QueryBinary(const std::string& name, std::vector<uint8_t>* value) const;

  // Writes (the key must be open for writing); false on failure.
  bool SetString(const std::string& name, const std::string& value);
  bool SetDword(const std::string& name, uint32_t value);
  bool SetBinary(const std::string& name, const std::vector<uint8_t>& value);
  bool DeleteValue(const std::string& name);

  // Deletes the subkey `name` of this key with everything below it.
  bool DeleteSubkeyTree(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
