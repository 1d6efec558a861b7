// Test support: runs a JavaScript program under node (time zone Europe/Prague) and answers
// what it printed, for the tests of generated scripts.
#pragma once

#include <string>

namespace dv::testing_support {

// Writes `program` to a scratch file (DV_TEST_TMPDIR, else /tmp), runs `node` on it with
// standard error joined to the output, and removes the file. False when node could not be
// run or ended with a failure; *output then holds what it printed.
bool RunNodeScript(const std::string& node, const std::string& program, const std::string& tag,
                   std::string* output);

}  // namespace dv::testing_support
