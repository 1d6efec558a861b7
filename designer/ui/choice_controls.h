// The controls of the component dialogs over their models: combo boxes filled from a
// NameChoice in its order (the templates have no sorting, so an index is the model's), and
// the paste button and layout of the resizable source-text dialogs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "designer/name_choice.h"
#include "designer/ui/help.h"

namespace dv::ui {

// Replaces the combo box's entries by the choice's and shows its selection.
void FillCombo(HWND combo, const NameChoice& choice);
// The selected index of a combo box, -1 for none.
int ComboSelection(HWND combo);
// Sends `items` (UTF-8) to a combo box with CB_ADDSTRING.
void AddComboStrings(HWND combo, const std::vector<std::string>& items);

// The source-text dialogs: the form-variable combo and its paste button, the field, and
// the buttons in the right column.
struct SourceTextLayout {
  int field;       // the edit control's id
  int min_width;   // the smallest window, dialog units
  int min_height;
};
// Fills the form-variable combo with the connector's form variables (the first selected)
// and puts the paste bitmap on its button; the bitmap, which the caller frees at the end.
HBITMAP OpenSourceText(HWND dialog, const std::vector<std::string>& variables);
// The selected form variable between two "%" in place of the field's selection.
void PasteCitation(HWND dialog, int field);
// Lays the field and the buttons out over the client area.
void LayOutSourceText(HWND dialog, int field);
// The WM_COMMAND of the variable combo: paste is the default button while it has the focus.
void SwitchDefaultButton(HWND dialog, int notification);

// WM_CONTEXTMENU on a control (wparam): the control's pop-up topic from `table`.
template <size_t N>
BOOL ShowContextHelp(const ControlTopic (&table)[N], WPARAM wparam) {
  auto control = reinterpret_cast<HWND>(wparam);
  int topic = PopupTopic(table, GetDlgCtrlID(control));
  if (topic != 0) ShowPopupTopic(control, topic);
  return TRUE;
}

}  // namespace dv::ui
