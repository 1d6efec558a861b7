// The login prompt: its template and control ids.
#pragma once

#define IDD_LOGIN 210
#define IDC_LOGIN_PROMPT 211
#define IDC_LOGIN_USER 212
#define IDC_LOGIN_PASSWORD 213
#define IDC_LOGIN_USER_LABEL 214
#define IDC_LOGIN_PASSWORD_LABEL 215
