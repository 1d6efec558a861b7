// What the data wizards' pages and dialogs do with their controls: UTF-8 texts in and out,
// combo choices, the answer of a page or dialog rule shown with its focus, and the answers
// a wizard page gives its sheet.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "wizards/data_entry/dialog_answer.h"

namespace dv {
class FormWizard;
}

namespace dv::ui {

std::string ItemText(HWND dialog, int control);
void SetItemText(HWND dialog, int control, const std::string& text);
bool IsItemChecked(HWND dialog, int control);
void CheckItem(HWND dialog, int control, bool checked);
void EnableItem(HWND dialog, int control, bool enabled);
void ShowItem(HWND dialog, int control, bool shown);

// The selected entry of a combo box, empty when none is.
std::string ComboChoice(HWND dialog, int control);
// The entries of a combo box in its order.
std::vector<std::string> ComboItems(HWND dialog, int control);
// Selects the entry equal to `text` without regard to case; false when there is none.
bool SelectComboItem(HWND dialog, int control, const std::string& text);

// Puts the focus on `control` with its text selected (edits and combos).
void FocusWithText(HWND dialog, int control);

// A refusal of a rule: its message box (caption "Průvodce - chyba", its icon), then the
// focus on its control. Nothing for an ok answer.
void ShowAnswer(HWND owner, const DialogAnswer& answer);

// The record pointer a page keeps from its WM_INITDIALOG.
LPARAM PageRecordParameter(HWND page, UINT message, LPARAM lparam);
// Page notification answers: keep the page, go on, or jump to a template.
INT_PTR StayOnPage(HWND page);
INT_PTR LeavePage(HWND page);
// Back on a wizard's first page: the run goes back to the catalogue.
INT_PTR ReturnToCatalogueFrom(HWND page, FormWizard* wizard);

}  // namespace dv::ui
