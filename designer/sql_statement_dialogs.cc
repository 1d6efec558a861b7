// The rules of the SQL statement's dialogs.
#include "designer/sql_statement_dialogs.h"

#include "common/letters.h"
#include "designer/connector.h"

namespace dv {
namespace {

constexpr int kDateKind = 11;
constexpr int kTimeKind = 12;

bool IsSqlSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The name check of both dialogs: the component being edited keeps its own name.
bool NameAccepted(const Connector& connector, const SQLStatementComponent& component,
                  const std::string& name) {
  return connector.IsNewStatementNameValid(name.c_str(), &component) != 0;
}

}  // namespace

SelectPropertiesDialog::SelectPropertiesDialog(const SQLStatementComponent& component)
    : name(component.result_name.value_or("")) {
  if (component.range_start) {
    range = Range::kSome;
    first = *component.range_start;
    if (component.range_count) {
      this_record_only = false;
      count = *component.range_count;
    }
  }
}

bool SelectPropertiesDialog::OkEnabled() const {
  if (name.empty()) return false;
  if (range == Range::kAll) return true;
  return !first.empty() && (this_record_only || !count.empty());
}

StatementDialogCheck SelectPropertiesDialog::Apply(const Connector& connector,
                                                   SQLStatementComponent& component) {
  if (!OkEnabled()) return StatementDialogCheck::kNameRejected;
  if (!NameAccepted(connector, component, name)) {
    name.clear();
    return StatementDialogCheck::kNameRejected;
  }
  component.result_name = name;
  if (range == Range::kAll) {
    component.range_start.reset();
    component.range_count.reset();
  } else {
    component.range_start = first.substr(0, kRangeFieldMax);
    if (this_record_only) {
      component.range_count.reset();
    } else {
      component.range_count = count.substr(0, kRangeFieldMax);
    }
  }
  return StatementDialogCheck::kOk;
}

SqlStatementPropertiesDialog::SqlStatementPropertiesDialog(const SQLStatementComponent& component)
    : name(component.result_name.value_or("")),
      stored_date_(component.date_attribute),
      stored_time_(component.time_attribute) {
  component.IsInsertIntoTable(&table_);
}

void SqlStatementPropertiesDialog::SetAttributes(
    const std::vector<std::pair<std::string, int>>& attributes) {
  dates_ = NameChoice();
  times_ = NameChoice();
  for (const auto& [attribute, kind] : attributes) {
    if (kind == kDateKind) dates_.Append(ToLower(attribute));
    if (kind == kTimeKind) times_.Append(ToLower(attribute));
  }
  dates_.SelectStored(stored_date_);
  times_.SelectStored(stored_time_);
}

StatementDialogCheck SqlStatementPropertiesDialog::Apply(const Connector& connector,
                                                         SQLStatementComponent& component) {
  if (!name.empty() && !NameAccepted(connector, component, name)) {
    name.clear();
    return StatementDialogCheck::kNameRejected;
  }
  if (ReadBackShown()) {
    if (dates_.selected() < 0) return StatementDialogCheck::kAskDate;
    if (times_.selected() < 0) return StatementDialogCheck::kAskTime;
  }
  component.result_name = name.empty() ? OptionalText() : OptionalText(name);
  if (ReadBackShown()) {
    component.date_attribute = dates_.Selected();
    component.time_attribute = times_.Selected();
  }
  return StatementDialogCheck::kOk;
}

std::optional<std::string> QueryDesignerInput(const OptionalText& text) {
  if (!text) return std::string();
  if (text->size() >= static_cast<size_t>(kQueryBufferSize)) return std::nullopt;
  return *text;
}

std::string QueryDesignerResult(const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    if (IsSqlSpace(text[at])) {
      ++at;
    } else if (text.compare(at, 2, "--") == 0) {
      size_t end = text.find('\n', at);
      at = end == std::string::npos ? text.size() : end + 1;
    } else if (text.compare(at, 2, "/*") == 0) {
      size_t end = text.find("*/", at + 2);
      if (end == std::string::npos) return text;  // an open comment: no SELECT follows
      at = end + 2;
    } else {
      break;
    }
  }
  if (PrefixLengthNoCase(std::string_view(text).substr(at), "SELECT") < 0) return text;
  return text.substr(at);
}

}  // namespace dv
