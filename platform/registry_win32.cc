// RegistryKey on Windows: the real registry through the wide advapi32 functions, with
// names and texts converted from and to UTF-8.
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform_limits.h"
#include "platform/registry.h"
#include "platform/registry_path.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

thread_local std::string g_last_error;

bool Fail(std::string text) {
  g_last_error = std::move(text);
  return false;
}

// Records a Windows error code with the system's text for it.
bool FailWith(const std::string& what, LONG code) {
  wchar_t* text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = what + ": error " + std::to_string(code);
  if (text != nullptr) {
    std::string system = WideToUtf8(text);
    while (!system.empty() && (system.back() == '\n' || system.back() == '\r')) system.pop_back();
    message += " (" + system + ")";
    LocalFree(text);
  }
  return Fail(message);
}

HKEY RootKey(RegistryRoot root) {
  return root == RegistryRoot::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

struct TypeOfCode {
  DWORD code;
  RegistryValueType type;
};
constexpr TypeOfCode kTypes[] = {
    {REG_SZ, RegistryValueType::kString},       {REG_EXPAND_SZ, RegistryValueType::kString},
    {REG_MULTI_SZ, RegistryValueType::kString}, {REG_DWORD, RegistryValueType::kDword},
    {REG_BINARY, RegistryValueType::kBinary},
};

RegistryValueType TypeOf(DWORD code) {
  for (const TypeOfCode& entry : kTypes)
    if (entry.code == code) return entry.type;
  return RegistryValueType::kOther;
}

// A key path or value name in UTF-16; false for invalid UTF-8, which would otherwise name
// another key after the replacement of its bad bytes.
bool WideName(const std::string& name, std::wstring* wide) {
  if (Utf8ToWideStrict(name, wide)) return true;
  return Fail("registry name is not valid UTF-8");
}

bool CheckedPath(const std::string& path, std::wstring* wide) {
  std::vector<std::string> names;
  if (!SplitKeyPath(path, &names)) return Fail("invalid registry key path \"" + path + "\"");
  return WideName(path, wide);
}

}  // namespace

struct RegistryKey::Impl {
  HKEY key = nullptr;
  bool writable = false;

  ~Impl() {
    if (key != nullptr) RegCloseKey(key);
  }

  // Reads a value's type code and bytes; false (with the last error) when it is missing.
  bool Read(const std::string& name, DWORD* type, std::vector<BYTE>* data) const {
    std::wstring wide;
    if (!WideName(name, &wide)) return false;
    for (;;) {
      DWORD size = 0;
      LONG result = RegQueryValueExW(key, wide.c_str(), nullptr, type, nullptr, &size);
      if (result != ERROR_SUCCESS) return FailWith("registry value \"" + name + "\"", result);
      data->resize(size);
      result = RegQueryValueExW(key, wide.c_str(), nullptr, type, data->data(), &size);
      // The value grew between the two calls: ask again.
      if (result == ERROR_MORE_DATA) continue;
      if (result != ERROR_SUCCESS) return FailWith("registry value \"" + name + "\"", result);
      data->resize(size);
      return true;
    }
  }

  bool Write(const std::string& name, DWORD type, const BYTE* data, size_t size) {
    if (!writable) return Fail("the registry key is open for reading only");
    if (name.size() > kRegistryValueNameMax) return Fail("registry value name too long");
    if (size > kRegistryValueSizeMax) return Fail("registry value too large");
    std::wstring wide;
    if (!WideName(name, &wide)) return false;
    const LONG result = RegSetValueExW(key, wide.c_str(), 0, type, data, static_cast<DWORD>(size));
    if (result != ERROR_SUCCESS) return FailWith("registry value \"" + name + "\"", result);
    return true;
  }
};

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;

bool RegistryKey::Open(RegistryRoot root, const std::string& path, bool writable) {
  Close();
  std::wstring wide;
  if (!CheckedPath(path, &wide)) return false;
  HKEY key = nullptr;
  const REGSAM access = KEY_READ | (writable ? KEY_WRITE : 0);
  const LONG result = RegOpenKeyExW(RootKey(root), wide.c_str(), 0, access, &key);
  if (result != ERROR_SUCCESS) return FailWith("registry key \"" + path + "\"", result);
  impl_ = std::make_unique<Impl>();
  impl_->key = key;
  impl_->writable = writable;
  return true;
}

