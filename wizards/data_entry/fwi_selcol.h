// FWI_selcol: a field of a generated data entry form: its column and everything the form
// needs to know about its control (kind, label, element name, possible values, default,
// maximum length, password display, required input, condition or mask, error message).
#pragma once

#include <cstdint>
#include <string>

#include "designer/js_name_binding.h"
#include "wizards/data_entry/control_value.h"
#include "wizards/data_entry/wizard_column.h"

namespace dv {

// The controls of a field.
enum ElementKind : int {
  kElementEdit = 0,      // INPUT TEXT or PASSWORD, a TEXTAREA for Text
  kElementCombo = 1,     // SELECT SIZE 1
  kElementList = 2,      // SELECT SIZE 5
  kElementRadio = 3,     // a group of RADIO inputs
  kElementCheckBox = 4,  // INPUT CHECKBOX
};
inline constexpr int kElementKindCount = 5;

// The names of the kinds as dialog 106 and the field list show them.
const char* ElementKindName(int kind);

// The longest text shown in the condition column of the field list (bytes).
inline constexpr size_t kPropertyColumnMaxBytes = 99;

// The two property columns of a field's row in the field list.
struct FieldProperties {
  std::string properties;  // "vlastnosti"
  std::string condition;   // "podmínka"
};

class FWI_selcol : public WizardColumn {
 public:
  static constexpr int32_t kVersion = 2;

  FWI_selcol() = default;
  // A new field of a column: label the column's name, element name made from it; a
  // Boolean column becomes a check box sending TRUE or FALSE, any other an edit line.
  explicit FWI_selcol(const WizardColumn& column);
  FWI_selcol(const FWI_selcol& other);
  FWI_selcol& operator=(const FWI_selcol& other);
  ~FWI_selcol() override = default;

  // Deep copy of every field, the possible values included.
  void Assign(const FWI_selcol& other);
  // Back to a bare edit line of the column (its column part stays).
  void Clear();

  void Save(ConfigWriter& out) const;
  // Clears the field, then reads its layout: false on a short stream, a newer version, an
  // element kind outside 0 to 4, a mask index other than -1 or a mask of the table, or a
  // count of values that the stream cannot hold. A version 1 field gets its element name
  // from the column name.
  [[nodiscard]] bool Load(ConfigReader& in);

  // The translator type of the field's value (GetColumnTypeClass of its type).
  int ValueClass() const;
  // The kind word that _fw_hasvalue reads: "TEXT", "SELECT", "RADIO" ("SINGLE_VALUE_RADIO"
  // for a group of one button, which the browser gives as one element) or
  // "SINGLE_VALUE_CHECKBOX".
  void WriteElementKind(std::string& out) const;
  // The JavaScript expression of the value: thisform.E.checked for Boolean,
  // thisform.E.value for the string types, else the converted value _tmp_E.
  void WriteValueExpression(std::string& out) const;
  // Appends the binding "this" to the value expression; false when it cannot be allocated.
  [[nodiscard]] bool AddThisBinding(JsBindingArray& bindings) const;
  // The field list's property columns.
  FieldProperties DescribeProperties() const;

  int password = 0;  // a long string edit line shows stars
  int required = 0;
  int checked = 0;   // a check box starts checked
  std::string condition;      // HTD condition over "this"; empty: none
  std::string error_message;  // the alert text; empty: the default text
  std::string default_value;  // an edit line's initial value, a text area's text
  std::string element_name;
  int element_kind = kElementEdit;
  std::string label;
  std::string checked_value;    // SQL constants a check box stands for
  std::string unchecked_value;
  ControlValueArray possible_values;
  int mask_index = -1;  // into the input mask table; -1: none
};

}  // namespace dv
