// The fields of a data entry form in form order, and what is looked up over all of them:
// new fields with unique element names, the field of an element name, and the JavaScript
// bindings of the form's conditions.
#pragma once

#include <string_view>
#include <vector>

#include "designer/js_name_binding.h"
#include "wizards/data_entry/fwi_selcol.h"

namespace dv {

using FormFieldList = std::vector<FWI_selcol>;

// A new field of `column` whose element name no field of `fields` has (without regard to
// case): the identifier made from the column name, with "_2", "_3", ... when taken.
FWI_selcol NewFormField(const WizardColumn& column, const FormFieldList& fields);

// The column check list's answer for one column: a checked column without a field of
// exactly its name and type gets a new field at the end; an unchecked one loses its field.
void SetFieldSelected(FormFieldList& fields, const WizardColumn& column, bool selected);

// After the columns of a newly chosen table are listed: every field whose name and type no
// listed column has is dropped (the others keep their properties and order).
void DropFieldsWithoutColumn(FormFieldList& fields, const std::vector<WizardColumn>& columns);

// The index of the first field whose element name equals `name` without regard to case,
// or -1.
int FindFieldByElementName(const FormFieldList& fields, std::string_view name);

// Appends the bindings "today", "now", "current_date", "current_time" and
// "current_timestamp", then one per field (its element name to its value expression).
// False when a binding cannot be allocated (the ones made stay in the list).
[[nodiscard]] bool AddFormJsBindings(const FormFieldList& fields, JsBindingArray& bindings);

// The bindings a field's condition is read with: "this" first, then the form's.
[[nodiscard]] bool MakeConditionBindings(const FWI_selcol& field, const FormFieldList& fields,
                                         JsBindingArray& bindings);

}  // namespace dv
