// The two small records of a connector's parameters: the entries of its RequiredValues
// statement and the sample values of its input variables, with their lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/pointer_array.h"
#include "designer/process_heap.h"

namespace dv {

// A text field of the designer's records: absent (null) or a text.
using OptionalText = std::optional<std::string>;

// One entry of the RequiredValues statement: the variable must carry `count` non-empty
// values.
class RequiredValueEntry {
 public:
  RequiredValueEntry(std::string name, uint32_t count) : name(std::move(name)), count(count) {}
  RequiredValueEntry(const RequiredValueEntry&) = default;
  virtual ~RequiredValueEntry() = default;

  // The designer's list row: the name and the count in decimal.
  std::string CountText() const { return std::to_string(count); }

  std::string name;
  uint32_t count = 1;
};

// A test value of an input variable, written into the connector as ";var name=value".
class SampleValue {
 public:
  SampleValue(OptionalText name, OptionalText value)
      : name(std::move(name)), value(std::move(value)) {}
  SampleValue(const SampleValue&) = default;
  virtual ~SampleValue() = default;

  // Appends ";var ", the name, "=", the value (when there is one) and CR LF; nothing when
  // the record has no name. False when memory runs out.
  bool WriteText(ProcessHeapText* out) const;

  OptionalText name;
  OptionalText value;
};

using RequiredValueEntryArray = ObjectArray<RequiredValueEntry>;
using SampleValueArray = ObjectArray<SampleValue>;

}  // namespace dv
