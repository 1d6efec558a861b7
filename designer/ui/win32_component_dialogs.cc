// The component dialogs seam's Win32 implementation: the dialogs of this library, the
// query designer of dvviewed and the modal state of dvprezen.
#include <windows.h>

#include "designer/component_dialog_set.h"
#include "designer/ui/component_windows.h"
#include "dvprezen_services.h"
#include "dvviewed.h"

namespace dv::ui {
namespace {

// The query designer edits a new query's text, not a stored one.
constexpr int kNewObject = -1;

HWND Owner(void* owner) { return static_cast<HWND>(owner); }

class Dialogs32 : public ComponentDialogSet {
 public:
  bool ShowGetVariableDialog(void* owner, Connector& connector, GetVariableComponent& component,
                             const std::string& project) override {
    return RunGetVariableDialog(Owner(owner), connector, component, project);
  }
  bool ShowDeclareVariableDialog(void* owner, AssignmentComponent& component) override {
    return RunVariableDialog(Owner(owner), 1, component);
  }
  bool ShowSetVariableDialog(void* owner, AssignmentComponent& component) override {
    return RunVariableDialog(Owner(owner), 2, component);
  }
  bool ShowSqlTextDialog(void* owner, Connector& connector,
                         SQLStatementComponent& component) override {
    return RunSqlTextDialog(Owner(owner), connector, component);
  }
  bool ShowProgramDialog(void* owner, Connector& connector, ProgramComponent& component,
                         bool no_project_allowed) override {
    return RunProgramDialog(Owner(owner), connector, component, no_project_allowed);
  }
  bool ShowSelectPropertiesDialog(void* owner, Connector& connector,
                                  SQLStatementComponent& component) override {
    return RunSelectPropertiesDialog(Owner(owner), connector, component);
  }
  bool ShowSqlStatementPropertiesDialog(void* owner, Connector& connector,
                                        SQLStatementComponent& component) override {
    return RunSqlPropertiesDialog(Owner(owner), connector, component);
  }
  bool ShowCommentDialog(void* owner, CommentComponent& component) override {
    return RunCommentDialog(Owner(owner), component);
  }
  bool ShowTransactionDialog(void* owner, TransactionComponent& component) override {
    return RunTransactionDialog(Owner(owner), component);
  }
  int EditConnectorParameters(void* owner, Connector& connector) override {
    return RunConnectorParametersDialog(Owner(owner), connector) ? 1 : 0;
  }
  int DesignQuery(void* connection, void* owner, char* buffer, int size) override {
    return ::DesignQuery(connection, kNewObject, nullptr, owner, buffer, size, 0);
  }
  void EnterModalState(void* connection, void* owner) override {
    ::EnterModalState(connection, owner);
  }
  void LeaveModalState() override { ::LeaveModalState(); }
};

}  // namespace

ComponentDialogs& Win32ComponentDialogs() {
  static Dialogs32 dialogs;
  return dialogs;
}

}  // namespace dv::ui
