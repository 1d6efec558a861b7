// The name operations: the kernel's identifier case, comparison without regard to case,
// the display form and the conversion of stored fixed-width names. The letters (ASCII and
// Czech and Slovak) and their cases come from the system's one table in common/.
#include <cstring>
#include <string>

#include "common/letters.h"
#include "dvkernel.h"
#include "kernel_errors.h"
#include "kernel_limits.h"

using namespace dv::kernel;

DVKERNEL_API DvResult DV_STDCALL IdentifierNormalize(char* name) {
  if (name == nullptr) return kErrInvalidArgument;
  // ASCII, the common case, is made capital here; the letters table takes the rest from the
  // first byte that is not ASCII (a character boundary: every byte before it is one).
  for (char* at = name; *at != '\0'; ++at) {
    auto byte = static_cast<unsigned char>(*at);
    if (byte >= 0x80) {
      dv::ToUpperInPlace(at);
      break;
    }
    if (byte >= 'a' && byte <= 'z') *at = static_cast<char>(byte - 'a' + 'A');
  }
  return 0;
}

DVKERNEL_API int DV_STDCALL NameCompare(const char* a, const char* b) {
  return dv::CompareNoCase(a == nullptr ? "" : a, b == nullptr ? "" : b);
}

DVKERNEL_API DvResult DV_STDCALL NameDisplayFormat(char* name, int mode) {
  if (name == nullptr) return kErrInvalidArgument;
  if (mode == 0) return 0;
  if (mode != 1) return kErrInvalidArgument;
  std::string text(name);
  char32_t first;
  size_t first_length = dv::DecodeUtf8(text, &first);
  std::string result = dv::ToUpper(std::string_view(text).substr(0, first_length)) +
                       dv::ToLower(std::string_view(text).substr(first_length));
  // Capitals and small letters take the same number of bytes: the text keeps its length.
  std::memcpy(name, result.data(), result.size());
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL StoredNameConvert(char* name) {
  if (name == nullptr) return kErrInvalidArgument;
  size_t length = 0;
  while (length < kMaxNameBytes && name[length] != '\0') ++length;
  while (length > 0 && name[length - 1] == ' ') --length;
  name[length] = '\0';
  return 0;
}
