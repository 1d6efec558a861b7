// The form's field list: names and bindings.
#include "wizards/data_entry/form_fields.h"

#include <string>

#include "common/letters.h"
#include "designer/expression_types.h"
#include "wizards/data_entry/column_lists.h"
#include "wizards/data_entry/element_names.h"

namespace dv {
namespace {

// Creates the fields of a form from columns, finds them by element name and gives a condition its
// names. A new field's name is made distinct from those in the list. For a condition, the field's
// own "this" is bound first, then the clock names, then each field of the form with the expression
// that reads its value.
struct ClockBinding {
  const char* name;
  const char* constructor_text;
  int type;
};

constexpr ClockBinding kClockBindings[] = {
    {"today", "new _fwDate_nowdate()", kTypeDate},
    {"now", "new _fwDate_nowtime()", kTypeTime},
    {"current_date", "new _fwDate_nowdate()", kTypeDate},
    {"current_time", "new _fwDate_nowtime()", kTypeTime},
    {"current_timestamp", "new _fwDate_nowtimestamp()", kTypeTimestamp},
};

// A null `direct` or `constructor_text` means that the binding has no such text. A text that was
// passed in but reads back as null therefore counts as a failure.
bool AddBinding(JsBindingArray& bindings, const char* name, const char* direct,
                const char* constructor_text, int type) {
  auto* binding = new JsNameBinding(name, direct, constructor_text, type);
  if (binding == nullptr) return false;
  if (binding->name() == nullptr || (direct != nullptr && binding->direct_text() == nullptr) ||
      (constructor_text != nullptr && binding->constructor_text() == nullptr) ||
      bindings.Add(binding) < 0) {
    // Until Add accepts the binding it still belongs to this function, so each failure after its
    // creation has to delete it.
    delete binding;
    return false;
  }
  return true;
}

}  // namespace

FWI_selcol NewFormField(const WizardColumn& column, const FormFieldList& fields) {
  FWI_selcol field(column);
  std::vector<std::string> taken;
  taken.reserve(fields.size());
  for (const FWI_selcol& other : fields) taken.push_back(other.element_name);
  field.element_name = MakeUniqueElementName(column.name, taken);
  return field;
}

void SetFieldSelected(FormFieldList& fields, const WizardColumn& column, bool selected) {
  // The new field is made inside the callback, so its name is worked out from the list as it
  // stands when the callback runs.
  SetColumnSelected(fields, column, selected, [&] { return NewFormField(column, fields); });
}

void DropFieldsWithoutColumn(FormFieldList& fields, const std::vector<WizardColumn>& columns) {
  DropRecordsWithoutColumn(fields, columns);
}

// Answers the first match, or -1, which is also the index for a field not yet in the form.
int FindFieldByElementName(const FormFieldList& fields, std::string_view name) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (EqualNoCase(fields[i].element_name, name)) return static_cast<int>(i);
  }
  return -1;
}

bool AddFormJsBindings(const FormFieldList& fields, JsBindingArray& bindings) {
  for (const ClockBinding& clock : kClockBindings) {
    // A failure stops at once and leaves the bindings added so far in the array, so after false
    // the caller holds an incomplete set.
    if (!AddBinding(bindings, clock.name, nullptr, clock.constructor_text, clock.type)) {
      return false;
    }
  }
  for (const FWI_selcol& field : fields) {
    std::string expression;
    field.WriteValueExpression(expression);
    // Fields pass a direct text and no constructor text, the reverse of the clock names above.
    if (!AddBinding(bindings, field.element_name.c_str(), expression.c_str(), nullptr,
                    field.ValueClass())) {
      return false;
    }
  }
  return true;
}

bool MakeConditionBindings(const FWI_selcol& field, const FormFieldList& fields,
                           JsBindingArray& bindings) {
  // When "this" cannot be bound, the form's names are not tried.
  return field.AddThisBinding(bindings) && AddFormJsBindings(fields, bindings);
}

}  // namespace dv
