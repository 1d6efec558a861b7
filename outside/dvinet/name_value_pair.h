// NameValuePair: one name and one value text, the element of the array of request values
// that the host (dvcgi) hands to the run-time support library before a program runs. The
// library reads the host's array, so the element's layout is part of the library's
// interface; the host defines its operations (cgi/values/name_value_pair.cc).
#pragma once

#include "common/pointer_array.h"

namespace dv {

// The layout is shared between dvinet and its host: a virtual destructor, then the two texts.
// Owns both texts (C heap). The array that holds pairs is a NameValueArray, whose virtual
// operations the run-time support library calls (it empties the array with DeleteAll).
class NameValuePair {
 public:
  // Copies both texts (null: an empty text); ok() tells whether memory sufficed.
  NameValuePair(const char* name, const char* value);
  NameValuePair(const NameValuePair&) = delete;
  NameValuePair& operator=(const NameValuePair&) = delete;
  // The one virtual operation.
  virtual ~NameValuePair();

  bool ok() const { return name_ != nullptr && value_ != nullptr; }
  const char* name() const { return name_; }
  const char* value() const { return value_; }

 private:
  char* name_;
  char* value_;
};

using NameValueArray = ObjectArray<NameValuePair>;

}  // namespace dv
