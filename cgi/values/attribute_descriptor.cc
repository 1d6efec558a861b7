// AttributeDescriptor: the description of one attribute of a SELECT answer and its dump,
// with the table of type texts.
#include "cgi/values/attribute_descriptor.h"

#include <cstdlib>

#include "cgi/diag/request_log.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

struct TypeTextRow {
  uint8_t type;
  const char* text;
};

constexpr TypeTextRow kTypeTexts[] = {
    {1, "the Boolean type, "},
    {2, "the Char type, "},
    {3, "the Short type, "},
    {4, "the Integer type, "},
    {5, "the Money type, "},
    {6, "the Real type, "},
    {7, "the String type, "},
    {8, "the CSString type, "},
    {9, "the CSIString type, "},
    {11, "the Date type, "},
    {12, "the Time type, "},
    {13, "the Timestamp type, "},
    {14, "the Pointer type, "},
    {15, "the Bipointer type, "},
    {16, "the auditing attribute: Authorization, "},
    {17, "the auditing attribute: Changetime (Datumovka), "},
    {18, "the auditing attribute: History, "},
    {19, "the Raster type, "},
    {20, "the Text type, "},
    {21, "the Binary (Blob) type, "},
    {45, "the TinyInt type, "},
    {46, "the BigInt type, "},
};

}  // namespace

AttributeDescriptor::AttributeDescriptor(uint8_t type, const char* name, uint8_t multiplicity,
                                         uint16_t kernel_value, uint8_t column)
    : type_(type),
      name_(DuplicateString(name)),
      multiplicity_(multiplicity),
      kernel_value_(kernel_value),
      column_(column) {}

AttributeDescriptor::~AttributeDescriptor() {
  std::free(name_);
}

const char* AttributeDescriptor::TypeText(uint8_t type) {
  for (const TypeTextRow& row : kTypeTexts) {
    if (row.type == type) return row.text;
  }
  return nullptr;
}

void AttributeDescriptor::Dump(RequestLog* log) const {
  if (log == nullptr) return;
  const char* type_text = TypeText(type_);
  log->InfoF("the number %d, %sthe name %s, the multiattribute %s\n", column_,
             type_text != nullptr ? type_text : "", name_ != nullptr ? name_ : "",
             multiplicity_ == 1 ? "no" : "yes");
}

}  // namespace dv
