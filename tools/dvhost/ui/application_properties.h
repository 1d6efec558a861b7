// The host's application properties: a property sheet with a page of the host's own and
// dvcedit's web parameters page, taken from dvcedit's template 143 with the application's
// connection as its parameter and run by the procedure the library exports as
// "_WWWParamDlgProc@16". Windows only.
#pragma once

#include <windows.h>

namespace dvhost {

// The sheet's caption.
inline constexpr const char kApplicationPropertiesCaption[] = "Vlastnosti aplikace";

// Runs the sheet modally over `owner`; `dvcedit` is the loaded library. False when the
// library lacks the page's procedure or the sheet could not be shown.
bool ShowApplicationProperties(HWND owner, HMODULE dvcedit, void* connection);

}  // namespace dvhost
