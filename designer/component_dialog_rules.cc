// The rules of the simpler component dialogs.
#include "designer/component_dialog_rules.h"

#include <cstdlib>

#include "cgi/connector_text/connector_keywords.h"
#include "cgi/connector_text/connector_names.h"
#include "common/letters.h"
#include "designer/kernel_strings.h"

namespace dv {
namespace {

bool IsBlank(const std::string& text) {
  for (char c : text) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

}  // namespace

bool IsVariableIdentifier(const std::string& name) {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
  for (char c : name) {
    if (!IsIdentifierChar(c)) return false;
  }
  return true;
}

bool IsAliasName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!IsIdentifierChar(c)) return false;
  }
  return true;
}

GetVariableDialog::GetVariableDialog(const char* variables, const GetVariableComponent& component) {
  for (const std::string& name : NamesOfList(variables)) variables_.Append(ToLower(name));
  variables_.SelectStored(component.project_variable);
  alias = component.template_variable.value_or("");
}

bool GetVariableDialog::OkEnabled() const {
  return variables_.selected() >= 0 && IsAliasName(alias);
}

bool GetVariableDialog::Apply(GetVariableComponent& component) const {
  if (!OkEnabled()) return false;
  component.project_variable = variables_.Selected();
  component.template_variable = alias;
  return true;
}

VariableDialog::VariableDialog(int mode, const AssignmentComponent& component)
    : name(component.name.value_or("")), value(component.value.value_or("")), mode_(mode) {}

std::string VariableDialog::Caption() const {
  return std::string("Vlastnosti komponenty ") +
         (mode_ == kDeclareMode ? "DeclareVariable" : "SetVariable");
}

DialogCheck VariableDialog::Check() const {
  if (!IsVariableIdentifier(name)) return DialogCheck::kAskName;
  if (IsBlank(value) || value.find_first_of("\r\n") != std::string::npos) {
    return DialogCheck::kAskValue;
  }
  return DialogCheck::kOk;
}

bool VariableDialog::Apply(AssignmentComponent& component) const {
  if (Check() != DialogCheck::kOk) return false;
  component.name = name;
  component.value = value;
  return true;
}

ProgramDialog::ProgramDialog(const char* programs, const ProgramComponent& component,
                             bool no_project_allowed)
    : body(TextForEditField(component.body)), projects_(NamesOfList(programs)) {
  if (no_project_allowed) projects_.Append(kNoProjectEntry);
  if (component.project && !component.project->empty()) {
    projects_.SelectStored(component.project);
  } else if (no_project_allowed) {
    projects_.Select(projects_.Count() - 1);
  }
}

int ProgramDialog::EndingLine() const {
  std::string_view rest(body);
  int line = 1;
  while (true) {
    size_t end = rest.find_first_of("\r\n");
    std::string_view text = rest.substr(0, end);
    if (StartsWithAnySpelling(text, ConnectorKeyword::kEndProgram, nullptr)) return line;
    if (end == std::string_view::npos) return 0;
    size_t next = end + 1;
    if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
    rest.remove_prefix(next);
    ++line;
  }
}

std::string ProgramDialog::EndingLineMessage(int line) {
  return "Řádek " + std::to_string(line) +
         " programu začíná slovem end nebo endprogram, kterým blok Program končí. "
         "Odsaďte jej nebo jej přepište.";
}

bool ProgramDialog::Apply(ProgramComponent& component) const {
  if (EndingLine() != 0) return false;
  OptionalText project = projects_.Selected();
  if (project && *project == kNoProjectEntry) project.reset();
  component.project = project;
  component.body = body;
  return true;
}

const char* const TransactionDialog::kKinds[3] = {"Start_transaction", "Commit", "Roll_back"};

TransactionDialog::TransactionDialog(const TransactionComponent& component)
    : selected(component.operation >= 1 && component.operation <= 3 ? component.operation - 1
                                                                     : -1) {}

bool TransactionDialog::Apply(TransactionComponent& component) const {
  if (Check() != DialogCheck::kOk) return false;
  component.operation = selected + 1;
  return true;
}

std::string TextForEditField(const OptionalText& text) {
  if (!text) return std::string();
  char* converted = ConvertLfToCrLf(text->c_str());
  if (converted == nullptr) return *text;  // out of memory: as it is
  std::string shown(converted);
  std::free(converted);
  return shown;
}

}  // namespace dv
