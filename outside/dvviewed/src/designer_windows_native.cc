// Without windows the designers cannot run: nothing is accepted.
#include "designer_windows.h"

namespace dv::viewed {

int ShowQueryDesigner(void*, void*, QueryDesign*, int, const char*) { return 0; }
int ShowTableDesigner(void*, void*, TableDesign*) { return 0; }

}  // namespace dv::viewed
