// Text, list rows and variable following of the Program, GetVariable, comment, assignment and
// transaction components.
#include "designer/simple_components.h"

#include <new>

#include "common/letters.h"
#include "designer/connector.h"
#include "designer/designer_limits.h"
#include "designer/expression_types.h"
#include "designer/presentation.h"
#include "designer/variable_references.h"

namespace dv {
namespace {

// The text up to its first CR or LF.
std::string FirstLine(std::string_view text) {
  return std::string(text.substr(0, text.find_first_of("\r\n")));
}

std::string Cut(std::string text, bool list_box, size_t limit) {
  if (list_box && text.size() > limit) text.resize(CutUtf8(text, limit));
  return text;
}

void RenameIn(OptionalText& text, std::string_view old_name, std::string_view new_name) {
  if (text) RenameVariableReferences(&*text, old_name, new_name);
}

void RemoveIn(OptionalText& text, std::string_view name) {
  if (text) RemoveVariableReferences(&*text, name);
}

template <class T>
ConnectorComponent* CloneOf(const T& component) {
  return new (std::nothrow) T(component);
}

}  // namespace

// ---- Program ----------------------------------------------------------------------------

bool ProgramComponent::WriteText(ProcessHeapText* out) const {
  bool ok = project ? out->Append("Program: `") && out->Append(*project) && out->Append("`\r\n")
                    : out->Append("Program:\r\n");
  if (ok && body) {
    ok =
        out->Append(*body) && (!body->empty() && body->back() == '\n' ? true : out->Append("\r\n"));
  }
  return ok && out->Append("End;\r\n");
}

std::string ProgramComponent::ListContent(bool list_box) const {
  return Cut(project ? *project : "<bez projektu>", list_box, kListBoxProjectMax);
}

void ProgramComponent::RenameVariable(std::string_view old_name, std::string_view new_name) {
  RenameIn(body, old_name, new_name);
}

void ProgramComponent::RemoveVariable(std::string_view name, int) {
  RemoveIn(body, name);
}

ConnectorComponent* ProgramComponent::Clone() const {
  return CloneOf(*this);
}

// ---- GetVariable ------------------------------------------------------------------------

bool GetVariableComponent::WriteText(ProcessHeapText* out) const {
  if (!template_variable || !project_variable) return true;
  return out->Append("GetVariable: ") && out->Append(*template_variable) && out->Append(":=`") &&
         out->Append(*project_variable) && out->Append("`\r\n");
}

std::string GetVariableComponent::ListContent(bool) const {
  return template_variable.value_or("") + ":=" + project_variable.value_or("");
}

void GetVariableComponent::RenameVariable(std::string_view old_name, std::string_view new_name) {
  if (template_variable && EqualNoCase(*template_variable, old_name)) {
    template_variable = std::string(new_name);
  }
}

void GetVariableComponent::RemoveVariable(std::string_view name, int) {
  if (template_variable && EqualNoCase(*template_variable, name)) template_variable = " ";
}

ConnectorComponent* GetVariableComponent::Clone() const {
  return CloneOf(*this);
}

int GetVariableComponent::GetVariableType(void*, const Connector& connector) const {
  if (!project_variable) return kTypeError;
  const ComponentArray& components = connector.components();
  int index = components.IndexOf(this);
  if (index < 0) return kTypeError;
  for (int i = index - 1; i >= 0; --i) {
    const ConnectorComponent* component = components.At(i);
    if (component == nullptr || component->Kind() != ComponentKind::kProgram) continue;
    const auto* program = static_cast<const ProgramComponent*>(component);
    if (!program->project || Presentation().CompileProgram(program->project->c_str()) == 0) {
      continue;
    }
    int size = 0;
    int kind = Presentation().GetProgramVariableInfo(connector.connection(),
                                                     project_variable->c_str(), &size);
    return kind == 0 ? kTypeError : TranslatorTypeOfValueKind(kind);
  }
  return kTypeError;
}

// ---- Comment ----------------------------------------------------------------------------

bool CommentComponent::WriteText(ProcessHeapText* out) const {
  return AppendPrefixedLines(out, "; ", text.value_or(""));
}

std::string CommentComponent::ListContent(bool list_box) const {
  return Cut(FirstLine(text.value_or("")), list_box, kListBoxLineMax);
}

void CommentComponent::RenameVariable(std::string_view old_name, std::string_view new_name) {
  RenameIn(text, old_name, new_name);
}

void CommentComponent::RemoveVariable(std::string_view name, int) {
  RemoveIn(text, name);
}

ConnectorComponent* CommentComponent::Clone() const {
  return CloneOf(*this);
}

// ---- DeclareVariable, SetVariable -------------------------------------------------------

bool AssignmentComponent::WriteText(ProcessHeapText* out) const {
  if (!name || !value) return true;
  const char* keyword =
      kind_ == ComponentKind::kDeclareVariable ? "DeclareVariable: " : "SetVariable: ";
  return out->Append(keyword) && out->Append(*name) && out->Append(":=") && out->Append(*value) &&
         out->Append("\r\n");
}

const char* AssignmentComponent::Caption() const {
  return kind_ == ComponentKind::kDeclareVariable ? "DeclareVariable" : "SetVariable";
}

std::string AssignmentComponent::ListContent(bool) const {
  return name.value_or("") + ":=" + value.value_or("");
}

void AssignmentComponent::RenameVariable(std::string_view old_name, std::string_view new_name) {
  if (name && EqualNoCase(*name, old_name)) name = std::string(new_name);
  RenameIn(value, old_name, new_name);
}

void AssignmentComponent::RemoveVariable(std::string_view removed, int) {
  if (name && EqualNoCase(*name, removed)) name = " ";
}

ConnectorComponent* AssignmentComponent::Clone() const {
  return CloneOf(*this);
}

// ---- Transaction ------------------------------------------------------------------------

namespace {
constexpr const char* kTransactionWords[] = {"Start_transaction", "Commit", "Roll_back"};
}

bool TransactionComponent::WriteText(ProcessHeapText* out) const {
  if (operation < 1 || operation > 3) return true;
  return out->Append(kTransactionWords[operation - 1]) && out->Append(";\r\n");
}

std::string TransactionComponent::ListContent(bool) const {
  return operation >= 1 && operation <= 3 ? kTransactionWords[operation - 1] : "";
}

ConnectorComponent* TransactionComponent::Clone() const {
  return CloneOf(*this);
}

}  // namespace dv
