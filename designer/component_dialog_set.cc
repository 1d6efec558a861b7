// Which dialog edits which component.
#include "designer/component_dialog_set.h"

#include <cstring>
#include <memory>
#include <new>

#include "designer/connector.h"
#include "designer/presentation.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"
#include "designer/sql_statement_dialogs.h"

namespace dv {

// Opens the dialog that fits a command or a component kind and reports whether it was confirmed. A
// new component is held by a unique_ptr while its dialog runs: release() hands it to the caller on
// OK, and a cancelled one is destroyed on return. Editing works on the caller's component
// directly, choosing by kind first and, for SQL statements, by mode. Both paths can send a SELECT
// through EditSelectInQueryDesigner, which may fall back to the plain SQL text dialog.
ConnectorComponent* ComponentDialogSet::CreateComponent(void* owner, Connector& connector,
                                                        int command, const std::string& project) {
  switch (command) {
    case kNewSelect: {
      auto sql = std::make_unique<SQLStatementComponent>();
      if (!ShowSelectPropertiesDialog(owner, connector, *sql)) return nullptr;
      // A 0 here also drops the properties just entered. Declining the designer alone is no cancel
      // yet: the SQL text dialog then opens and its answer decides.
      if (EditSelectInQueryDesigner(owner, connector, *sql) == 0) return nullptr;
      return sql.release();
    }
    case kNewSqlStatement: {
      auto sql = std::make_unique<SQLStatementComponent>();
      return ShowSqlTextDialog(owner, connector, *sql) ? sql.release() : nullptr;
    }
    case kNewProgram: {
      auto program = std::make_unique<ProgramComponent>(std::nullopt, std::nullopt);
      return ShowProgramDialog(owner, connector, *program, true) ? program.release() : nullptr;
    }
    case kNewGetVariable: {
      auto variable = std::make_unique<GetVariableComponent>(std::nullopt, std::nullopt);
      return ShowGetVariableDialog(owner, connector, *variable, project) ? variable.release()
                                                                         : nullptr;
    }
    case kNewComment: {
      auto comment = std::make_unique<CommentComponent>(std::nullopt);
      return ShowCommentDialog(owner, *comment) ? comment.release() : nullptr;
    }
    case kNewInsert:
      return nullptr;  // the INSERT statement wizard, installed over these dialogs, makes it
    case kNewSetVariable:
    case kNewDeclareVariable: {
      bool set = command == kNewSetVariable;
      // Both commands share one component class, so the kind set here and the dialog chosen below
      // must follow the same flag.
      auto variable = std::make_unique<AssignmentComponent>(
          set ? ComponentKind::kSetVariable : ComponentKind::kDeclareVariable, std::nullopt,
          std::nullopt);
      bool ok = set ? ShowSetVariableDialog(owner, *variable)
                    : ShowDeclareVariableDialog(owner, *variable);
      return ok ? variable.release() : nullptr;
    }
    case kNewTransaction: {
      // Kind 0 means that nothing is chosen yet; the three real kinds are 1 to 3.
      auto transaction = std::make_unique<TransactionComponent>(0);
      return ShowTransactionDialog(owner, *transaction) ? transaction.release() : nullptr;
    }
  }
  return nullptr;
}

int ComponentDialogSet::EditComponent(void* owner, Connector& connector,
                                      ConnectorComponent& component, EditMode mode,
                                      const std::string& project, bool project_optional) {
  bool ok = false;
  switch (component.Kind()) {
    case ComponentKind::kSqlStatement: {
      auto& sql = static_cast<SQLStatementComponent&>(component);
      // Only kChange takes a SELECT to the query designer. Its nonzero answer may be any number,
      // so it is reduced to the 1 that callers expect.
      if (mode == EditMode::kChange && sql.IsSelectStatement()) {
        return EditSelectInQueryDesigner(owner, connector, sql) != 0 ? 1 : 0;
      }
      if (mode == EditMode::kChange || mode == EditMode::kSqlText) {
        ok = ShowSqlTextDialog(owner, connector, sql);
      } else if (sql.IsSelectStatement()) {
        // The two properties modes are not told apart here: the statement itself decides which
        // properties dialog opens.
        ok = ShowSelectPropertiesDialog(owner, connector, sql);
      } else {
        ok = ShowSqlStatementPropertiesDialog(owner, connector, sql);
      }
      break;
    }
    case ComponentKind::kProgram:
      ok = ShowProgramDialog(owner, connector, static_cast<ProgramComponent&>(component),
                             project_optional);
      break;
    case ComponentKind::kGetVariable:
      // Without a project there are no variables to choose from, so no dialog opens and the result
      // is 0, as for a cancel.
      ok = !project.empty() &&
           ShowGetVariableDialog(owner, connector, static_cast<GetVariableComponent&>(component),
                                 project);
      break;
    case ComponentKind::kComment:
      ok = ShowCommentDialog(owner, static_cast<CommentComponent&>(component));
      break;
    case ComponentKind::kDeclareVariable:
      ok = ShowDeclareVariableDialog(owner, static_cast<AssignmentComponent&>(component));
      break;
    case ComponentKind::kSetVariable:
      ok = ShowSetVariableDialog(owner, static_cast<AssignmentComponent&>(component));
      break;
    case ComponentKind::kTransaction:
      ok = ShowTransactionDialog(owner, static_cast<TransactionComponent&>(component));
      break;
    default:
      break;
  }
  return ok ? 1 : 0;
}

int ComponentDialogSet::EditSelectInQueryDesigner(void* owner, Connector& connector,
                                                  SQLStatementComponent& component) {
  std::optional<std::string> input = QueryDesignerInput(component.text);
  // A text longer than the designer's buffer is never cut: it is edited as text.
  if (!input) return ShowSqlTextDialog(owner, connector, component) ? 1 : 0;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kQueryBufferSize]);
  if (buffer == nullptr) {
    Presentation().ShowMessage(owner, "Nedostatek paměti.", "Chyba", MessageIcon::kError);
    return 0;
  }
  // The copy below brings no terminating NUL of its own; the zero fill supplies it.
  std::memset(buffer.get(), 0, kQueryBufferSize);
  std::memcpy(buffer.get(), input->data(), input->size());
  // Read once before the designer runs, so that entering and leaving the modal state stay paired
  // whatever happens in between.
  bool bracket = connector.hosted() == 0;
  if (bracket) EnterModalState(connector.connection(), owner);
  int accepted = DesignQuery(connector.connection(), owner, buffer.get(), kQueryBufferSize);
  if (bracket) LeaveModalState();
  // The component's text has not been touched so far, so the text dialog starts from the original
  // SELECT and not from what the designer left in the buffer.
  if (accepted == 0) return ShowSqlTextDialog(owner, connector, component) ? 1 : 0;
  buffer[kQueryBufferSize - 1] = '\0';  // a designer that filled the buffer whole ends here
  component.text = QueryDesignerResult(buffer.get());
  return accepted;
}

}  // namespace dv
