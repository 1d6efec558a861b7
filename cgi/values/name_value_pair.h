// NameValuePair: one name and one value text, the element of the array of request values
// that dvcgi hands to the run-time support library before a program runs.
#pragma once

#include "common/pointer_array.h"

namespace dv {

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
