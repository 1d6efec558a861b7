// ComponentDialogSet: which dialog opens for a new component and for a component edited in
// each of the designer's modes, and how a SELECT goes through the query designer. The
// dialogs themselves (and the outside query designer with its modal state) are the
// subclass's: the Win32 windows, or a test's fake.
#pragma once

#include <string>

#include "designer/component_dialogs.h"

namespace dv {

class AssignmentComponent;
class CommentComponent;
class GetVariableComponent;
class ProgramComponent;
class SQLStatementComponent;
class TransactionComponent;

// The new-component commands of the designer.
enum NewComponentCommand : int {
  kNewSelect = 4301,
  kNewSqlStatement = 4302,
  kNewProgram = 4303,
  kNewGetVariable = 4304,
  kNewComment = 4305,
  kNewInsert = 4311,
  kNewSetVariable = 4313,
  kNewDeclareVariable = 4314,
  kNewTransaction = 4315,
};

class ComponentDialogSet : public ComponentDialogs {
 public:
  ConnectorComponent* CreateComponent(void* owner, Connector& connector, int command,
                                      const std::string& project) override;
  int EditComponent(void* owner, Connector& connector, ConnectorComponent& component,
                    EditMode mode, const std::string& project, bool project_optional) override;

  // The SELECT of `component` in the query designer: a text that does not fit its buffer,
  // or a declined designer, opens the plain SQL text dialog instead. Nonzero when changed.
  int EditSelectInQueryDesigner(void* owner, Connector& connector,
                                SQLStatementComponent& component);

  // ---- The dialogs: each answers true exactly when it ended with OK ----
  virtual bool ShowGetVariableDialog(void* owner, Connector& connector,
                                     GetVariableComponent& component,
                                     const std::string& project) = 0;
  virtual bool ShowDeclareVariableDialog(void* owner, AssignmentComponent& component) = 0;
  virtual bool ShowSetVariableDialog(void* owner, AssignmentComponent& component) = 0;
  virtual bool ShowSqlTextDialog(void* owner, Connector& connector,
                                 SQLStatementComponent& component) = 0;
  virtual bool ShowProgramDialog(void* owner, Connector& connector, ProgramComponent& component,
                                 bool no_project_allowed) = 0;
  virtual bool ShowSelectPropertiesDialog(void* owner, Connector& connector,
                                          SQLStatementComponent& component) = 0;
  virtual bool ShowSqlStatementPropertiesDialog(void* owner, Connector& connector,
                                                SQLStatementComponent& component) = 0;
  virtual bool ShowCommentDialog(void* owner, CommentComponent& component) = 0;
  virtual bool ShowTransactionDialog(void* owner, TransactionComponent& component) = 0;

  // ---- The outside query designer ----
  // Edits the SELECT text in `buffer` (of `size` bytes); nonzero when accepted, with the
  // new text in the buffer.
  virtual int DesignQuery(void* connection, void* owner, char* buffer, int size) = 0;
  // The modal state that brackets an outside designer of a connector not hosted.
  virtual void EnterModalState(void* connection, void* owner) = 0;
  virtual void LeaveModalState() = 0;
};

}  // namespace dv
