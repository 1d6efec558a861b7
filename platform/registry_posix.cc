// RegistryKey on POSIX: every operation reads the text store $DORVANE_ROOT/registry
// afresh (or its text kept once per process, platform/settings_snapshot.h); every write
// changes it under the store's lock and replaces it atomically.
#include <errno.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/directories.h"
#include "platform/file_lock.h"
#include "platform/platform_limits.h"
#include "platform/registry.h"
#include "platform/registry_path.h"
#include "platform/registry_store.h"
#include "platform/settings_snapshot.h"

namespace platform {
namespace {

constexpr const char kStoreName[] = "registry";
constexpr const char kLockSuffix[] = ".lock";
constexpr unsigned kNewStoreMode = 0640;

thread_local std::string g_last_error;

bool Fail(std::string text) {
  g_last_error = std::move(text);
  return false;
}

std::string StorePath() {
  return JoinPath(DorvaneRoot(), kStoreName);
}

// Reads the store at `path`; a missing file is an empty store. False (with the reason in
// the last error) when the file cannot be read or is malformed. A write reads it `fresh`,
// never from what this process kept.
bool LoadStore(const std::string& path, RegistryStore* store, bool fresh = false) {
  std::string text;
  bool missing = false;
  if (fresh) ForgetSettingsFile(path);
  if (!ReadSettingsFile(path, kRegistryStoreSizeMax, &text, &missing)) {
    std::string ignored;
    if (missing) return store->Parse("", &ignored);
    return Fail("registry store " + path + ": cannot be read, or larger than " +
                std::to_string(kRegistryStoreSizeMax) + " bytes");
  }
  std::string error;
  if (!store->Parse(text, &error)) return Fail("registry store " + path + ": " + error);
  return true;
}

// A store as readers hold it: their own, or the one kept for the process.
using StoreHolder = std::shared_ptr<RegistryStore>;

// Loads the store at `path` for reading into `holder`: false (with the last error) as
// LoadStore. While the settings are kept for the process (platform/settings_snapshot.h)
// the store is parsed once per kept text and shared.
bool LoadForReading(const std::string& path, StoreHolder* holder) {
  const unsigned long generation = SettingsGeneration();
  if (generation == 0) {
    *holder = std::make_shared<RegistryStore>();
    return LoadStore(path, holder->get());
  }
  struct Kept {
    unsigned long generation = 0;
    std::string path;
    StoreHolder store;
    std::string error;  // empty when the store loaded
  };
  static std::mutex mutex;
  // Never destroyed: a reader may run while the process ends.
  static auto* kept = new Kept();
  std::lock_guard<std::mutex> lock(mutex);
  if (kept->generation != generation || kept->path != path || !kept->store) {
    auto store = std::make_shared<RegistryStore>();
    kept->error = LoadStore(path, store.get()) ? "" : g_last_error;
    kept->generation = generation;
    kept->path = path;
    kept->store = std::move(store);
  }
  if (!kept->error.empty()) return Fail(kept->error);
  *holder = kept->store;
  return true;
}

// Changes the store at `path` under its lock: loads it, runs `change` on it and, when
// `change` answers true, writes it back. A malformed store is never written over.
template <typename Change>
bool UpdateStore(const std::string& path, Change change) {
  FileLock lock;
  if (!lock.OpenAndLock(path + kLockSuffix, kRegistryLockTimeoutMs))
    return Fail("registry store " + path + ": cannot take the lock " + path + kLockSuffix);
  RegistryStore store;
  if (!LoadStore(path, &store, true)) return false;
  bool write = false;
  if (!change(&store, &write)) return false;
  if (!write) return true;
  const std::string text = store.Render();
  if (text.size() > kRegistryStoreSizeMax)
    return Fail("registry store " + path + ": would grow past " +
                std::to_string(kRegistryStoreSizeMax) + " bytes");
  struct stat info;
  const unsigned mode = stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : kNewStoreMode;
  const bool written = WriteFileAtomically(path, text, mode);
  ForgetSettingsFile(path);
  if (!written) return Fail("registry store " + path + ": cannot be written");
  return true;
}

}  // namespace

struct RegistryKey::Impl {
  std::string store_path;
  RegistryRoot root;
  std::vector<std::string> names;
  bool writable;

  // Loads the store and finds this key in it; null (with the last error) when the store
  // is unreadable or the key is gone.
  const RegistryNode* Load(StoreHolder* store) const {
    if (!LoadForReading(store_path, store)) return nullptr;
    const RegistryNode* node = (*store)->FindKey(root, names);
    if (node == nullptr) Fail("the registry key no longer exists");
    return node;
  }

  const RegistryValue* LoadValue(StoreHolder* store, const std::string& name) const {
    const RegistryNode* node = Load(store);
    if (node == nullptr) return nullptr;
    const RegistryValue* value = node->FindValue(name);
    if (value == nullptr) Fail("no registry value \"" + name + "\"");
    return value;
  }

