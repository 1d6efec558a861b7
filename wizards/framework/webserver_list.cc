// The webserver list and its records in the registry.
#include "wizards/framework/webserver_list.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <new>
#include <vector>

#include "common/letters.h"
#include "designer/kernel_strings.h"
#include "designer/presentation.h"
#include "platform/registry.h"
#include "wizards/framework/wizard_texts.h"

namespace dv {
namespace {

// Keeps webserver records in memory and moves them to and from the registry, one subkey per record
// plus the selected name on the parent key. The list's Load and Save handle the parent key and
// leave each subkey to the record's Read and Write, which report their own failures. The selection
// is held as a name, not a pointer, and looked up when asked for, so it survives changes to the
// list. These value names are shared by reading and writing, so changing one makes existing
// records unreadable.
constexpr const char kLastSelectedValue[] = "Last Selected Webserver Name";
constexpr const char kMappedValue[] = "Mapped Extensions";
constexpr const char kDatabasesValue[] = "Databases";
constexpr const char kOsTypeValue[] = "OS Type";
constexpr const char kAliasValue[] = "Script Folder Alias";
constexpr const char kClientValue[] = "DVIC Type";

// The three tables here are indexed by the enum value minus 1, so their order must follow
// WebserverOs and ClientKind in the header.
constexpr const char* kClientPrograms[] = {"dvcgi.exe", "dvisapi.dll", "dvfcgi.exe", "dvlcgi",
                                           "dvcgi"};
constexpr const char* kOsNames[] = {"Windows9x",      "WindowsNT", "Windows2000",
                                    "Novell NetWare", "FreeBSD",   "Linux"};
constexpr const char* kClientNames[] = {"CGI (Windows)", "ISAPI (Windows)", "FastCGI (Windows)",
                                        "LCGI (NetWare)", "CGI (Unix)"};

// Copies at most `max` bytes of `text` into `buffer`, never cutting a UTF-8 sequence.
void CopyCut(char* buffer, const char* text, size_t max) {
  std::string_view value = text != nullptr ? text : "";
  size_t kept = CutUtf8(value, max);
  std::memcpy(buffer, value.data(), kept);
  buffer[kept] = '\0';
}

void ReportServer(void* owner, const char* format, const char* name, MessageIcon icon) {
  char text[512];
  std::snprintf(text, sizeof text, format, name);
  Presentation().ShowMessage(owner, text, kCaptionWizardError, icon);
}

// The old block is freed before the new text is read, so text must not point into the field being
// replaced. An empty text leaves the field null and counts as success.
bool SetText(char** field, const char* text) {
  FreeKernelBlock(*field);
  *field = nullptr;
  if (text == nullptr || text[0] == '\0') return true;
  *field = KernelDupString(text);
  return *field != nullptr;
}

}  // namespace

const char* ClientProgramName(int kind) {
  // Kind 4 gives element 3, "dvlcgi", while 0 or 6 falls back to the first name. The two
  // display-name functions return null in that case, so their callers must check.
  return kind >= 1 && kind <= 5 ? kClientPrograms[kind - 1] : kClientPrograms[0];
}

const char* OsTypeName(int os) {
  return os >= 1 && os <= 6 ? kOsNames[os - 1] : nullptr;
}

const char* ClientKindName(int kind) {
  return kind >= 1 && kind <= 5 ? kClientNames[kind - 1] : nullptr;
}

void WebserverRecord::Clear() {
  FreeKernelBlock(alias);
  FreeKernelBlock(databases);
  alias = databases = nullptr;
  os_type = client_kind = mapped_extensions = 0;
  name[0] = '\0';
}

void WebserverRecord::SetName(const char* text) {
  CopyCut(name, text, kWebserverNameMax);
}

bool WebserverRecord::SetAlias(const char* text) {
  return SetText(&alias, text);
}

bool WebserverRecord::SetDatabases(const char* text) {
  return SetText(&databases, text);
}

bool WebserverRecord::Read(void* owner, const char* subkey) {
  // Clearing also blanks the name, so subkey must not point at this record's own name.
  Clear();
  SetName(subkey);
  platform::RegistryKey key;
  uint32_t mapped = 0, os = 0, client = 0;
  std::string databases_text, alias_text;
  // The chain stops at the first value that is missing. Results go to locals first, so the fields
  // are filled only once all five have been read.
  bool read = key.Open(platform::RegistryRoot::kLocalMachine,
                       std::string(kWebserverListKey) + "\\" + name) &&
              key.QueryDword(kMappedValue, &mapped) &&
              key.QueryString(kDatabasesValue, &databases_text) &&
              key.QueryDword(kOsTypeValue, &os) && key.QueryString(kAliasValue, &alias_text) &&
              key.QueryDword(kClientValue, &client);
  if (read) {
    mapped_extensions = static_cast<int>(mapped);
    os_type = static_cast<int>(os);
    client_kind = static_cast<int>(client);
    read = SetDatabases(databases_text.c_str()) && SetAlias(alias_text.c_str());
  }
  if (!read) {
    // The report comes before Clear, which would blank the name it shows.
    ReportServer(owner, "Nelze přečíst údaje o webserveru %s.", name, MessageIcon::kWarning);
    Clear();
  }
  return read;
}

bool WebserverRecord::Write(void* owner) const {
  platform::RegistryKey key;
  // Stops at the first failure, and values already set stay in the registry. Null texts are
  // written as "", which Read turns back into null.
  bool written = key.Create(platform::RegistryRoot::kLocalMachine,
                            std::string(kWebserverListKey) + "\\" + name) &&
                 key.SetDword(kMappedValue, static_cast<uint32_t>(mapped_extensions)) &&
                 key.SetString(kDatabasesValue, databases != nullptr ? databases : "") &&
                 key.SetDword(kOsTypeValue, static_cast<uint32_t>(os_type)) &&
                 key.SetString(kAliasValue, alias != nullptr ? alias : "") &&
                 key.SetDword(kClientValue, static_cast<uint32_t>(client_kind));
  if (!written) {
    ReportServer(owner, "Nelze uložit údaje o webserveru %s.", name, MessageIcon::kWarning);
  }
  return written;
}

bool WebserverList::Load(void* owner) {
  Clear();
  selected_[0] = '\0';
  platform::RegistryKey key;
  // A key that cannot be opened is the normal state before the first save, so it yields an empty
  // list and success.
  if (!key.Open(platform::RegistryRoot::kLocalMachine, kWebserverListKey)) return true;
  std::string selected;
  // A missing selected name is no error; the selection just stays empty.
  if (key.QueryString(kLastSelectedValue, &selected)) SetSelectedName(selected.c_str());
  std::vector<std::string> names;
  std::string subkey;
  // All names are collected before any record is read, because enumeration only runs upwards and
  // the list is built downwards. Subkeys A, B and C at indexes 0 to 2 are added as C, B, A.
  for (uint32_t index = 0; key.EnumerateSubkey(index, &subkey); ++index) names.push_back(subkey);
  bool all_read = true;
  // From the last index down, as the list has always been built.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    auto* record = new (std::nothrow) WebserverRecord;
    // Ownership passes to the list only when Add succeeds. In each of the three failing cases the
    // record is still held here and is deleted; the loop then goes on with the next name.
    if (record == nullptr || !record->Read(owner, it->c_str()) || Add(record) < 0) {
      delete record;
      all_read = false;
    }
  }
  return all_read;
}

