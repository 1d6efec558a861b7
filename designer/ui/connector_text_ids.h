// Dialog "DVC konektor" (116), the connector text window: its template, icons, bitmap and
// control ids.
#pragma once

#define IDD_CONNECTOR_TEXT 116
#define IDI_DESIGNER 116
#define IDI_TEXT_DESIGNER_BUTTON 128
#define IDB_PASTE 1049
#define IDC_TEXT_VARIABLES_LABEL 1046
#define IDC_TEXT_VARIABLES 1047
#define IDC_TEXT_PASTE 1049
#define IDC_TEXT_FIELD 1067
#define IDC_TEXT_DESIGNER 1069
#define IDC_TEXT_HELP 1107
