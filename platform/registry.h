// Registry access: the machine's settings tree.
//
// On Windows these are the real registry functions (advapi32). Elsewhere the tree lives in
// the text store $DORVANE_ROOT/registry (its format: platform/README.md), with the same
// semantics as far as the system uses them: key and value names compare without regard to
// case and keep the case they were created with, subkeys enumerate in the registry's order
// (sorted without regard to case), values are typed (string, 32-bit number, binary), and
// every write reaches the store atomically under a lock, so that concurrent processes never
// see a half-written store. Every operation reads the store afresh, so a process sees the
// writes of the others. Both roots live in the one store.
//
// Names and texts are UTF-8 (the Windows side converts them to UTF-16). Key names are at
// most kRegistryKeyNameMax bytes and hold no backslash; a path names a key below a root
// with one backslash between names ("" is the root itself). A malformed store makes every
// operation fail, and no write ever replaces it; RegistryLastError tells what is wrong.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class RegistryRoot { kLocalMachine, kCurrentUser };

// kString: REG_SZ (on Windows REG_EXPAND_SZ and REG_MULTI_SZ read as strings too);
// kDword: a 32-bit number (REG_DWORD); kBinary: bytes (REG_BINARY); kOther: a type that
// the system does not use (Windows only; the store holds none).
enum class RegistryValueType { kNone, kString, kDword, kBinary, kOther };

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
  // key does not exist or cannot be opened. An open key stays this object's until Close,
  // another Open or Create, or the end of the object; a key deleted meanwhile makes the
  // operations on it fail.
  [[nodiscard]] bool Open(RegistryRoot root, const std::string& path, bool writable = false);

  // Opens the key for reading and writing, creating it and any missing parents.
  [[nodiscard]] bool Create(RegistryRoot root, const std::string& path);

  bool IsOpen() const;
  void Close();

  // The name of the subkey at `index` (0, 1, ...) in enumeration order, with the case it
  // was created with; false past the end. The order is that of the names folded to lower
  // case, so "A", "b", "c" enumerate in that order however they were created (and "_x"
  // comes before "A").
  [[nodiscard]] bool EnumerateSubkey(uint32_t index, std::string* name) const;

  // The type of a value; kNone when the value does not exist.
  RegistryValueType ValueType(const std::string& name) const;

  // Typed reads; false when the value is missing or has another type (the output is then
  // unchanged). The empty name is the key's default value. The store keeps any bytes in
  // a string; the Windows registry keeps what converts to UTF-16, i.e. valid UTF-8.
  [[nodiscard]] bool QueryString(const std::string& name, std::string* value) const;
  [[nodiscard]] bool QueryDword(const std::string& name, uint32_t* value) const;
  [[nodiscard]] bool QueryBinary(const std::string& name, std::vector<uint8_t>* value) const;

  // Writes (the key must be open for writing); false on failure: a key opened for reading,
  // a name or value over the limits, a store that cannot be written. A write replaces the
  // value of that name whatever its type was.
  [[nodiscard]] bool SetString(const std::string& name, const std::string& value);
  [[nodiscard]] bool SetDword(const std::string& name, uint32_t value);
  [[nodiscard]] bool SetBinary(const std::string& name, const std::vector<uint8_t>& value);
  [[nodiscard]] bool DeleteValue(const std::string& name);

  // Deletes the subkey `name` (a name, or a path of names below this key) with everything
  // below it; the key must be open for writing. False when there is no such subkey.
  [[nodiscard]] bool DeleteSubkeyTree(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// What made the last failed registry operation of this thread fail, for a log line: a
// malformed store ("registry store <path>: line 7: ..."), a missing key, an I/O or a
// system error. Empty when nothing failed yet.
std::string RegistryLastError();

}  // namespace platform
