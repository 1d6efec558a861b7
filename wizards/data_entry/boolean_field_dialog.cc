// BooleanFieldDialog and the element name check of the field dialogs.
#include "wizards/data_entry/boolean_field_dialog.h"

#include "common/value_kind.h"
#include "wizards/data_entry/column_types.h"
#include "wizards/data_entry/element_names.h"
#include "wizards/data_entry/field_dialog_controls.h"
#include "wizards/data_entry/wizard_messages.h"

namespace dv {

// Holds the rules for editing a field's properties: the check of its element name, the Boolean
// field dialog, and the choice of dialog by column type. The dialog edits its public members and a
// private copy of the field; Ok checks the members, then hands out the copy. A refusal carries the
// message and the control it concerns.
DialogAnswer CheckElementName(const std::string& name, const FormFieldList& fields, int index) {
  if (name.empty()) return DialogAnswer::Warning(kMsgEnterName, kCtlElementName);
  if (!IsElementIdentifier(name)) return DialogAnswer::Warning(kMsgNameNotIdentifier, kCtlElementName);
  if (name.size() > kElementNameMaxBytes) return DialogAnswer::Warning(kMsgNameTooLong, kCtlElementName);
  int found = FindFieldByElementName(fields, name);
  // The field may keep its own name: for the field at index 2, a match at 2 passes and a match at
  // 0 is refused.
  if (found >= 0 && found != index) return DialogAnswer::Warning(kMsgNameTaken, kCtlElementName);
  return DialogAnswer::Ok();
}

BooleanFieldDialog::BooleanFieldDialog(const FWI_selcol& field, const FormFieldList& fields,
                                       int index)
    : label(field.label),
      element_name(field.element_name),
      checked_box(field.checked != 0),
      copy_(field),
      fields_(fields),
      index_(index) {}

// Starting from the copy carries over the properties that this dialog does not show. *result is
// written only after both checks pass, so a refusal leaves the caller's field as it was.
DialogAnswer BooleanFieldDialog::Ok(FWI_selcol* result) {
  copy_.checked = checked_box ? 1 : 0;
  if (label.empty()) return DialogAnswer::Warning(kMsgEnterLabel, kCtlLabel);
  DialogAnswer name = CheckElementName(element_name, fields_, index_);
  if (!name.ok) return name;
  copy_.label = label;
  copy_.element_name = element_name;
  *result = copy_;
  return DialogAnswer::Ok();
}

// *refusal is written only when the result is 0; otherwise it keeps its old content.
int PropertiesDialogFor(int type, DialogAnswer* refusal) {
  if (type == static_cast<int>(ValueKind::kBoolean)) return kDialogBooleanField;
  if (IsCheckableType(type)) return kDialogFormField;
  *refusal = DialogAnswer::Warning(kMsgNoProperties, 0);
  return 0;
}

}  // namespace dv
