// Dialog templates and control ids of the data display wizard's pages and of its column
// format dialog. The page rules name the same ids for the controls they focus.
#pragma once

// Templates.
#define IDD_OUTPUT_SOURCE 166
#define IDD_OUTPUT_COLUMNS 167
#define IDD_OUTPUT_FORMATS 168
#define IDD_OUTPUT_PAGING 169
#define IDD_COLUMN_FORMAT 170

// Page 166: the data source.
#define IDC_OUTPUT_TABLE_RADIO 1263
#define IDC_OUTPUT_TABLE 1097
#define IDC_OUTPUT_QUERY_RADIO 1264
#define IDC_OUTPUT_QUERY 1257
#define IDC_OUTPUT_NEW_QUERY_RADIO 1258
#define IDC_OUTPUT_NEW_QUERY_LABEL 1268
#define IDC_OUTPUT_NEW_QUERY 1267

// Page 167: the source's columns; page 168: the displayed columns.
#define IDC_OUTPUT_COLUMN_LIST 1265
#define IDC_OUTPUT_SELECT_ALL 1182
#define IDC_OUTPUT_SELECT_NONE 1183
#define IDC_OUTPUT_UP 1179
#define IDC_OUTPUT_DOWN 1180
#define IDC_OUTPUT_PROPERTIES 1003

// Page 169: the number of records.
#define IDC_PAGING_ALL 1254
#define IDC_PAGING_FIRST 1324
#define IDC_PAGING_FIRST_COUNT 1057
#define IDC_PAGING_FIRST_LABEL 1267
#define IDC_PAGING_PAGES 1256
#define IDC_PAGING_PAGE_SIZE 1056
#define IDC_PAGING_PAGES_LABEL 1266
#define IDC_PAGING_WHITE 1325

// Dialog 170: the column's format.
#define IDC_FORMAT_COMBO 1270
#define IDC_FORMAT_LABEL 1272
#define IDC_FORMAT_DIGITS 1273
#define IDC_FORMAT_DIGITS_LABEL 1274
#define IDC_FORMAT_QUERY_FIELD 1271
#define IDC_FORMAT_HELP 1107
