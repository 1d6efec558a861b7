// NameValuePair: the owned name and value texts of one exported request value.
#include "name_value_pair.h"

#include <cstdlib>

#include "common/text_helpers.h"

namespace dv {

NameValuePair::NameValuePair(const char* name, const char* value)
    : name_(DuplicateString(name != nullptr ? name : "")),
      value_(DuplicateString(value != nullptr ? value : "")) {}

NameValuePair::~NameValuePair() {
  std::free(name_);
  std::free(value_);
}

}  // namespace dv
