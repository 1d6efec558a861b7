// The webservers the user has set up on this workstation, kept in the registry key
// HKLM\SOFTWARE\Kavrinel\Dorvane\WWWEdit\FW Webserver List: one subkey per webserver and
// the name of the selected one.
#pragma once

#include <cstddef>

#include "common/pointer_array.h"

namespace dv {

inline constexpr const char kWebserverListKey[] =
    "SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit\\FW Webserver List";
inline constexpr size_t kWebserverNameMax = 255;

enum WebserverOs : int {
  kOsWindows9x = 1,
  kOsWindowsNt = 2,
  kOsWindows2000 = 3,
  kOsNetWare = 4,
  kOsFreeBsd = 5,
  kOsLinux = 6,
};
enum ClientKind : int {
  kClientCgiWindows = 1,
  kClientIsapi = 2,
  kClientFastCgi = 3,
  kClientLcgi = 4,
  kClientCgiUnix = 5,
};

// The file name of the client program of `kind` ("dvcgi.exe" for an unknown kind).
const char* ClientProgramName(int kind);
// The display names ("Windows9x" ..., "CGI (Windows)" ...); null outside 1-6 or 1-5.
const char* OsTypeName(int os);
const char* ClientKindName(int kind);

struct WebserverRecord {
  WebserverRecord() = default;
  ~WebserverRecord() { Clear(); }
  WebserverRecord(const WebserverRecord&) = delete;
  WebserverRecord& operator=(const WebserverRecord&) = delete;

  // Frees both texts and zeroes the record.
  void Clear();
  // At most 255 bytes, never cutting a UTF-8 sequence.
  void SetName(const char* text);
  // Kernel-heap copies (null or "" clears); false when memory is short.
  bool SetAlias(const char* text);
  bool SetDatabases(const char* text);
  // Reads the subkey `name`; all five values must be there (a missing one is reported
  // with "Nelze přečíst údaje o webserveru %s.", the record cleared, false).
  bool Read(void* owner, const char* name);
  // Writes the subkey (a failure is reported with "Nelze uložit údaje o webserveru %s.").
  bool Write(void* owner) const;

  int os_type = 0;
  int client_kind = 0;
  int mapped_extensions = 0;
  char* alias = nullptr;
  char* databases = nullptr;
  char name[kWebserverNameMax + 1] = {};
};

class WebserverList : public ObjectArray<WebserverRecord> {
 public:
  // Empties the list, then reads the key (a missing key is an empty list). Records that
  // cannot be read are left out and reported; the load then fails at its end.
  bool Load(void* owner);
  // Writes the selected name and every record; an empty list writes nothing.
  bool Save(void* owner) const;
  // The first record of that name, compared without regard to case, or null.
  WebserverRecord* FindByName(const char* name) const;
  void SetSelected(const WebserverRecord* record);
  void SetSelectedName(const char* name);
  // The record named by the selected name; null when none or unknown.
  WebserverRecord* Selected() const;
  const char* selected_name() const { return selected_; }

 private:
  char selected_[kWebserverNameMax + 1] = {};
};

}  // namespace dv
