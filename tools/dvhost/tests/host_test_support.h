// What the host's window tests share: a WWW object's definition as dvcedit loads it.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "editor_test_support.h"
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

// Selects the frame's row of object `name` (the list shows stored names); false when it is
// not listed.
inline bool SelectObject(HWND list, const char* name) {
  int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    if (Cell(list, row, 0) != name) continue;
    SelectRow(list, row);
    return true;
  }
  return false;
}

}  // namespace dvhost
