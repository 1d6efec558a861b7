// The host's application properties sheet: its own page "Aplikace" and the ids of its texts.
#pragma once

#define IDD_HOST_APPLICATION_PAGE 200
#define IDC_HOST_APPLICATION_NAME 201
#define IDC_HOST_SERVER_NAME 202

// dvcedit's web parameters page: its template in dvcedit.dll.
#define IDD_DVCEDIT_WWW_PARAMS 143