bool RegistryKey::Create(RegistryRoot root, const std::string& path) {
  Close();
  std::wstring wide;
  if (!CheckedPath(path, &wide)) return false;
  HKEY key = nullptr;
  const LONG result =
      RegCreateKeyExW(RootKey(root), wide.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return FailWith("registry key \"" + path + "\"", result);
  impl_ = std::make_unique<Impl>();
  impl_->key = key;
  impl_->writable = true;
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
  // Windows key names are at most 255 characters, which kRegistryKeyNameMax matches.
  wchar_t buffer[kRegistryKeyNameMax + 1];
  DWORD length = kRegistryKeyNameMax + 1;
  const LONG result =
      RegEnumKeyExW(impl_->key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
  if (result != ERROR_SUCCESS) return FailWith("registry subkey", result);
  *name = WideToUtf8(std::wstring_view(buffer, length));
  return true;
}

RegistryValueType RegistryKey::ValueType(const std::string& name) const {
  if (!impl_) return RegistryValueType::kNone;
  std::wstring wide;
  if (!WideName(name, &wide)) return RegistryValueType::kNone;
  DWORD type = 0;
  const LONG result = RegQueryValueExW(impl_->key, wide.c_str(), nullptr, &type, nullptr, nullptr);
  if (result != ERROR_SUCCESS) {
    FailWith("registry value \"" + name + "\"", result);
    return RegistryValueType::kNone;
  }
  return TypeOf(type);
}

bool RegistryKey::QueryString(const std::string& name, std::string* value) const {
  if (!impl_) return Fail("the registry key is not open");
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!impl_->Read(name, &type, &data)) return false;
  if (TypeOf(type) != RegistryValueType::kString)
    return Fail("registry value \"" + name + "\" is not a string");
  std::wstring text(data.size() / sizeof(wchar_t), L'\0');
  if (!text.empty()) memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
  // The stored terminator (two for a multi-string) is not part of the text; a value
  // written without one keeps all its characters.
  const size_t terminators = type == REG_MULTI_SZ ? 2 : 1;
  for (size_t i = 0; i < terminators && !text.empty() && text.back() == L'\0'; ++i) text.pop_back();
  *value = WideToUtf8(text);
  return true;
}

bool RegistryKey::QueryDword(const std::string& name, uint32_t* value) const {
  if (!impl_) return Fail("the registry key is not open");
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!impl_->Read(name, &type, &data)) return false;
  if (type != REG_DWORD || data.size() != sizeof(uint32_t))
    return Fail("registry value \"" + name + "\" is not a dword");
  memcpy(value, data.data(), sizeof(uint32_t));
  return true;
}

bool RegistryKey::QueryBinary(const std::string& name, std::vector<uint8_t>* value) const {
  if (!impl_) return Fail("the registry key is not open");
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!impl_->Read(name, &type, &data)) return false;
  if (type != REG_BINARY) return Fail("registry value \"" + name + "\" is not binary");
  value->assign(data.begin(), data.end());
  return true;
}

bool RegistryKey::SetString(const std::string& name, const std::string& value) {
  if (!impl_) return Fail("the registry key is not open");
  if (value.size() > kRegistryValueSizeMax) return Fail("registry value too large");
  std::wstring wide;
  if (!Utf8ToWideStrict(value, &wide)) return Fail("registry string is not valid UTF-8");
  // The terminator is stored with the text, as REG_SZ readers expect.
  return impl_->Write(name, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                      (wide.size() + 1) * sizeof(wchar_t));
}

bool RegistryKey::SetDword(const std::string& name, uint32_t value) {
  if (!impl_) return Fail("the registry key is not open");
  return impl_->Write(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

bool RegistryKey::SetBinary(const std::string& name, const std::vector<uint8_t>& value) {
  if (!impl_) return Fail("the registry key is not open");
  return impl_->Write(name, REG_BINARY, value.data(), value.size());
}

bool RegistryKey::DeleteValue(const std::string& name) {
  if (!impl_) return Fail("the registry key is not open");
  if (!impl_->writable) return Fail("the registry key is open for reading only");
  std::wstring wide;
  if (!WideName(name, &wide)) return false;
  const LONG result = RegDeleteValueW(impl_->key, wide.c_str());
  if (result != ERROR_SUCCESS) return FailWith("registry value \"" + name + "\"", result);
  return true;
}

bool RegistryKey::DeleteSubkeyTree(const std::string& name) {
  if (!impl_) return Fail("the registry key is not open");
  if (!impl_->writable) return Fail("the registry key is open for reading only");
  std::wstring wide;
  if (name.empty() || !CheckedPath(name, &wide))
    return Fail("invalid registry subkey \"" + name + "\"");
  const LONG result = RegDeleteTreeW(impl_->key, wide.c_str());
  if (result != ERROR_SUCCESS) return FailWith("registry subkey \"" + name + "\"", result);
  return true;
}

std::string RegistryLastError() {
  return g_last_error;
}

}  // namespace platform
