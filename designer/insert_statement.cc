// Building the INSERT wizard's statement and adding its new attributes.
#include "designer/insert_statement.h"

#include "common/object_category.h"
#include "designer/connector.h"
#include "designer/insert_wizard_state.h"
#include "designer/presentation.h"
#include "designer/sql_statement_component.h"
#include "dvkernel.h"

namespace dv {
namespace {

// The connection option that the ALTER statements run with cleared.
constexpr uint32_t kAlterOptionMask = 128;

std::string Quoted(const std::string& name) { return "`" + name + "`"; }

void ShowError(void* owner, const std::string& text) {
  Presentation().ShowMessage(owner, text.c_str(), kCaptionDesignerError, MessageIcon::kError);
}

}  // namespace

std::string BuildInsertText(const InsertWizardState& state) {
  const auto& selected = state.selected();
  size_t size = state.table().size() + 24;
  for (const InsertAttribute& attribute : selected) {
    size += attribute.name.size() + attribute.value.size() + 4;
  }
  std::string text;
  text.reserve(size);
  text += "INSERT INTO " + Quoted(state.table()) + "(";
  for (size_t i = 0; i < selected.size(); ++i) {
    if (i > 0) text += ",";
    text += Quoted(selected[i].name);
  }
  text += ")\nVALUES(";
  for (size_t i = 0; i < selected.size(); ++i) {
    if (i > 0) text += ",";
    text += selected[i].value;
  }
  text += ")";
  return text;
}

std::vector<std::string> NewAttributeStatements(const InsertWizardState& state) {
  std::vector<std::string> statements;
  std::string table = Quoted(state.table());
  auto add = [&](const std::optional<std::string>& name, const char* type, const char* now) {
    if (!name) return;
    statements.push_back("ALTER TABLE " + table + " ADD " + Quoted(*name) + " " + type);
    statements.push_back("ALTER TABLE " + table + " ALTER " + Quoted(*name) +
                         " SET DEFAULT " + now);
  };
  if (state.new_date) add(state.date_attribute, "DATE", "CURRENT_DATE");
  if (state.new_time) add(state.time_attribute, "TIME", "CURRENT_TIME");
  return statements;
}

int CompleteInsertWizard(void* owner, InsertWizardState& state,
                         SQLStatementComponent& component) {
  if (!state.finished) return 0;
  std::vector<std::string> statements = NewAttributeStatements(state);
  if (!statements.empty()) {
    void* connection = state.connector().connection();
    DvNumber number = DV_NO_NUMBER;
    if (ObjectFind(connection, state.table().c_str(), static_cast<int>(ObjectCategory::kTable),
                   &number) != 0) {
      ShowError(owner, "Tabulka " + state.table() +
                           " neexistuje.\nSQLStatement INSERT nebude vytvořen.");
      return 0;
    }
    bool failed = TransactionStart(connection) != 0;
    if (!failed) (void)SqlOptionSet(connection, kAlterOptionMask, 0);
    // Each SET DEFAULT runs only after its ADD succeeded.
    for (size_t i = 0; !failed && i < statements.size(); ++i) {
      uint32_t result = 0;
      failed = SqlExecute(connection, statements[i].c_str(), &result) != 0;
    }
    if (failed) {
      (void)TransactionRollback(connection);
      ShowError(owner, "V tabulce " + state.table() +
                           " nelze vytvořit nový atribut.\nSQLStatement INSERT nebude vytvořen.");
      return 0;
    }
    if (TransactionCommit(connection) != 0) {
      (void)TransactionRollback(connection);
      ShowError(owner, "V tabulce " + state.table() +
                           " nelze vytvořit nový atribut.\nSQLStatement INSERT nebude vytvořen.");
      return 0;
    }
    (void)DefinitionCacheFlush(connection, number, 0);
  }
  component.text = BuildInsertText(state);
  component.result_name = std::move(state.record_name);
  component.date_attribute = std::move(state.date_attribute);
  component.time_attribute = std::move(state.time_attribute);
  state.record_name.reset();
  state.date_attribute.reset();
  state.time_attribute.reset();
  return 1;
}

}  // namespace dv
