// JsNameBinding: ties a name of an expression to JavaScript, for the conditions that the
// form wizards check in the browser: a direct JavaScript text used wherever the name stands,
// or a constructor text evaluated once into a temporary; and the name's type.
#pragma once

#include <cstddef>

#include "common/pointer_array.h"

namespace dv {

// The record and its three strings live on the kernel heap (owner tag 89); the record is
// made with new and freed with delete, which use the kernel heap.
class JsNameBinding {
 public:
  // Copies the strings (a null stays null).
  JsNameBinding(const char* name, const char* direct_text, const char* constructor_text,
                int value_type);
  virtual ~JsNameBinding();
  JsNameBinding(const JsNameBinding&) = delete;
  JsNameBinding& operator=(const JsNameBinding&) = delete;

  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  const char* name() const { return name_; }
  const char* direct_text() const { return direct_text_; }
  const char* constructor_text() const { return constructor_text_; }
  int value_type() const { return value_type_; }

 private:
  char* name_;
  char* direct_text_;
  char* constructor_text_;
  int value_type_;
};

// A list of bindings; it deletes its elements. Null elements are allowed and skipped by
// every lookup.
using JsBindingArray = ObjectArray<JsNameBinding>;

}  // namespace dv
