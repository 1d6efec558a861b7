// The column check list: a report-style list view of a source's columns ("název" and "typ",
// each half of the list's width) with a check box in every row and full-row selection. The
// space bar toggles the check box of the focused row once per key press: a held key (its
// repeats) toggles nothing more until the key is released. The data entry wizard's column
// page and the data display wizard's column page use it on their own lists.
#pragma once

#include <windows.h>

#include <string>

namespace dv::ui {

// Makes `list` (a report list view, typically of a dialog template) a column check list:
// check boxes, full-row selection, the two columns and the space bar above. False when
// the list cannot be set up. The list restores its own procedure when destroyed.
bool InstallColumnCheckList(HWND list);

// Appends a row with the column's name and type name; its box shows `checked`. The row's
// index, -1 when it cannot be added.
int AddColumnCheckRow(HWND list, const std::string& name, const std::string& type_name,
                      bool checked);

// Whether the box of `row` is checked.
bool IsColumnRowChecked(HWND list, int row);
// Checks or unchecks the box of `row`.
void SetColumnRowChecked(HWND list, int row, bool checked);
// "Vybrat vše" (true) and "Nevybrat nic" (false): every row's box.
void CheckAllColumnRows(HWND list, bool checked);

}  // namespace dv::ui
