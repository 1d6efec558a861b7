// The object name prompt: its template and control ids.
#pragma once

#define IDD_OBJECT_NAME 200
#define IDC_OBJECT_NAME_PROMPT 201
#define IDC_OBJECT_NAME_EDIT 202
