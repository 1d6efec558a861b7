// The host's application properties sheet.
#include "ui/application_properties.h"

#include <commctrl.h>

#include <string>

#include "dvkernel.h"
#include "platform/wide_text.h"
#include "ui/application_properties_ids.h"

namespace dvhost {

namespace {

// Shows a modal property sheet of two pages, one from the host's own template and one from
// dvcedit's module. The dvcedit page's procedure is looked up by name before anything is built, so
// a library without it ends the call early. The connection travels in the lParam of both pages,
// and the host's page procedure reads it back to fill in its texts.
constexpr char kWwwParamProcedure[] = "_WWWParamDlgProc@16";

INT_PTR CALLBACK ApplicationPageProc(HWND page, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    // The sheet hands a page its PROPSHEETPAGEW here, so the connection is one step further, in
    // its lParam.
    void* connection = reinterpret_cast<void*>(
        reinterpret_cast<const PROPSHEETPAGEW*>(lparam)->lParam);
    char application[DV_NAME_BUFFER] = {};
    char server[DV_NAME_BUFFER] = {};
    if (ApplicationInfoGet(connection, nullptr, application, server) == 0) {
      SetDlgItemTextW(page, IDC_HOST_APPLICATION_NAME, platform::Utf8ToWide(application).c_str());
      SetDlgItemTextW(page, IDC_HOST_SERVER_NAME, platform::Utf8ToWide(server).c_str());
    }
    return TRUE;
  }
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lparam)->code == PSN_APPLY) {
    SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool ShowApplicationProperties(HWND owner, HMODULE dvcedit, void* connection) {
  auto procedure =
      reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(GetProcAddress(dvcedit, kWwwParamProcedure)));
  if (procedure == nullptr) return false;
  PROPSHEETPAGEW pages[2] = {};
  pages[0].dwSize = sizeof(pages[0]);
  pages[0].hInstance = GetModuleHandleW(nullptr);
  pages[0].pszTemplate = MAKEINTRESOURCEW(IDD_HOST_APPLICATION_PAGE);
  pages[0].pfnDlgProc = ApplicationPageProc;
  pages[0].lParam = reinterpret_cast<LPARAM>(connection);
  // The copy carries dwSize and the connection over to the second page.
  pages[1] = pages[0];
  pages[1].hInstance = dvcedit;
  pages[1].pszTemplate = MAKEINTRESOURCEW(IDD_DVCEDIT_WWW_PARAMS);
  pages[1].pfnDlgProc = procedure;
  std::wstring caption = platform::Utf8ToWide(kApplicationPropertiesCaption);
  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof(header);
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOCONTEXTHELP;
  header.hwndParent = owner;
  header.pszCaption = caption.c_str();
  header.nPages = 2;
  header.ppsp = pages;
  // -1 means failure; a cancelled sheet returns 0 and so counts as shown.
  return PropertySheetW(&header) >= 0;
}

}  // namespace dvhost
