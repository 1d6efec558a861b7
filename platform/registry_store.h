// The registry store of the POSIX side: the tree of keys and typed values in memory, and
// its text form (read strictly, written canonically; format in platform/README.md).
//
// The store is a value: read from text, changed, written back as text. It does no I/O and
// takes no locks; registry_posix.cc loads it for every operation under the store's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace platform {

struct RegistryValue {
  std::string name;
  RegistryValueType type = RegistryValueType::kNone;
  std::string data;     // kString: the text; kBinary: the bytes
  uint32_t number = 0;  // kDword
};

// One key: its name as created, its values in the order they were first set, and its
// subkeys kept in enumeration order. A node owns its subkeys.
class RegistryNode {
 public:
  explicit RegistryNode(std::string name = "");
  RegistryNode(const RegistryNode&) = delete;
  RegistryNode& operator=(const RegistryNode&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<RegistryNode>>& subkeys() const { return subkeys_; }
  const std::vector<RegistryValue>& values() const { return values_; }

  // The subkey of that name (without regard to case), or null.
  RegistryNode* FindSubkey(std::string_view name) const;
  // The subkey of that name, added in its place of the order when missing.
  RegistryNode* AddSubkey(std::string_view name);
  // Removes the subkey with everything below it; false when missing.
  [[nodiscard]] bool RemoveSubkey(std::string_view name);

  // The value of that name (without regard to case), or null.
  const RegistryValue* FindValue(std::string_view name) const;
  // Sets a value: replaces type and data of an existing one, or appends a new one.
  void SetValue(RegistryValue value);
  [[nodiscard]] bool RemoveValue(std::string_view name);

  // Removes every value and subkey.
  void Clear();

 private:
  // The position of the first subkey whose folded name is not less than `folded`.
  size_t LowerBound(const std::u16string& folded) const;
  // The subkey whose folded name is `folded`, or null.
  RegistryNode* FindFolded(const std::u16string& folded) const;

  std::string name_;
  std::u16string folded_;
  std::vector<RegistryValue> values_;
  std::vector<std::unique_ptr<RegistryNode>> subkeys_;
};

class RegistryStore {
 public:
  RegistryStore() = default;
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  // Replaces the tree with the one `text` describes. Empty text (or only blank and
  // comment lines) is an empty store. On a malformed text the store is left empty, false
  // is returned and `error` says where and what ("line 3: unknown line \"qword\" ...").
  [[nodiscard]] bool Parse(std::string_view text, std::string* error);

  // The canonical text: the header, then every key in enumeration order (depth first),
  // each followed by its values.
  std::string Render() const;

  RegistryNode& Root(RegistryRoot root) { return roots_[RootIndex(root)]; }

  // The key at `names` below `root`, or null (FindKey); created with its parents when
  // missing (CreateKey).
  RegistryNode* FindKey(RegistryRoot root, const std::vector<std::string>& names);
  RegistryNode* CreateKey(RegistryRoot root, const std::vector<std::string>& names);

 private:
  static size_t RootIndex(RegistryRoot root) { return root == RegistryRoot::kCurrentUser; }
  void Clear();

  RegistryNode roots_[2];
};

}  // namespace platform
