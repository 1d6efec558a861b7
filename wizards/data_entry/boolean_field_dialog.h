// BooleanFieldDialog: the rules of the properties dialog of a Boolean field (a check box
// that sends TRUE or FALSE): its label, element name and whether it starts checked.
#pragma once

#include <string>

#include "wizards/data_entry/dialog_answer.h"
#include "wizards/data_entry/form_fields.h"

namespace dv {

class BooleanFieldDialog {
 public:
  // `fields` is the form (borrowed for the dialog's life), `index` the field's place in it.
  BooleanFieldDialog(const FWI_selcol& field, const FormFieldList& fields, int index);

  // OK: on success *result is the edited field.
  DialogAnswer Ok(FWI_selcol* result);

  std::string label, element_name;
  bool checked_box = false;

 private:
  FWI_selcol copy_;
  const FormFieldList& fields_;
  int index_;
};

// The answer of the element name edits of both dialogs: ok, or the refusal of an empty name,
// a name that is no identifier, or one that another field of the form has.
DialogAnswer CheckElementName(const std::string& name, const FormFieldList& fields, int index);

// Which dialog edits a field of a type: 162 for Boolean, 106 for the types an edit line can
// check, else 0 (the field takes no properties; the answer's message says so).
int PropertiesDialogFor(int type, DialogAnswer* refusal);

}  // namespace dv
