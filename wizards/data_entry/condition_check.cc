// The type check of a field's condition.
#include "wizards/data_entry/condition_check.h"

#include <string>

#include "designer/expression_translator.h"
#include "designer/expression_types.h"
#include "wizards/data_entry/wizard_messages.h"

namespace dv {

// Lets the expression translator work out the type of the condition, with bindings made from the
// form's fields, and accepts only Boolean.
DialogAnswer CheckFieldCondition(const FWI_selcol& field, const FormFieldList& fields,
                                 std::string_view condition, int focus) {
  JsBindingArray bindings;
  if (!MakeConditionBindings(field, fields, bindings)) {
    return DialogAnswer::Error(kMsgOutOfMemory, focus);
  }
  ComponentArray components;
  ExpressionTranslator translator;
  // A string_view need not end in a null character, which c_str() guarantees for the translator.
  std::string text(condition);
  int type = translator.GetExpressionType(nullptr, &components, nullptr, &bindings, nullptr,
                                          text.c_str(), nullptr);
  // The two error codes are not Boolean either, so they must be tested first to get their own
  // messages.
  if (type == kTypeError) return DialogAnswer::Error(kMsgSyntaxError, focus);
  if (type == kTypeUnknownName) return DialogAnswer::Error(kMsgUnknownName, focus);
  if (type != kTypeBool) return DialogAnswer::Error(kMsgNotBoolean, focus);
  return DialogAnswer::Ok();
}

}  // namespace dv
