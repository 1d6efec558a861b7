// The INSERT statement wizard's runners: the property sheet of its five pages, and the run
// that makes the new SQLStatement component from a finished sheet. InstallInsertWizard
// puts the wizard behind the designer's new-component command "SQLStatement - INSERT".
#pragma once

#include <windows.h>

namespace dv {
class Connector;
class InsertWizardState;
class SQLStatementComponent;
}  // namespace dv

namespace dv::ui {

// Runs the wizard's sheet (PSH_PROPSHEETPAGE, PSH_WIZARD, PSH_NOAPPLYNOW, PSH_HASHELP) over
// `owner` from its first page; the pages change `state`. PropertySheet's answer.
INT_PTR ShowInsertWizard(HWND owner, HINSTANCE instance, InsertWizardState* state);

// 1 when `component` received the INSERT text and the read-back names (after the new
// attributes were committed); 0 leaves it untouched (cancelled, or the table could not be
// changed), and the designer deletes it.
int RunInsertWizard(HWND owner, Connector& connector, SQLStatementComponent& component);

// Installs the wizard over the component dialogs installed before it, which keep every
// other command.
void InstallInsertWizard();

}  // namespace dv::ui
