// The field dialogs of the data entry wizard as windows: 106 (a field other than Boolean),
// 162 (a Boolean field) and 163 (the range of allowed values), over their rule models.
#pragma once

#include <windows.h>

#include <string>

#include "wizards/data_entry/form_fields.h"

namespace dv::ui {

inline constexpr int kHelpFormField = 3227;
inline constexpr int kHelpBooleanField = 3228;
inline constexpr int kHelpValueRange = 3229;

// The properties dialog of field `index` of `fields`: 1 when OK changed the field, 2
// otherwise (Cancel, or a type that takes no properties, which is said in a message).
int EditFormFieldProperties(HWND owner, HINSTANCE instance, FormFieldList& fields, int index);

// Dialog 163 for a field of `type`: true with the condition when OK made one; false at
// once for a type that takes no range.
bool AskValueRange(HWND owner, HINSTANCE instance, int type, std::string* condition);

}  // namespace dv::ui
