// The shell's folder dialog and the open-file dialog for a program, with UTF-8 paths.
#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "dvprezen_services.h"
#include "platform/wide_text.h"

namespace {

constexpr const char kProgramTitle[] = "Vyhledat program";
// Filter pairs, each part ended by a zero, the list by two.
constexpr wchar_t kProgramFilter[] = L"Programy (*.exe)\0*.exe\0Všechny soubory (*.*)\0*.*\0";
constexpr DWORD kWidePathMax = 32768;

// Copies `path` into the caller's buffer when it fits with its terminating zero.
int GiveBack(const std::wstring& path, char* buffer, int size) {
  std::string utf8 = platform::WideToUtf8(path);
  if (utf8.size() + 1 > static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, utf8.c_str(), utf8.size() + 1);
  return 1;
}

// Selects the proposed folder once the dialog is up.
int CALLBACK FolderDialogCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED && data != 0)
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

DVPREZEN_API int DV_STDCALL BrowseForFolder(void* owner, const char* title, char* folder,
                                            int size) {
  if (folder == nullptr || size <= 0) return 0;
  std::wstring wide_title = platform::Utf8ToWide(title != nullptr ? title : "");
  std::wstring proposal = platform::Utf8ToWide(folder);
  BROWSEINFOW info = {};
  info.hwndOwner = static_cast<HWND>(owner);
  info.lpszTitle = wide_title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = FolderDialogCallback;
  info.lParam = proposal.empty() ? 0 : reinterpret_cast<LPARAM>(proposal.c_str());
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  int result = 0;
  if (chosen != nullptr) {
    wchar_t path[MAX_PATH] = {};
    if (SHGetPathFromIDListW(chosen, path)) result = GiveBack(path, folder, size);
    CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}

DVPREZEN_API int DV_STDCALL BrowseForProgram(void* owner, char* path, int size) {
  if (path == nullptr || size <= 0) return 0;
  std::wstring file(kWidePathMax, L'\0');
  std::wstring proposal = platform::Utf8ToWide(path);
  if (proposal.size() < kWidePathMax) proposal.copy(file.data(), proposal.size());
  std::wstring title = platform::Utf8ToWide(kProgramTitle);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = static_cast<HWND>(owner);
  dialog.lpstrFilter = kProgramFilter;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = kWidePathMax;
  dialog.lpstrTitle = title.c_str();
  // The process's current folder stays: the caller's relative paths go on working.
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return 0;
  file.resize(file.find(L'\0'));
  return GiveBack(file, path, size);
}
