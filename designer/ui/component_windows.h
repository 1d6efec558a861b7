// The Win32 dialogs of the connector's components and parameters, each a thin layer over
// its model (component_dialog_rules.h, sql_statement_dialogs.h,
// connector_parameters_dialog.h). Each runner answers true exactly when its dialog ended
// with OK, the component then changed; otherwise the component is as it was.
#pragma once

#include <windows.h>

#include <string>

#include "designer/component_dialogs.h"
#include "designer/connector_parameters.h"

namespace dv {
class AssignmentComponent;
class CommentComponent;
class Connector;
class GetVariableComponent;
class ProgramComponent;
class SQLStatementComponent;
class TransactionComponent;
}  // namespace dv

namespace dv::ui {

bool RunGetVariableDialog(HWND owner, Connector& connector, GetVariableComponent& component,
                          const std::string& project);
// Mode 1 DeclareVariable, 2 SetVariable.
bool RunVariableDialog(HWND owner, int mode, AssignmentComponent& component);
bool RunTransactionDialog(HWND owner, TransactionComponent& component);
bool RunCommentDialog(HWND owner, CommentComponent& component);
bool RunSqlTextDialog(HWND owner, Connector& connector, SQLStatementComponent& component);
bool RunProgramDialog(HWND owner, Connector& connector, ProgramComponent& component,
                      bool no_project_allowed);
bool RunSelectPropertiesDialog(HWND owner, Connector& connector, SQLStatementComponent& component);
bool RunSqlPropertiesDialog(HWND owner, Connector& connector, SQLStatementComponent& component);
bool RunConnectorParametersDialog(HWND owner, Connector& connector);
bool RunSampleValuesDialog(HWND owner, SampleValueArray& values);

// The dialogs as the designer's seam, installed when the library is attached.
ComponentDialogs& Win32ComponentDialogs();

}  // namespace dv::ui
