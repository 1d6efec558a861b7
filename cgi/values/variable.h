// Variable: a named chain of typed values: a request variable, a variable a connector
// declares or sets, a column value of one record of an SQL answer, or an expression result.
#pragma once

#include <cstddef>

#include "cgi/values/typed_value.h"
#include "common/pointer_array.h"

namespace dv {

class AttributeDescriptor;
struct CursorReadContext;
class ErrorRecord;
class RequestLog;

// Owns its name (a C string from the heap, or none) and the chain of its values, whose head
// is embedded. A variable belongs to the container that holds it (a VariableSet, a
// ResultRow, a result slot of its caller).
//
// The from-request flag marks a variable made from the request (query string, form fields
// and their file companions, cookies, HTTP_* and REMOTE_* values, values built from the
// request path). It follows every copy, so that code citing a value into SQL or program
// text can apply the quoting rule to anything that came from outside.
class Variable {
 public:
  // The name is a copy of the first `length` bytes of `name` (all of it when 0); a null
  // name gives a variable without one. The value is empty. When memory is short the
  // variable has no name (see name_failed).
  Variable(const char* name, size_t length);
  // A copy of the name, the flag and a deep copy of the whole chain; copy_failed tells
  // whether memory or a temporary file ran short.
  Variable(const Variable& other);
  Variable& operator=(const Variable&) = delete;

  // The virtual operations, in this order: destructor, Dump, CloneNthValue, Clone.
  virtual ~Variable();
  // Writes "name:" and the values (TypedValue::DumpToLog). Values of secret variables
  // (names holding "pass", "pwd" or "heslo", and cookies) are written as "***".
  virtual void Dump(RequestLog* log);
  // A new variable with this name and flag holding a copy of the n-th value alone (0 = the
  // first); null past the end of the chain or when memory is short. The caller owns it.
  virtual Variable* CloneNthValue(int n) const;
  // A new copy (copy constructor); null when memory is short. The caller owns it.
  virtual Variable* Clone() const;

  const char* name() const { return name_; }
  TypedValue& value() { return value_; }
  const TypedValue& value() const { return value_; }

  bool from_request() const { return from_request_; }
  void SetFromRequest(bool from_request) { from_request_ = from_request; }
  bool copy_failed() const { return copy_failed_; }

  // Replaces the name by a copy of `name` (null: no name); with `url_decode` the copy is
  // decoded ("+" to blank, then %XX). 0 after error 57 (the old name is then kept).
  [[nodiscard]] int SetName(const char* name, ErrorRecord* errors, bool url_decode);
  // The name becomes `prefix` followed by the old name (the prefix alone when there was no
  // name); a null or empty prefix changes nothing. 0 after error 57.
  [[nodiscard]] int PrefixName(const char* prefix, ErrorRecord* errors);

  // Reads attribute `descriptor` of record `record` of cursor `cursor` into this variable:
  // the chain is cleared, the name becomes a copy of the descriptor's (not decoded), and
  // the reader of the descriptor's kind fills the values (TypedValue::ReadFixedAttribute,
  // ReadStringAttribute, ReadLongAttribute). A kind no reader takes is error 97. 1, or 0
  // after the reader's or the naming's error.
  [[nodiscard]] int ReadAttribute(uint16_t cursor, uint32_t record,
                                  const AttributeDescriptor& descriptor,
                                  const CursorReadContext& context);
  // ReadAttribute for a row of the answer that owns `descriptor`: the variable takes the
  // descriptor's name itself, without a copy, so the descriptor must outlive the variable
  // (an answer's attributes outlive its rows). A later SetName or PrefixName makes a name
  // of its own again.
  int ReadAnswerAttribute(uint16_t cursor, uint32_t record, const AttributeDescriptor& descriptor,
                          const CursorReadContext& context);

 private:
  int ReadValues(uint16_t cursor, uint32_t record, const AttributeDescriptor& descriptor,
                 const CursorReadContext& context);
  // Frees the name unless it is borrowed.
  void DropName();

  // The flags together after the value: an answer makes a variable per value, and 64 bytes
  // are a cache line.
  char* name_ = nullptr;
  TypedValue value_;
  bool name_borrowed_ = false;
  bool from_request_ = false;
  bool copy_failed_ = false;
};

// The owning array of variables (initial capacity and growth step 10 unless given).
using VariableArray = ObjectArray<Variable>;

}  // namespace dv
