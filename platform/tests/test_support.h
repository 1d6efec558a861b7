// Helpers of the platform tests: a fresh scratch folder per case (in the path form of the
// platform under test) and environment variables set the same way on both sides.
#pragma once

#include <string>

namespace platform_test {

// The test program's scratch folder (DV_TEST_TMPDIR; under Wine a POSIX path becomes
// "Z:\..."), or the system's temporary folder when the variable is not set.
std::string ScratchRoot();

// ScratchRoot()/<name>, emptied and created afresh.
std::string FreshScratchDirectory(const std::string& name);

// Sets an environment variable for this process (on Windows through the wide API that the
// platform layer reads).
void SetEnvironment(const std::string& name, const std::string& value);

// Writes `text` to `path` as it is (replacing the file); false on failure.
bool WriteRawFile(const std::string& path, const std::string& text);

// The bytes of `path`, empty when it cannot be read.
std::string ReadRawFile(const std::string& path);

// An identifier of this process for unique names.
std::string ProcessTag();

}  // namespace platform_test
