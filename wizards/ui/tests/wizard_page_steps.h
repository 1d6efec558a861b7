// Steps on the form wizard's pages and dialogs that its window tests share: reading texts,
// lists and check boxes, and acting as the user does (the space bar, combo choices, posted
// button clicks).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "connection_wizard_driver.h"  // CurrentPage
#include "modal_script.h"

namespace dvtest {

// The texts of one column of a list view, and the check boxes of its rows.
std::vector<std::string> ListColumn(HWND list, int column);
std::vector<bool> Checks(HWND list);
// Focuses and selects `row` of the list, the list holding the keyboard focus.
void FocusRow(HWND list, int row);
// The space bar pressed and released on the focused list (posted).
void PressSpace(HWND list);
void SetText(HWND dialog, int control, const char* text);
// Chooses entry `index` of a combo box as the user does (the dialog hears of the change).
void ChooseCombo(HWND dialog, int control, int index);
int ComboIndexOf(HWND dialog, int control, const char* text);
// A button that opens a modal window: posted, so that the step returns first.
void PostClick(HWND dialog, int control);
// Sets a check box to `checked` by clicking it when it differs.
void SetCheck(HWND dialog, int control, bool checked);

// Mouse messages to a list with the pointer there, as the reorder list reads both; the
// button is held for every message but the release.
void PressMouse(HWND list, UINT message, POINT point);
// A point on `row` of a list view, and one on the list's last pixel row (past its rows),
// in the list's client pixels.
POINT ListRowPoint(HWND list, int row);
POINT PastTheEnd(HWND list);
// The point `pixels` lower (higher when negative).
inline POINT Below(POINT point, int pixels) { return POINT{point.x, point.y + pixels}; }
// More than the reorder list's drag slack (up or down).
inline constexpr int kPastDragSlack = 4;

// The catalogue's two steps that open the wizard or the kept configuration whose tree item
// reads `title`.
void OpenFromCatalogue(ModalScript& script, const std::string& title);
// A step that expects the wizard's message `text` and answers OK.
ModalScript::Action ExpectMessage(const std::string& text);
// The caption of the catalogue and of the final sheet that follows a wizard's last page.
inline constexpr char kFormWizardCaption[] = "Form Wizard";
// The registry key of the webservers the final sheet offers.
inline constexpr wchar_t kWebserverListKey[] =
    L"SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit\\FW Webserver List";
// The connection wizard's steps, opened from the objects page's Choose button, that take
// the webserver 127.0.0.1 (Linux, /cgi-bin) without its test.
void ChooseWebserver(ModalScript& script);
// A step of the final sheet's objects page: it lists what would be generated, and leaving
// it there ends the run with nothing generated.
void LeaveFinalSheet(HWND sheet);

}  // namespace dvtest
