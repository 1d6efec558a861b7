// The rules of the dialogs of the simpler connector components: GetVariable ("Vlastnosti
// komponenty GetVariable"), DeclareVariable and SetVariable ("Vlastnosti komponenty %s"),
// Program ("Komponenta Program"), comment and transaction control. Each works on copies of
// the component's fields and changes the component only through Apply, which the window
// calls on OK after the checks pass; Storno leaves the component as it was.
#pragma once

#include <string>

#include "designer/name_choice.h"
#include "designer/simple_components.h"

namespace dv {

// Messages of the dialogs (title "Chyba", warning icon).
inline constexpr char kAskVariableName[] = "Zadejte název proměnné.";
inline constexpr char kAskVariableValue[] = "Zadejte hodnotu proměnné.";
inline constexpr char kAskTransactionKind[] = "Vyberte typ řízení průběhu transakce.";
// The Program entry that stands for no project.
inline constexpr char kNoProjectEntry[] = "<bez projektu>";

// A connector variable name: identifier characters (ASCII letters, digits, "_", bytes 0x80
// and above), not beginning with a digit; what dvcgi reads as the variable of a
// DeclareVariable or SetVariable line.
bool IsVariableIdentifier(const std::string& name);
// A template alias of GetVariable: one or more letters, digits, "_" or bytes 0x80 and above
// (a digit may lead).
bool IsAliasName(const std::string& name);

// GetVariable: the project's variables (lower-cased) and the alias.
class GetVariableDialog {
 public:
  // `variables`: the project's variables as a double-NUL list (null: none could be had).
  GetVariableDialog(const char* variables, const GetVariableComponent& component);

  NameChoice& variables() { return variables_; }
  const NameChoice& variables() const { return variables_; }
  std::string alias;

  // OK needs a selected variable and an alias name.
  bool OkEnabled() const;
  // Stores the selection and the alias; false (nothing changed) while OK is disabled.
  bool Apply(GetVariableComponent& component) const;

 private:
  NameChoice variables_;
};

// What OK of a dialog finds.
enum class DialogCheck { kOk, kAskName, kAskValue, kAskSelection, kBodyEndsBlock };

// DeclareVariable (mode 1) and SetVariable (mode 2): the name and the value text.
class VariableDialog {
 public:
  static constexpr int kDeclareMode = 1;
  static constexpr int kSetMode = 2;
  VariableDialog(int mode, const AssignmentComponent& component);

  // The caption "Vlastnosti komponenty DeclareVariable" or "... SetVariable".
  std::string Caption() const;
  // The name first: empty, blank or no identifier asks for the name; then an empty or
  // blank value, or one holding a line break (the statement is one line), asks for the value.
  DialogCheck Check() const;
  // Stores both texts as typed when Check passes; false otherwise.
  bool Apply(AssignmentComponent& component) const;

  std::string name;
  std::string value;

 private:
  int mode_;
};

// Program: the project chosen from the application's programs and the body.
class ProgramDialog {
 public:
  // `programs`: the application's programs (double-NUL); with `no_project_allowed` the
  // entry "<bez projektu>" is offered and stands for no project.
  ProgramDialog(const char* programs, const ProgramComponent& component, bool no_project_allowed);

  NameChoice& projects() { return projects_; }
  // The body as the field shows it (CR LF line ends), edited in place.
  std::string body;

  // The first line (from 1) of the body that begins in its first column with "end" or
  // "endprogram" in any case: the connector readers would end the block there. 0 for none.
  int EndingLine() const;
  // The message for EndingLine `line`.
  static std::string EndingLineMessage(int line);
  // Stores the project (none for "<bez projektu>" or no selection) and the body; false
  // (nothing changed) when a body line would end the block.
  bool Apply(ProgramComponent& component) const;

 private:
  NameChoice projects_;
};

// Transaction control: the three kinds in their order; the kind is the index + 1.
class TransactionDialog {
 public:
  explicit TransactionDialog(const TransactionComponent& component);
  static const char* const kKinds[3];
  int selected = -1;  // none for a new component (kind 0)
  DialogCheck Check() const { return selected >= 0 && selected < 3 ? DialogCheck::kOk : DialogCheck::kAskSelection; }
  bool Apply(TransactionComponent& component) const;
};

// A comment and the SQL text: the field shows the text with CR LF line ends (every LF that
// no CR precedes gets one); OK stores the field's text as typed.
std::string TextForEditField(const OptionalText& text);

}  // namespace dv
