// What the host's window tests share: a WWW object's definition as dvcedit loads it.
#pragma once

#include <windows.h>

#include <string>

#include "host_session.h"
#include "ui/host_frame.h"

namespace dvhost {

// The definition of object `name` through LoadWWWObject, or "<none>".
inline std::string LoadText(DvceditLibrary& dvcedit, HostSession& session, const char* name) {
  char header[47] = {};
  char* text = nullptr;
  if (dvcedit.load(nullptr, session.connection(), name, header, &text) == 0) return "<none>";
  std::string copy(text);
  HeapFree(GetProcessHeap(), 0, text);
  return copy;
}

}  // namespace dvhost
