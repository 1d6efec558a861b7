// AttributeDescriptor: one attribute (column) of a SELECT answer: its kind, name,
// multiplicity and column number in the cursor.
#pragma once

#include <cstdint>

#include "common/pointer_array.h"

namespace dv {

class RequestLog;

// Built by the attribute callback of the SQL evaluator; owned by its SelectResult.
class AttributeDescriptor {
 public:
  // `name` is copied (null: none).
  AttributeDescriptor(uint8_t type, const char* name, uint8_t multiplicity, uint16_t kernel_value,
                      uint8_t column);
  AttributeDescriptor(const AttributeDescriptor&) = delete;
  AttributeDescriptor& operator=(const AttributeDescriptor&) = delete;

  // The virtual operations: destructor, Dump.
  virtual ~AttributeDescriptor();
  // "the number %d, " with the column number, the type's text (nothing for a type without
  // one), then "the name %s, the multiattribute %s\n" ("no" for multiplicity 1, else "yes").
  virtual void Dump(RequestLog* log) const;

  uint8_t type() const { return type_; }
  const char* name() const { return name_; }
  uint8_t multiplicity() const { return multiplicity_; }
  bool multi_valued() const { return multiplicity_ != 1; }
  // The 16-bit value the kernel's attribute description gives beside the type; kept only.
  uint16_t kernel_value() const { return kernel_value_; }
  uint8_t column() const { return column_; }

  // The dump text of a type code ("the Integer type, "), or null for a code without one.
  static const char* TypeText(uint8_t type);

 private:
  uint8_t type_;
  char* name_ = nullptr;
  uint8_t multiplicity_;
  uint16_t kernel_value_;
  uint8_t column_;
};

using AttributeDescriptorArray = ObjectArray<AttributeDescriptor>;

}  // namespace dv
