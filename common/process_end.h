// Whether the process may leave the memory of its last request to the end of the process.
#pragma once

namespace dv {

// When set, an owner that is destroyed just before the process ends (dvcgi's run of the
// request) may leave its large trees (answers, the template tree) unfreed: the end of the
// process returns that memory at once, and freeing it row by row would only delay the
// response. dvcgi sets it in Release builds; Debug builds free everything, so that the leak
// checks keep their meaning. Off by default.
bool MemoryLeftToProcessEnd();
void SetMemoryLeftToProcessEnd(bool left);

}  // namespace dv
