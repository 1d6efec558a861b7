// The components whose text is one line or one block: Program, GetVariable, comment,
// DeclareVariable, SetVariable and transaction control.
#pragma once

#include "designer/connector_component.h"

namespace dv {

// A Program block: "Program: `project`" (or "Program:"), the body, "End;".
class ProgramComponent : public ConnectorComponent {
 public:
  ProgramComponent(OptionalText project, OptionalText body)
      : project(std::move(project)), body(std::move(body)) {}
  ComponentKind Kind() const override { return ComponentKind::kProgram; }
  bool WriteText(ProcessHeapText* out) const override;
  const char* Caption() const override { return "Program"; }
  std::string ListContent(bool list_box) const override;
  void RenameVariable(std::string_view old_name, std::string_view new_name) override;
  void RemoveVariable(std::string_view name, int flag) override;
  ConnectorComponent* Clone() const override;

  OptionalText project;
  OptionalText body;  // the lines between the head and the end line, without the last break
};

// "GetVariable: alias:=`project variable`": copies a global variable of the compiled
// program into a connector variable that the template sees under the alias.
class GetVariableComponent : public ConnectorComponent {
 public:
  GetVariableComponent(OptionalText template_variable, OptionalText project_variable)
      : template_variable(std::move(template_variable)),
        project_variable(std::move(project_variable)) {}
  ComponentKind Kind() const override { return ComponentKind::kGetVariable; }
  bool WriteText(ProcessHeapText* out) const override;
  const char* Caption() const override { return "GetVariable"; }
  std::string ListContent(bool list_box) const override;
  void RenameVariable(std::string_view old_name, std::string_view new_name) override;
  void RemoveVariable(std::string_view name, int flag) override;
  ConnectorComponent* Clone() const override;

  // The expression type of the project variable (1 Boolean, 2 integer, 3 real, 4 string, 5
  // date, 6 time, 7 timestamp, 9 error): from the nearest Program component before this one
  // whose project compiles.
  int GetVariableType(void* owner, const Connector& connector) const;

  OptionalText template_variable;
  OptionalText project_variable;
};

// A run of comment lines: the text holds the lines, separated by CR LF.
class CommentComponent : public ConnectorComponent {
 public:
  explicit CommentComponent(OptionalText text) : text(std::move(text)) {}
  ComponentKind Kind() const override { return ComponentKind::kComment; }
  bool WriteText(ProcessHeapText* out) const override;
  const char* Caption() const override { return "komentář"; }
  std::string ListContent(bool list_box) const override;
  void RenameVariable(std::string_view old_name, std::string_view new_name) override;
  void RemoveVariable(std::string_view name, int flag) override;
  ConnectorComponent* Clone() const override;

  OptionalText text;
};

// DeclareVariable and SetVariable: "Keyword: name:=value", the value an expression as typed.
class AssignmentComponent : public ConnectorComponent {
 public:
  AssignmentComponent(ComponentKind kind, OptionalText name, OptionalText value)
      : kind_(kind), name(std::move(name)), value(std::move(value)) {}
  ComponentKind Kind() const override { return kind_; }
  bool WriteText(ProcessHeapText* out) const override;
  const char* Caption() const override;
  std::string ListContent(bool list_box) const override;
  void RenameVariable(std::string_view old_name, std::string_view new_name) override;
  void RemoveVariable(std::string_view name, int flag) override;
  ConnectorComponent* Clone() const override;

 private:
  ComponentKind kind_;  // kDeclareVariable or kSetVariable

 public:
  OptionalText name;
  OptionalText value;
};

// Transaction control: operation 1 start, 2 commit, 3 roll back.
class TransactionComponent : public ConnectorComponent {
 public:
  explicit TransactionComponent(int operation) : operation(operation) {}
  ComponentKind Kind() const override { return ComponentKind::kTransaction; }
  bool WriteText(ProcessHeapText* out) const override;
  const char* Caption() const override { return "řízení transakce"; }
  std::string ListContent(bool list_box) const override;
  void RenameVariable(std::string_view, std::string_view) override {}
  void RemoveVariable(std::string_view, int) override {}
  ConnectorComponent* Clone() const override;

  int operation = 1;
};

}  // namespace dv
