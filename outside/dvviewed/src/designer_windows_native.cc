// Without windows the designers cannot be shown.
#include "designer_windows.h"

namespace dv::viewed {

int ShowQueryDesigner(void*, void*, QueryDesign*, int, const char*) { return -1; }
int ShowTableDesigner(void*, void*, TableDesign*) { return -1; }

}  // namespace dv::viewed
