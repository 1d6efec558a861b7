// Connector: the document that the connector designer edits: the model of one DVC connector,
// a connector object or the connector embedded in an HTD template between its ‘<%dvc%>’ and
// ‘<%/dvc%>’ markers. It holds the statements as components, reads and writes its connector
// text (connector_reader.cc, connector_writer.cc), runs the designer and the text window
// through the window seam, and answers the environment's questions about statements,
// columns, variables, databases, programs and expression types.
//
// Ownership: the connector owns its components, lists, names, texts and translator. The
// source text given to Load is borrowed and read only during Load. Lists and texts handed to
// the environment are on the process heap and belong to the receiver (HeapFree).
#pragma once

#include <string>
#include <string_view>

#include "designer/connector_component.h"
#include "designer/connector_parameters.h"
#include "designer/www_object_editor.h"

namespace dv {

class ExpressionTranslator;

// The connector's states.
enum ConnectorState : int {
  kConnectorParsed = 0,    // the model represents the text; the designer can open it
  kConnectorEmpty = 4,     // nothing loaded
  kConnectorTextOnly = 5,  // the text holds what the model cannot represent
};

// The object kind that Load takes for a connector object; any other value means a connector
// embedded in a template.
inline constexpr int kLoadConnectorObject = 1;

class Connector final : public WwwObjectEditor {
 public:
  Connector();
  // A copy of every component and list, the names and texts, the source text, the state,
  // the flags and the connection; with a translator of its own.
  Connector(const Connector& other);
  Connector& operator=(const Connector&) = delete;
  ~Connector();

  // ---- The environment's operations, in slot order (www_object_editor.h) ----
  WwwObjectEditor* DeleteSelf(unsigned flags) override;
  int GetState() override { return state_; }
  int IsDesignable() override { return state_ == kConnectorParsed; }
  int IsEmpty() override { return state_ == kConnectorEmpty; }
  // Clears, takes the name, the connection and the source text, then reads the source:
  // 1 when it parsed (or there was nothing to parse), 0 when the connector became text only.
  int Load(void* connection, void* unused, const char* form_variables, const char* name,
           const char* source, int kind) override;
  // State 5: a copy of the connector text; state 0: the text written from the model; else
  // null. On the process heap.
  char* WriteText() override;
  int EditInDesigner(void* owner, int text_button, int template_editable) override;
  int EditAsText(void* owner, int designer_button, int extra) override;
  int IsStandAlone() override { return stand_alone_; }
  char* GetStatementNames() override;
  char* GetStatementColumns(void* owner, const char* statement) override;
  char* GetVariableAliases() override;
  char* GetRegisteredDatabases(void* owner) override;
  char* GetApplicationPrograms(void* owner) override;
  int Reserved15() override { return 0; }
  void SetTemplate(const char* name) override;
  char* GetProgramVariables(void* unused, const char* project) override;
  int GetTypeOfExpression(void* owner, const char* cursors, const char* text) override;
  int GetExpressionErrorPosition(void* owner, const char* cursors, const char* text) override;
  void RenameVariable(const char* old_name, const char* new_name) override;
  void RemoveVariable(const char* name, int flag) override;
  void AddFormVariable(const char* name) override;
  char* GetFormVariables() override;
  int IsModified() override { return modified_; }
  // Slot 25: empties this connector, then copies `other` into it (keeping its own
  // translator). The designer and the text window restore their backup with it.
  virtual void Assign(const Connector* other);

  // ---- The library's own operations ----
  // Frees names, templates, run program and connector text, empties the four lists; state
  // 4, stand-alone flag 0.
  void Clear();
  // Frees the templates and the run program, empties the components and required values
  // (the connector text, form variables and sample values stay).
  void ClearModel();
  // Replaces the form variables by the names of a double-NUL list (no two equal without
  // regard to case).
  void SetFormVariables(const char* list);
  // Reads the connector text into the model (connector_reader.cc): with `reparse` the
  // current connector text, else the text extracted from the source first. 1 parsed, 0 text
  // only (state 5; the partial model is dropped by the caller).
  int Parse(bool reparse);
  // Fills the connector text from the source text (header skipped; for a template the
  // contents of its connector blocks).
  void ExtractConnectorText();
  // The model as connector text (connector_writer.cc) into `out`; false when memory ran out.
  bool WriteModelText(ProcessHeapText* out) const;
  // 1 when `name` is made of letters, digits, "_" and bytes 0x80 and above and no SQL
  // statement of the connector has it (without regard to case). The component `editing`
  // (when given) takes no part: a statement keeps its own name.
  int IsNewStatementNameValid(const char* name,
                              const ConnectorComponent* editing = nullptr) const;

  // ---- Access for the components, the designer and the tests ----
  ComponentArray& components() { return components_; }
  const ComponentArray& components() const { return components_; }
  StringArray& form_variables() { return form_variables_; }
  RequiredValueEntryArray& required_values() { return required_values_; }
  const RequiredValueEntryArray& required_values() const { return required_values_; }
  SampleValueArray& sample_values() { return sample_values_; }
  const SampleValueArray& sample_values() const { return sample_values_; }
  OptionalText& name() { return name_; }
  OptionalText& template_name() { return template_; }
  OptionalText& error_template() { return error_template_; }
  OptionalText& run_program() { return run_program_; }
  const OptionalText& template_name() const { return template_; }
  const OptionalText& error_template() const { return error_template_; }
  const OptionalText& run_program() const { return run_program_; }
  std::string& connector_text() { return connector_text_; }
  void* connection() const { return connection_; }
  void set_connection(void* connection) { connection_ = connection; }
  void set_state(int state) { state_ = state; }
  void set_stand_alone(int stand_alone) { stand_alone_ = stand_alone; }
  void set_hosted(int hosted) { hosted_ = hosted; }
  int hosted() const { return hosted_; }
  void SetModified() { modified_ = 1; }
  ExpressionTranslator& translator() { return *translator_; }

 private:
  // Copies every list, name and flag of `other` into this (empty) connector.
  void CopyContents(const Connector& other);

  ComponentArray components_;
  StringArray form_variables_;
  RequiredValueEntryArray required_values_;
  SampleValueArray sample_values_;
  OptionalText name_;
  OptionalText template_;
  OptionalText error_template_;
  OptionalText run_program_;
  std::string connector_text_;
  const char* source_text_ = nullptr;
  ExpressionTranslator* translator_ = nullptr;
  int modified_ = 0;
  void* connection_ = nullptr;
  int hosted_ = 0;
  int state_ = kConnectorEmpty;
  int stand_alone_ = 0;
};

}  // namespace dv
