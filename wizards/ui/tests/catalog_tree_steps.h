// Steps of the catalogue page that the form wizard's window tests share.
#pragma once

#include <windows.h>

#include <string>

namespace dvtest {

// Selects the catalogue tree's item whose text is `title` (searching the whole tree);
// false when there is none.
bool SelectItem(HWND tree, const std::string& title);

}  // namespace dvtest
