// Dialog "Editace šablony" (144): its template and control ids.
#pragma once

#define IDD_TEMPLATE_MODE 144
#define IDC_MODE_DESIGNER 1145
#define IDC_MODE_TEXT_EDITOR 1146
#define IDC_MODE_DO_NOT_ASK 1168
#define IDC_MODE_HINT 1169
#define IDC_MODE_HELP 1107
