// The rules of the data entry wizard's pages over its answers: the table (page 147), its
// columns (148), the order of the fields (149), the look of the form (158) and what the page
// after an insert shows (171). The windows fill in what the user chose and show the answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dv_api.h"
#include "wizards/data_entry/dialog_answer.h"
#include "wizards/data_entry/input_settings.h"

namespace dv {

// Controls the answers put the focus on.
inline constexpr int kInputTableCombo = 1097;
inline constexpr int kInputNewTableBox = 1123;
inline constexpr int kInputNewTableEdit = 1148;
inline constexpr int kInputColumnList = 1181;

// Whether page 147 accepted another table than the one stored: page 148 then lists the new
// table's columns. Process-wide (one form wizard runs at a time).
bool InputTableChanged();
void SetInputTableChanged(bool changed);

// What page 147 shows when Next is pressed.
struct InputTableChoice {
  bool create_new = false;          // "vytvořit novou tabulku"
  std::string new_name;             // the new table's name as typed
  std::string selected;             // the combo's choice; empty: none
  std::vector<std::string> listed;  // the application's tables in the combo
};

// Page 147's Next. The mark is cleared first. A new table is designed by `design` (given
// the name, at most 31 bytes; it answers whether the table exists afterwards): when it does
// not, *stay is set with an ok answer and the page keeps, its name edit emptied. Refusals
// name the control to focus. An accepted name other than the stored one (without regard to
// case) is stored and sets the mark.
DialogAnswer InputTablePageNext(InputSettings& settings, const InputTableChoice& choice,
                                const std::function<bool(const std::string&)>& design,
                                bool* stay);

// Appends the columns of a table or of a cursor's result as the column check lists show
// them: names in lower case, the types no form field or cell takes skipped, the declared
// length of the string types kept (1 for Char). False when the kernel fails.
bool EnumerateWizardColumns(void* connection, DvNumber table_or_cursor,
                            std::vector<WizardColumn>* columns);

// Page 148's activation with the mark set: the column list is made again from the table
// (names in lower case, types that no form field takes skipped); fields that no listed
// column has are dropped; the mark is cleared. A missing table gives its error.
DialogAnswer ListInputColumns(void* connection, InputSettings& settings);

// Page 148's Next: each column's selected flag from `checked` (one per listed column), its
// field made or dropped; no field at all is refused.
DialogAnswer InputColumnsPageNext(InputSettings& settings, const std::vector<bool>& checked);

// Page 149: the buttons' states for the focused row (-1: none) of `count` rows.
struct FieldOrderButtons {
  bool up = false;
  bool down = false;
  bool properties = false;
};
FieldOrderButtons FieldOrderButtonsFor(int focused, int count);
// "Nahoru" (-1) and "Dolů" (+1): the field and its neighbour change places; the moved row's
// new index, or `index` when it cannot move.
int SwapFieldRows(FormFieldList& fields, int index, int step);
// A drop of the dragged row `from` on row `target` (count or more: after the last row):
// the field is taken out and inserted there; the index it lands on, or `from` when the drop
// is not possible (no other row).
int DropFieldRow(FormFieldList& fields, int from, int target);

// Page 158's Next: layout 0 with the <BR> button, else 1; an empty title is none.
void InputLayoutPageNext(InputSettings& settings, bool line_breaks, const std::string& title);

// Page 171's Finish with its controls' states. The another-record flag is taken and the
// show-inserted flag cleared; with an existing key column (`combo_enabled`) its sequence is
// found; with a new one (`new_key_enabled` and checked) the column and its sequence are made;
// then the flag is set. A refusal keeps the page.
struct InputKeyChoice {
  bool another_record = false;
  bool combo_enabled = false;
  std::string key_column;  // the combo's text
  bool new_key_enabled = false;
  bool new_key_checked = false;
};
DialogAnswer InputKeyColumnPageFinish(void* connection, InputSettings& settings,
                                      const InputKeyChoice& choice);

}  // namespace dv
