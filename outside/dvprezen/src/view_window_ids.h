// The served object's view window: its template and control ids.
#pragma once

#define IDD_VIEW_WINDOW 230
#define IDC_VIEW_SOURCE 231
#define IDC_VIEW_PICTURE 232
#define IDC_VIEW_BACK 233
