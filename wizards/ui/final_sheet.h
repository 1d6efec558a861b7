// The form wizard's final sheet in Win32: the objects to generate (page 154), the HTML code
// (page 155) and keeping the answers (page 173), over the rules of
// wizards/framework/final_pages.h; the generating dialog, the HTML source window and the
// external editor dialog.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "wizards/framework/form_wizard.h"
#include "wizards/framework/wizard_sheets.h"

namespace dv::ui {

// Shows the final sheet modally under `parent`; page 173 only for a keepable wizard.
void RunFinalSheet(HWND parent, FinalSheetState& state);

// Dialog 156 "Generuji" over the generation steps; how they ended.
GenerationResult RunGeneratingDialog(HWND owner, FormWizard& wizard);

// The record of page 155, whose parameter is the wizard.
void InitHtmlOutputPage(PROPSHEETPAGEW* page, HINSTANCE instance, FormWizard* wizard);

// Dialog 172 on `command` (UTF-8); true after OK, which replaces `command`.
bool RunExternalEditorDialog(HWND owner, std::string* command);

// Creates and shows the modeless HTML source window (dialog 157) on `text`; its window, or
// null when it cannot be made. It destroys itself when closed.
HWND ShowHtmlSourceWindow(HWND owner, const char* text);

// The save-file dialog of the HTML code: starts on `proposal` (a file name, or a folder
// followed by "*.htm"); true with the chosen path.
bool AskHtmlFileName(HWND owner, const std::string& proposal, std::string* path);

// Puts `text` on the clipboard as Unicode text; false on any failure.
bool CopyTextToClipboard(HWND owner, const char* text);

}  // namespace dv::ui
