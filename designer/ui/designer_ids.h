// The connector designer window (dialog 102) with its menu 129 and the about box (dialog
// 130): template, menu, icon, bitmap and control ids.
#pragma once

#define IDD_DESIGNER 102
#define IDR_DESIGNER_MENU 129
#define IDD_ABOUT 130

#define IDC_COMPONENT_LIST 1006
#define IDC_CREATE 1007
#define IDC_CHANGE 1008
#define IDC_DELETE 1009
#define IDC_UP 1017
#define IDC_DOWN 1018
#define IDC_TEXT_EDITOR_BUTTON 1068
#define IDC_STATUS_BAR 1096
#define IDC_TOP_LINE 1117
#define IDC_BOTTOM_LINE 1118
#define IDC_ABOUT_TEXT 1200
#define IDC_ABOUT_VERSION 1201

#define IDI_CHANGE 124
#define IDI_DELETE 125
#define IDI_CREATE 126
#define IDI_TEXT_EDITOR 127
#define IDI_UP 129
#define IDI_DOWN 130
#define IDI_OK 131
#define IDB_DELETE_ITEM 1051
#define IDB_CHANGE_ITEM 1052

#define IDS_MENU_CONNECTOR 40010
#define IDS_MENU_COMPONENT 40011
#define IDS_MENU_HELP 40012
