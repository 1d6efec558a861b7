// The callbacks of CreateObjectAskingName that ask in the name dialog and report in message
// boxes: shared by AskNameAndCreateObject and the text editor's first save.
#pragma once

#include <windows.h>

#include "dvprezen.h"

namespace dv::prezen {

struct CreatePrompt {
  void* connection;
  HWND owner;
  const char* prompt;
};

// `context` is a CreatePrompt.
int DV_STDCALL AskInDialog(void* context, char* name);
void DV_STDCALL ReportInBox(void* context, int message);

}  // namespace dv::prezen
