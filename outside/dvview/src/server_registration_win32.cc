// The view class's registration for COM: where a container's OleCreate finds the program.
#include <windows.h>

#include <string>

#include "dvview.h"
#include "platform/wide_text.h"

namespace {

// Built at the first call and shared, so that registering and unregistering address the same key.
const std::wstring& ClassKeyPath() {
  static const std::wstring path = L"CLSID\\" + platform::Utf8ToWide(DVVIEW_CLASS_ID_TEXT);
  return path;
}

bool SetDefaultValue(const std::wstring& path, const std::wstring& value) {
  HKEY key = nullptr;
  // Opens the key when it exists and creates it otherwise, so registering again overwrites the old
  // values.
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // The registry wants the size in bytes with the terminating null included: "ole32.dll" has 9
  // characters and takes 20 bytes.
  const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  const bool ok =
      RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     bytes) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

}  // namespace

DVVIEW_API DvResult DV_STDCALL RegisterViewServer(const char* exe_path) {
  std::wstring path;
  // A path that is not valid UTF-8 is refused here, before anything is written to the registry.
  if (exe_path == nullptr || exe_path[0] == '\0' || !platform::Utf8ToWideStrict(exe_path, &path)) {
    return DVVIEW_ERR_REGISTRATION;
  }
  const std::wstring& key = ClassKeyPath();
  const bool ok = SetDefaultValue(key, L"Dorvane View") &&
                  SetDefaultValue(key + L"\\LocalServer32", path) &&
                  SetDefaultValue(key + L"\\InprocHandler32", L"ole32.dll");
  return ok ? 0 : DVVIEW_ERR_REGISTRATION;
}

DVVIEW_API DvResult DV_STDCALL UnregisterViewServer(void) {
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKeyPath().c_str());
  // A missing key is the wanted end state and counts as success.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? 0 : DVVIEW_ERR_REGISTRATION;
}
