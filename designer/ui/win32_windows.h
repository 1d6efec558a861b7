// The Win32 windows of the connector document and of modify_www_object, installed as the
// library's window seam when dvcedit.dll is attached. Each runner shows its modal dialog
// over `owner` and answers as the seam (connector_windows.h) says.
#pragma once

#include <windows.h>

#include <string>

#include "designer/connector_windows.h"

namespace dv::ui {

ConnectorWindows& Win32Windows();

// Dialog "Vyberte druh nového objektu" from *choice; 1 with the answer in *choice, 0.
int RunNewObjectDialog(HWND owner, NewObjectChoice* choice);
// Dialog "Editace šablony"; 1 with the answers, 0 when cancelled.
int RunTemplateModeDialog(HWND owner, int* save_choice, int* default_choice);
// Dialog "Návrhář dynamických HTML stránek" on the connector; its end code (1, 2, 1068,
// 40007 or 40016).
int RunDesignerDialog(HWND owner, Connector& connector, int text_button, int template_editable);
// Dialog "DVC konektor" on the connector's text; 1 "Uložit", 2 "Storno", 1069 "Návrhář".
int RunConnectorTextDialog(HWND owner, Connector& connector, int designer_button);
// Dialog "Editace selektoru" on the selector text *text of object `name` (empty or null for
// a new one); 1 with the new text in *text, 0 when cancelled.
int RunSelectorDialog(HWND owner, void* connection, const char* name, std::string* text);

}  // namespace dv::ui
