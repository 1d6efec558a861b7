// Resource and control identifiers of the form wizard's catalogue sheet and its dialogs.
#pragma once

#define IDD_WIZARD_INTRO 145
#define IDD_WIZARD_CATALOG 146
#define IDD_WEB_USER_PASSWORD 161
#define IDD_RENAME_CONFIGURATION 177
#define IDD_WIZARD_VERSIONS 190
#define IDB_CATALOG_IMAGES 146
#define IDB_DELETE_MARK 1051  // the designer's delete mark, shared

// The catalogue tree's popup menu commands.
#define IDM_CATALOG_RUN 40101
#define IDM_CATALOG_TOGGLE 40102
#define IDM_CATALOG_RENAME 40103
#define IDM_CATALOG_DELETE 40104

// Page 145.
#define IDC_INTRO_TEXT 1401
#define IDC_INTRO_VERSIONS 1402
// Page 146.
#define IDC_CATALOG_TREE 1461
#define IDC_CATALOG_DESCRIPTION 1462
// Dialog 161.
#define IDC_WEB_PASSWORD 1611
#define IDC_WEB_PASSWORD_COPY 1612
// Dialog 177.
#define IDC_RENAME_NAME 1771
// Dialog 190.
#define IDC_VERSIONS_LIST 1901

// The connection wizard's pages.
#define IDD_WEBSERVER_PARAMS 174
#define IDD_CONNECTIVITY_TEST 175
#define IDC_WEB_NAME 1741
#define IDC_WEB_OS 1742
#define IDC_WEB_CLIENT 1743
#define IDC_WEB_MAPPED 1744
#define IDC_WEB_ALIAS_LABEL 1745
#define IDC_WEB_ALIAS 1746
#define IDC_WEB_NO_VERIFY 1747
#define IDC_TEST_RESULT 1751
#define IDC_TEST_PROGRESS 1752
#define IDD_CLIENT_INSTALL 176
#define IDC_INSTALL_TEXT 1761
#define IDC_INSTALL_FOLDER 1762
#define IDC_INSTALL_BROWSE 1763
