// Dialog "Editace selektoru" (140) and the web parameters page "WWW objekty" (143): their
// templates and control ids.
#pragma once

#define IDD_SELECTOR 140
#define IDC_SELECTOR_SUBMIT 1148
#define IDC_SELECTOR_PAIRS 1105
#define IDC_SELECTOR_VALUE 1099
#define IDC_SELECTOR_OBJECT 1153
#define IDC_SELECTOR_SET 1100
#define IDC_SELECTOR_DELETE 1155
#define IDC_SELECTOR_HELP 1107

#define IDD_WWW_PARAMS 143
#define IDC_PARAMS_USE_GLOBAL 1162
#define IDC_PARAMS_LEVEL_LABEL 1164
#define IDC_PARAMS_LEVEL 1158
#define IDC_PARAMS_DELETE_LOG 1159
#define IDC_PARAMS_LOG_GROUP 1165