bool WebserverList::Save(void* owner) const {
  if (Count() == 0) return true;
  platform::RegistryKey key;
  if (!key.Create(platform::RegistryRoot::kLocalMachine, kWebserverListKey) ||
      !key.SetString(kLastSelectedValue, selected_)) {
    return false;
  }
  bool all_written = true;
  // Write stands on the left of && so that it still runs for the remaining records after one has
  // failed.
  for (int i = 0; i < Count(); ++i) all_written = At(i)->Write(owner) && all_written;
  return all_written;
}

WebserverRecord* WebserverList::FindByName(const char* name) const {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < Count(); ++i) {
    // Names differing only in case count as the same, and the earliest in the list wins.
    if (CompareNoCase(At(i)->name, name) == 0) return At(i);
  }
  return nullptr;
}

void WebserverList::SetSelected(const WebserverRecord* record) {
  SetSelectedName(record != nullptr ? record->name : "");
}

void WebserverList::SetSelectedName(const char* name) {
  CopyCut(selected_, name, kWebserverNameMax);
}

WebserverRecord* WebserverList::Selected() const {
  // An empty selection is answered without a search, so it cannot match a record with an empty
  // name.
  return selected_[0] == '\0' ? nullptr : FindByName(selected_);
}

}  // namespace dv
