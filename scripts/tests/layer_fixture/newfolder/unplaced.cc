// A folder that no layer holds.
#include <vector>
