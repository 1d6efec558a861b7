// The module handle of dvprezen.dll, which holds its dialog templates and window classes.
#pragma once

#include <windows.h>

namespace dv::prezen {

HINSTANCE LibraryInstance();

}  // namespace dv::prezen
