// Named limits of the dvcgi diagnostics: the error record, the request log, the client
// configuration and the response being built.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv {

// ---- Error record ----

// Characters of the error message and of the server's error text (fields of one more byte).
inline constexpr size_t kErrorMessageMax = 1024;
inline constexpr size_t kServerErrorTextMax = 1024;
// Characters of the server's error text as the kernel hands it out.
inline constexpr size_t kKernelErrorTextMax = 255;
// Characters of a WWW object, database or application name (fields of 32 bytes).
inline constexpr size_t kDiagNameMax = 31;
// Error numbers run from 1 to 113; 0 means no error.
inline constexpr int kFirstErrorCode = 1;
inline constexpr int kLastErrorCode = 113;
// Kernel error numbers with a meaning of their own: 128 says that the error detail holds
// the number; 149 is "no such user".
inline constexpr int kKernelErrorSeeDetail = 128;
inline constexpr int kKernelErrorNoSuchUser = 149;

// ---- Request log ----

// Characters of the log directory (a field of 264 bytes).
inline constexpr size_t kLogDirectoryMax = 263;
// Bytes of the buffer a formatted line is printed into; a longer line is dropped.
inline constexpr size_t kLogFormatBufferSize = 64512;
// A secret value shorter than this is masked in the log only where it stands alone.
inline constexpr size_t kSecretAnywhereMin = 4;
// The line list: small at the levels none and normal, large at the debug levels.
inline constexpr int kLogLinesSmallInitial = 20;
inline constexpr int kLogLinesSmallGrowth = 20;
inline constexpr int kLogLinesLargeInitial = 250;
inline constexpr int kLogLinesLargeGrowth = 500;
// Error lines kept until the level is known.
inline constexpr int kPendingErrorsInitial = 10;
inline constexpr int kPendingErrorsGrowth = 10;
// Underscores of the separator lines around an entry at the level debug.
inline constexpr int kLogSeparatorLength = 50;
// Modes of the log directories and files on POSIX systems.
inline constexpr unsigned kLogDirectoryMode = 0750;
inline constexpr unsigned kLogFileMode = 0640;

// ---- Client configuration ----

// Characters of a value read from dvcgi.ini (a buffer of 500 bytes).
inline constexpr size_t kProfileValueMax = 499;
// Characters of an installation subkey name of the registry.
inline constexpr size_t kInstallationNameMax = 260;
// The rule array and the range list of one rule.
inline constexpr int kRuleArrayInitial = 10;
inline constexpr int kRuleArrayGrowth = 10;
inline constexpr int kRuleRangeGrowth = 5;
// The HTTP status codes a rule or a Status header may give.
inline constexpr int kHttpStatusMin = 100;
inline constexpr int kHttpStatusMax = 999;
// Bytes of the "_wparams" record that carry the settings (use flag, DeleteLog, level).
inline constexpr uint32_t kWebParamsLength = 3;

// ---- Response output ----

// Bytes of the body buffer of a fresh or reset response.
inline constexpr uint32_t kBodyInitialCapacity = 8192;
// Step by which text appends grow the body buffer.
inline constexpr uint32_t kBodyGrowthStep = 20480;
// Unit in which the header text grows.
inline constexpr uint32_t kHeaderGrowthUnit = 256;
// Block in which a body file is copied to the output.
inline constexpr size_t kBodyFileBlock = 4096;
// Largest body or header text the response holds (keeps every size within 32 bits).
inline constexpr uint64_t kResponseTextMax = 0x7FFFFFFFu;

}  // namespace dv
