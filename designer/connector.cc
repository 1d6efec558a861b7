// The connector document: construction, copies, the environment's list and lookup
// operations, variables, and the editing rules around the designer and the text window.
#include "designer/connector.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "common/letters.h"
#include "common/text_helpers.h"
#include "designer/connector_windows.h"
#include "designer/designer_limits.h"
#include "designer/expression_translator.h"
#include "designer/expression_types.h"
#include "designer/presentation.h"
#include "designer/registered_databases.h"
#include "designer/simple_components.h"
#include "designer/sql_cursors.h"
#include "designer/sql_statement_component.h"
#include "designer/variable_references.h"
#include "dvkernel.h"

namespace dv {
namespace {

// The translator's type codes as the environment counts them.
int EnvironmentTypeCode(int type) {
  static constexpr int kCodes[] = {0, 2, 3, 5, 4, 6, 7, 8, 1, 0};
  return type >= 0 && type <= kTypeError ? kCodes[type] : 0;
}

bool IsStatementNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

int FindFormVariable(const StringArray& variables, std::string_view name) {
  for (int i = 0; i < variables.Count(); ++i) {
    const char* known = variables.At(i);
    if (known != nullptr && EqualNoCase(known, name)) return i;
  }
  return -1;
}

}  // namespace

Connector::Connector() : translator_(new (std::nothrow) ExpressionTranslator()) {}

Connector::Connector(const Connector& other)
    : WwwObjectEditor(other), translator_(new (std::nothrow) ExpressionTranslator()) {
  CopyContents(other);
}

Connector::~Connector() {
  Clear();
  delete translator_;
}

WwwObjectEditor* Connector::DeleteSelf(unsigned flags) {
  if ((flags & 1) != 0) {
    delete this;
  } else {
    this->~Connector();
  }
  return this;
}

void Connector::CopyContents(const Connector& other) {
  for (int i = 0; i < other.components_.Count(); ++i) {
    ConnectorComponent* copy = other.components_.At(i)->Clone();
    if (copy != nullptr && components_.Add(copy) < 0) delete copy;
  }
  for (int i = 0; i < other.form_variables_.Count(); ++i) {
    form_variables_.AddCopy(other.form_variables_.At(i));
  }
  for (int i = 0; i < other.required_values_.Count(); ++i) {
    auto* copy = new (std::nothrow) RequiredValueEntry(*other.required_values_.At(i));
    if (copy != nullptr && required_values_.Add(copy) < 0) delete copy;
  }
  for (int i = 0; i < other.sample_values_.Count(); ++i) {
    auto* copy = new (std::nothrow) SampleValue(*other.sample_values_.At(i));
    if (copy != nullptr && sample_values_.Add(copy) < 0) delete copy;
  }
  name_ = other.name_;
  template_ = other.template_;
  error_template_ = other.error_template_;
  run_program_ = other.run_program_;
  connector_text_ = other.connector_text_;
  source_text_ = other.source_text_;
  state_ = other.state_;
  stand_alone_ = other.stand_alone_;
  connection_ = other.connection_;
  modified_ = other.modified_;
  hosted_ = other.hosted_;
}

void Connector::Assign(const Connector* other) {
  if (other == nullptr || other == this) return;
  Clear();
  CopyContents(*other);
}

void Connector::Clear() {
  name_.reset();
  template_.reset();
  error_template_.reset();
  run_program_.reset();
  connector_text_.clear();
  components_.Clear();
  form_variables_.Clear();
  required_values_.Clear();
  sample_values_.Clear();
  state_ = kConnectorEmpty;
  stand_alone_ = 0;
}

void Connector::ClearModel() {
  template_.reset();
  error_template_.reset();
  run_program_.reset();
  components_.Clear();
  required_values_.Clear();
}

void Connector::SetFormVariables(const char* list) {
  form_variables_.Clear();
  ForEachListedName(list, [&](std::string_view name) {
    if (FindFormVariable(form_variables_, name) < 0) {
      form_variables_.AddCopy(std::string(name).c_str());
    }
  });
}

int Connector::Load(void* connection, void*, const char* form_variables, const char* name,
                    const char* source, int kind) {
  Clear();
  state_ = kConnectorParsed;
  if (name != nullptr) name_ = std::string(name);
  connection_ = connection;
  source_text_ = source;
  stand_alone_ = kind == kLoadConnectorObject ? 1 : 0;
  SetFormVariables(form_variables);
  int result = 1;
  if (source != nullptr && Parse(false) == 0) {
    ClearModel();
    result = 0;
  }
  source_text_ = nullptr;
  return result;
}

char* Connector::WriteText() {
  if (state_ == kConnectorTextOnly) return ProcessHeapCopy(connector_text_);
  if (state_ != kConnectorParsed) return nullptr;
  ProcessHeapText out;
  if (!WriteModelText(&out)) return nullptr;
  return out.Release();
}

int Connector::EditAsText(void* owner, int designer_button, int extra) {
  if (state_ != kConnectorParsed && state_ != kConnectorTextOnly) return 0;
  Connector backup(*this);
  for (;;) {
    int code = Windows().ShowConnectorTextDialog(*this, owner, designer_button, extra);
    if (code == kWindowOk) {
      state_ = kConnectorParsed;
      if (Parse(true) == 0) ClearModel();
      return 1;
    }
    if (code == kTextWindowDesignerButton) {
      state_ = kConnectorParsed;
      if (Parse(true) == 0) ClearModel();
      EditInDesigner(owner, 0, 0);
      continue;
    }
    Assign(&backup);
    return 0;
  }
}

int Connector::EditInDesigner(void* owner, int text_button, int template_editable) {
  if (state_ != kConnectorParsed && state_ != kConnectorTextOnly) return 0;
  Connector backup(*this);
  while (state_ == kConnectorParsed) {
    int code = Windows().ShowDesigner(*this, owner, text_button, template_editable);
    if (code == kWindowOk || code == kDesignerTextButton || code == kDesignerTextCommand) {
      ProcessHeapText text;
      if (WriteModelText(&text)) connector_text_.assign(text.view());
      if (code == kWindowOk) return 1;
      EditAsText(owner, 0, 0);
      continue;
    }
    if (code == kDesignerTemplateCommand) return kDesignerTemplateCommand;
    Assign(&backup);
    return 0;
  }
  Presentation().ShowMessage(owner,
                             "Konektor je příliš složitý, lze jej editovat pouze v textovém "
                             "režimu.",
                             kCaptionDesignerInfo, MessageIcon::kInformation);
  return EditAsText(owner, text_button, template_editable);
}

char* Connector::GetStatementNames() {
  NameListBuilder list;
  for (int i = 0; i < components_.Count(); ++i) {
    const ConnectorComponent* component = components_.At(i);
    if (component->Kind() != ComponentKind::kSqlStatement) continue;
    const auto* sql = static_cast<const SQLStatementComponent*>(component);
    if (sql->result_name && (sql->IsSelectStatement() || sql->GetInsertTable(nullptr))) {
      list.Add(*sql->result_name);
    }
  }
  return list.Release();
}

char* Connector::GetStatementColumns(void* owner, const char* statement) {
  if (statement == nullptr) return nullptr;
  for (int i = 0; i < components_.Count(); ++i) {
    const ConnectorComponent* component = components_.At(i);
    if (component->Kind() != ComponentKind::kSqlStatement) continue;
    const auto* sql = static_cast<const SQLStatementComponent*>(component);
    if (sql->result_name && *sql->result_name == statement) {
      return sql->GetResultColumns(*this, owner);
    }
  }
  return nullptr;
}

char* Connector::GetVariableAliases() {
  NameListBuilder list;
  for (int i = 0; i < components_.Count(); ++i) {
    const ConnectorComponent* component = components_.At(i);
    if (component->Kind() != ComponentKind::kGetVariable) continue;
    const auto* get = static_cast<const GetVariableComponent*>(component);
    if (get->template_variable) list.Add(*get->template_variable);
  }
  return list.Release();
}

char* Connector::GetRegisteredDatabases(void* owner) {
  return ListRegisteredDatabases(owner);
}

char* Connector::GetApplicationPrograms(void* owner) {
  uint8_t uuid[12] = {};
  char application[DV_NAME_BUFFER] = {};
  if (ApplicationInfoGet(connection_, uuid, application, nullptr) != 0) application[0] = '\0';
  std::string query = "SELECT Obj_name FROM OBJTAB WHERE (Category=Chr(4))AND(Apl_UUID=X'";
  static const char kHex[] = "0123456789ABCDEF";
  for (uint8_t byte : uuid) {
    query += kHex[byte >> 4];
    query += kHex[byte & 15];
  }
  query += "')AND(DELETED=FALSE)";
  SqlCursorService& cursors = SqlCursors();
  DvNumber cursor = DV_NO_NUMBER;
  uint32_t count = 0;
  bool opened = cursors.CursorOpen(connection_, query.c_str(), &cursor) == 0;
  if (!opened || cursors.RecordCountGet(connection_, cursor, &count) != 0) {
    if (opened) cursors.CursorClose(connection_, cursor);
    std::string message =
        std::string("Nelze zjistit seznam programů v aplikaci ") + application + ".";
    Presentation().ShowMessage(owner, message.c_str(), kCaptionDesignerError, MessageIcon::kError);
    return nullptr;
  }
  NameListBuilder list;
  for (uint32_t record = 0; record < count; ++record) {
    char name[DV_NAME_BUFFER] = {};
    if (cursors.AttributeReadName(connection_, cursor, record, 1, name) == 0) list.Add(name);
  }
  cursors.CursorClose(connection_, cursor);
  return list.Release();
}

void Connector::SetTemplate(const char* name) {
  if (name == nullptr) return;
  template_ = std::string(name);
  modified_ = 1;
}

namespace {

int CollectProgramVariable(const char* name, void* context) {
  return static_cast<NameListBuilder*>(context)->Add(name) ? 1 : 0;
}

}  // namespace

char* Connector::GetProgramVariables(void*, const char* project) {
  PresentationLibrary& presentation = Presentation();
  if (project == nullptr || presentation.OpenProject(connection_, project) != 1) return nullptr;
  NameListBuilder list;
  if (presentation.EnumProjectNames(connection_, CollectProgramVariable, &list) == 0) {
    return nullptr;
  }
  return list.Release();
}

int Connector::GetTypeOfExpression(void* owner, const char* cursors, const char* text) {
  if (state_ == kConnectorTextOnly) return 1;
  if (state_ != kConnectorParsed || translator_ == nullptr) return 0;
  int type =
      translator_->GetExpressionType(owner, &components_, this, nullptr, cursors, text, nullptr);
  return EnvironmentTypeCode(type);
}

int Connector::GetExpressionErrorPosition(void* owner, const char* cursors, const char* text) {
  if (state_ != kConnectorParsed || translator_ == nullptr) return -1;
  int consumed = 0;
  int type =
      translator_->GetExpressionType(owner, &components_, this, nullptr, cursors, text, &consumed);
  if (type >= kTypeBool && type <= kTypeUnknownName) return -1;
  return type == kTypeError ? consumed : 0;
}

void Connector::RenameVariable(const char* old_name, const char* new_name) {
  if (old_name == nullptr || new_name == nullptr) return;
  if (state_ == kConnectorTextOnly) {
    RenameVariableReferences(&connector_text_, old_name, new_name);
  } else if (state_ == kConnectorParsed) {
    for (int i = 0; i < components_.Count(); ++i) {
      components_.At(i)->RenameVariable(old_name, new_name);
    }
  } else {
    return;
  }
  for (int i = 0; i < form_variables_.Count(); ++i) {
    char* known = form_variables_.At(i);
    if (known == nullptr || !EqualNoCase(known, old_name)) continue;
    char* copy = DuplicateString(new_name);
    if (copy == nullptr) continue;
    form_variables_.DeleteElement(known);
    if (form_variables_.InsertAt(i, copy) < 0) std::free(copy);
  }
}

void Connector::RemoveVariable(const char* name, int flag) {
  if (name == nullptr) return;
  if (state_ == kConnectorTextOnly) {
    RemoveVariableReferences(&connector_text_, name);
  } else if (state_ == kConnectorParsed) {
    for (int i = 0; i < components_.Count(); ++i) components_.At(i)->RemoveVariable(name, flag);
  }
  for (int i = form_variables_.Count() - 1; i >= 0; --i) {
    char* known = form_variables_.At(i);
    if (known != nullptr && EqualNoCase(known, name)) form_variables_.DeleteElement(known);
  }
}

void Connector::AddFormVariable(const char* name) {
  if (name == nullptr || (state_ != kConnectorParsed && state_ != kConnectorTextOnly)) return;
  if (FindFormVariable(form_variables_, name) < 0) form_variables_.AddCopy(name);
}

char* Connector::GetFormVariables() {
  NameListBuilder list;
  for (int i = 0; i < form_variables_.Count(); ++i) list.Add(form_variables_.At(i));
  return list.Release();
}

int Connector::IsNewStatementNameValid(const char* name,
                                       const ConnectorComponent* editing) const {
  if (name == nullptr || *name == '\0') return 0;
  for (const char* p = name; *p != '\0'; ++p) {
    if (!IsStatementNameChar(*p)) return 0;
  }
  for (int i = 0; i < components_.Count(); ++i) {
    const ConnectorComponent* component = components_.At(i);
    if (component == editing || component->Kind() != ComponentKind::kSqlStatement) continue;
    const auto* sql = static_cast<const SQLStatementComponent*>(component);
    if (sql->result_name && EqualNoCase(*sql->result_name, name)) return 0;
  }
  return 1;
}

}  // namespace dv
