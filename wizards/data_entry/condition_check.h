// The type check of a field's condition: read with the field's "this" and the form's
// bindings, it must be Boolean.
#pragma once

#include <string_view>

#include "wizards/data_entry/dialog_answer.h"
#include "wizards/data_entry/form_fields.h"

namespace dv {

// Ok, or the error message of a syntax error, an unknown name, another type than Boolean or
// memory running out, with the focus on `focus`.
DialogAnswer CheckFieldCondition(const FWI_selcol& field, const FormFieldList& fields,
                                 std::string_view condition, int focus);

}  // namespace dv
