// Dialog "Vyberte druh nového objektu" (139): its template and control ids.
#pragma once

#define IDD_NEW_OBJECT 139
#define IDC_NEW_CONNECTOR 1145
#define IDC_NEW_TEMPLATE 1146
#define IDC_NEW_SELECTOR 1147
#define IDC_NEW_FORM_WIZARD 1217
#define IDC_NEW_KIND_GROUP 1218
#define IDC_NEW_TEXT_EDITOR 1352
#define IDC_NEW_HELP 1107