  bool Write(RegistryValue value) {
    if (!writable) return Fail("the registry key is open for reading only");
    if (value.name.size() > kRegistryValueNameMax) return Fail("registry value name too long");
    if (value.data.size() > kRegistryValueSizeMax) return Fail("registry value too large");
    return UpdateStore(store_path, [&](RegistryStore* store, bool* write) {
      RegistryNode* node = store->FindKey(root, names);
      if (node == nullptr) return Fail("the registry key no longer exists");
      node->SetValue(std::move(value));
      *write = true;
      return true;
    });
  }
};

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;

bool RegistryKey::Open(RegistryRoot root, const std::string& path, bool writable) {
  Close();
  std::vector<std::string> names;
  if (!SplitKeyPath(path, &names)) return Fail("invalid registry key path \"" + path + "\"");
  auto impl = std::make_unique<Impl>(Impl{StorePath(), root, std::move(names), writable});
  StoreHolder store;
  if (!LoadForReading(impl->store_path, &store)) return false;
  if (store->FindKey(root, impl->names) == nullptr) return Fail("no registry key \"" + path + "\"");
  impl_ = std::move(impl);
  return true;
}

bool RegistryKey::Create(RegistryRoot root, const std::string& path) {
  Close();
  std::vector<std::string> names;
  if (!SplitKeyPath(path, &names)) return Fail("invalid registry key path \"" + path + "\"");
  auto impl = std::make_unique<Impl>(Impl{StorePath(), root, std::move(names), true});
  if (!EnsureDirectory(DorvaneRoot())) return Fail("cannot create the directory " + DorvaneRoot());
  const bool ok = UpdateStore(impl->store_path, [&](RegistryStore* store, bool* write) {
    if (store->FindKey(root, impl->names) == nullptr) {
      store->CreateKey(root, impl->names);
      *write = true;
    }
    return true;
  });
  if (!ok) return false;
  impl_ = std::move(impl);
  return true;
}

bool RegistryKey::IsOpen() const {
  return impl_ != nullptr;
}

void RegistryKey::Close() {
  impl_.reset();
}

bool RegistryKey::EnumerateSubkey(uint32_t index, std::string* name) const {
  if (!impl_) return Fail("the registry key is not open");
  StoreHolder store;
  const RegistryNode* node = impl_->Load(&store);
  if (node == nullptr) return false;
  if (index >= node->subkeys().size()) return Fail("no more subkeys");
  *name = node->subkeys()[index]->name();
  return true;
}

RegistryValueType RegistryKey::ValueType(const std::string& name) const {
  if (!impl_) return RegistryValueType::kNone;
  StoreHolder store;
  const RegistryValue* value = impl_->LoadValue(&store, name);
  return value == nullptr ? RegistryValueType::kNone : value->type;
}

bool RegistryKey::QueryString(const std::string& name, std::string* value) const {
  if (!impl_) return Fail("the registry key is not open");
  StoreHolder store;
  const RegistryValue* found = impl_->LoadValue(&store, name);
  if (found == nullptr) return false;
  if (found->type != RegistryValueType::kString)
    return Fail("registry value \"" + name + "\" is not a string");
  *value = found->data;
  return true;
}

bool RegistryKey::QueryDword(const std::string& name, uint32_t* value) const {
  if (!impl_) return Fail("the registry key is not open");
  StoreHolder store;
  const RegistryValue* found = impl_->LoadValue(&store, name);
  if (found == nullptr) return false;
  if (found->type != RegistryValueType::kDword)
    return Fail("registry value \"" + name + "\" is not a dword");
  *value = found->number;
  return true;
}

bool RegistryKey::QueryBinary(const std::string& name, std::vector<uint8_t>* value) const {
  if (!impl_) return Fail("the registry key is not open");
  StoreHolder store;
  const RegistryValue* found = impl_->LoadValue(&store, name);
  if (found == nullptr) return false;
  if (found->type != RegistryValueType::kBinary)
    return Fail("registry value \"" + name + "\" is not binary");
  value->assign(found->data.begin(), found->data.end());
  return true;
}

bool RegistryKey::SetString(const std::string& name, const std::string& value) {
  if (!impl_) return Fail("the registry key is not open");
  return impl_->Write(RegistryValue{name, RegistryValueType::kString, value, 0});
}

bool RegistryKey::SetDword(const std::string& name, uint32_t value) {
  if (!impl_) return Fail("the registry key is not open");
  return impl_->Write(RegistryValue{name, RegistryValueType::kDword, "", value});
}

bool RegistryKey::SetBinary(const std::string& name, const std::vector<uint8_t>& value) {
  if (!impl_) return Fail("the registry key is not open");
  std::string bytes(value.begin(), value.end());
  return impl_->Write(RegistryValue{name, RegistryValueType::kBinary, std::move(bytes), 0});
}

bool RegistryKey::DeleteValue(const std::string& name) {
  if (!impl_) return Fail("the registry key is not open");
  if (!impl_->writable) return Fail("the registry key is open for reading only");
  return UpdateStore(impl_->store_path, [&](RegistryStore* store, bool* write) {
    RegistryNode* node = store->FindKey(impl_->root, impl_->names);
    if (node == nullptr) return Fail("the registry key no longer exists");
    if (!node->RemoveValue(name)) return Fail("no registry value \"" + name + "\"");
    *write = true;
    return true;
  });
}

bool RegistryKey::DeleteSubkeyTree(const std::string& name) {
  if (!impl_) return Fail("the registry key is not open");
  if (!impl_->writable) return Fail("the registry key is open for reading only");
  std::vector<std::string> below;
  if (name.empty() || !SplitKeyPath(name, &below))
    return Fail("invalid registry subkey \"" + name + "\"");
  return UpdateStore(impl_->store_path, [&](RegistryStore* store, bool* write) {
    RegistryNode* node = store->FindKey(impl_->root, impl_->names);
    if (node == nullptr) return Fail("the registry key no longer exists");
    for (size_t i = 0; node != nullptr && i + 1 < below.size(); ++i)
      node = node->FindSubkey(below[i]);
    if (node == nullptr || !node->RemoveSubkey(below.back()))
      return Fail("no registry subkey \"" + name + "\"");
    *write = true;
    return true;
  });
}

std::string RegistryLastError() {
  return g_last_error;
}

}  // namespace platform
