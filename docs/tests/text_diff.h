// A line diff of two texts, for showing how a page differs from the one the guide shows.
#pragma once

#include <string>

namespace dv::docs {

// The lines of `shown` and `got` in order: " " common, "-" only in `shown`, "+" only in
// `got`. A missing last newline is marked, so that it is seen.
std::string LineDiff(const std::string& shown, const std::string& got);

}  // namespace dv::docs
