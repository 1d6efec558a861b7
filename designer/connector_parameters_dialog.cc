// The rules of the connector parameters and sample values dialogs.
#include "designer/connector_parameters_dialog.h"

#include <new>

#include "cgi/connector_text/connector_names.h"
#include "common/letters.h"
#include "designer/connector.h"

namespace dv {

std::optional<uint32_t> ParseRequiredCount(const std::string& text) {
  size_t at = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  if (at == std::string::npos) return std::nullopt;
  uint32_t count = 0;
  for (size_t i = at; i <= end; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + static_cast<uint32_t>(c - '0');
    if (count > kRequiredCountMax) return std::nullopt;
  }
  if (count == 0) return std::nullopt;
  return count;
}

bool IsRequiredValueName(const std::string& name) {
  if (name.empty() || name.front() == '.' || name.back() == '.') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '.') {
      if (name[i + 1] == '.') return false;
    } else if (!IsIdentifierChar(name[i])) {
      return false;
    }
  }
  return true;
}

ConnectorParametersDialog::ConnectorParametersDialog(const Connector& connector,
                                                     const char* templates,
                                                     const char* programs)
    : template_enabled_(const_cast<Connector&>(connector).IsStandAlone() != 0),
      templates_(NamesOfList(templates)),
      error_templates_(NamesOfList(templates)),
      programs_(NamesOfList(programs)) {
  if (template_enabled_) templates_.SelectStored(connector.template_name());
  error_templates_.SelectStored(connector.error_template());
  programs_.Append(kNoProgramEntry);
  if (connector.run_program() && !connector.run_program()->empty()) {
    programs_.SelectStored(connector.run_program());
  } else {
    programs_.Select(programs_.Count() - 1);
  }
  const RequiredValueEntryArray& required = connector.required_values();
  for (int i = 0; i < required.Count(); ++i) {
    rows_.push_back(Row{required.At(i)->name, required.At(i)->count});
  }
  // A form variable is offered unless a required value has its name; a required value
  // beginning with "?" ends the comparison and leaves the variable out as well.
  const StringArray& variables = const_cast<Connector&>(connector).form_variables();
  for (int v = 0; v < variables.Count(); ++v) {
    std::string_view variable(static_cast<const char*>(variables.GetAt(v)));
    bool offered = true;
    for (const Row& row : rows_) {
      if ((!row.name.empty() && row.name.front() == '?') || EqualNoCase(row.name, variable)) {
        offered = false;
        break;
      }
    }
    if (offered) offered_.Append(std::string(variable));
  }
}

void ConnectorParametersDialog::SelectOffered(int index) {
  offered_.Select(index);
  if (OptionalText name = offered_.Selected()) name_text = *name;
  if (count_text.empty()) count_text = "1";
}

bool ConnectorParametersDialog::AddEnabled() const {
  return IsRequiredValueName(name_text) && ParseRequiredCount(count_text.substr(0, 34));
}

bool ConnectorParametersDialog::Add() {
  if (!AddEnabled()) return false;
  rows_.push_back(Row{name_text, *ParseRequiredCount(count_text.substr(0, 34))});
  int taken = offered_.Find(name_text);
  if (taken >= 0) offered_.Remove(taken);
  offered_.Select(0);
  name_text = offered_.Selected().value_or("");
  count_text = offered_.Count() > 0 ? "1" : "";
  return true;
}

bool ConnectorParametersDialog::DeleteRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  Row removed = rows_[static_cast<size_t>(row)];
  rows_.erase(rows_.begin() + row);
  offered_.Append(removed.name);
  offered_.Select(offered_.Count() - 1);
  name_text = removed.name;
  count_text = std::to_string(removed.count);
  return true;
}

bool ConnectorParametersDialog::EditCount(int row, const std::string& text) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  std::optional<uint32_t> count = ParseRequiredCount(text);
  if (!count) return false;
  rows_[static_cast<size_t>(row)].count = *count;
  return true;
}

void ConnectorParametersDialog::Apply(Connector& connector) const {
  // No selection keeps the response template: an empty name would be written as an empty
  // template reference.
  if (template_enabled_ && templates_.selected() >= 0) {
    connector.template_name() = templates_.Selected();
  }
  connector.error_template() = error_templates_.Selected();
  RequiredValueEntryArray& required = connector.required_values();
  required.DeleteAll();
  for (const Row& row : rows_) {
    auto* entry = new (std::nothrow) RequiredValueEntry(row.name, row.count);
    if (entry != nullptr && required.Add(entry) < 0) delete entry;
  }
  OptionalText program = programs_.Selected();
  if (program && EqualNoCase(*program, kNoProgramEntry)) program.reset();
  connector.run_program() = program;
}

SampleValuesDialog::SampleValuesDialog(const SampleValueArray& values) {
  for (int i = 0; i < values.Count(); ++i) {
    const SampleValue* value = values.At(i);
    rows_.push_back(Row{value->name.value_or(""), value->value.value_or("")});
  }
}

bool SampleValuesDialog::EditValue(int row, const std::string& text) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || text.empty()) return false;
  rows_[static_cast<size_t>(row)].value = text;
  return true;
}

bool SampleValuesDialog::Apply(SampleValueArray& values) const {
  values.DeleteAll();
  for (const Row& row : rows_) {
    auto* value = new (std::nothrow) SampleValue(row.name, row.value);
    if (value == nullptr) return false;
    if (values.Add(value) < 0) {
      delete value;
      return false;
    }
  }
  return true;
}

}  // namespace dv
