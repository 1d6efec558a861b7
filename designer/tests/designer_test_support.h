// Test doubles of the designer's seams (a recording presentation library, scripted windows,
// SQL cursors with fixed result columns) and helpers for process-heap texts and lists.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "designer/connector_windows.h"
#include "designer/presentation.h"
#include "designer/sql_cursors.h"

namespace dvtest {

// A fresh scratch folder that becomes DORVANE_ROOT for the test's life; its tag is a text
// unique to this process and folder, for names that must not meet those of other tests.
class ScratchRoot {
 public:
  explicit ScratchRoot(const std::string& name);
  ~ScratchRoot();
  const std::string& path() const { return path_; }
  const std::string& tag() const { return tag_; }

 private:
  std::string path_;
  std::string tag_;
};

// Takes a process-heap text (null gives "<null>") and frees it.
std::string TakeText(char* text);
// Takes a double-NUL list and frees it; null gives {"<null>"}.
std::vector<std::string> TakeList(char* list);
// A double-NUL list of `names`.
std::string DoubleNul(const std::vector<std::string>& names);

// Records every message and notification; answers prompts from scripted values.
class RecordingPresentation : public dv::PresentationLibrary {
 public:
  RecordingPresentation() { dv::SetPresentation(this); }
  ~RecordingPresentation() override { dv::SetPresentation(nullptr); }

  int ShowMessage(void* owner, const char* text, const char* caption,
                  dv::MessageIcon icon) override;
  int IsValidObjectName(const char* name) override;
  int AskObjectName(void* owner, const char* prompt, std::string* name) override;
  int AskNameAndCreateObject(void* connection, void* owner, int category, const char* prompt,
                             DvNumber* number, std::string* name) override;
  void ShowErrorById(void* owner, int id) override;
  void ShowLastKernelError(void* connection) override;
  void NotifyObjectCreated(void* connection, int category, const char* name,
                           DvNumber number) override;
  void NotifyObjectChanged(void* connection, DvNumber number, int category) override;
  int OpenProject(void* connection, const char* project) override;
  int EnumProjectNames(void* connection, dv::ProjectNameCallback callback, void* context) override;
  int CompileProgram(const char* project) override;
  int GetProgramVariableInfo(void* connection, const char* name, int* size) override;

  std::vector<std::string> messages;       // "caption: text"
  std::vector<std::string> notifications;  // "created NAME" / "changed N"
  std::vector<std::string> invalid_names;  // names IsValidObjectName refuses
  std::vector<std::string> name_answers;   // answers of AskObjectName, in order ("" cancels)
  std::map<std::string, std::vector<std::string>> projects;  // project -> variable names
  std::map<std::string, int> variable_kinds;                 // program variable -> ValueKind
  std::string open_project;
};

// Answers the windows with scripted end codes and lets a callback change the connector.
class ScriptedWindows : public dv::ConnectorWindows {
 public:
  ScriptedWindows() { dv::SetWindows(this); }
  ~ScriptedWindows() override { dv::SetWindows(nullptr); }

  int ShowDesigner(dv::Connector& connector, void* owner, int text_button,
                   int template_editable) override;
  int ShowConnectorTextDialog(dv::Connector& connector, void* owner, int designer_button,
                              int extra) override;
  int ShowSampleValuesDialog(void* owner, dv::Connector& connector,
                             dv::SampleValueArray& values) override;
  int AskNewObjectKind(void* owner, dv::NewObjectChoice* choice) override;

  std::vector<int> designer_codes;  // consumed front first
  std::vector<int> text_codes;
  std::vector<std::string> text_edits;  // the text window sets the connector text to these
  std::map<std::string, std::string> sample_answers;  // name -> value typed in the dialog
  int sample_dialogs = 0;
  std::vector<std::string> calls;  // "designer" / "text" in the order they ran
};

// Cursors of fixed statements: a statement text maps to its columns (name and ValueKind).
class FakeCursors : public dv::SqlCursorService {
 public:
  FakeCursors() { dv::SetSqlCursors(this); }
  ~FakeCursors() override { dv::SetSqlCursors(nullptr); }

  int CursorOpen(void* connection, const char* sql, DvNumber* cursor) override;
  int CursorClose(void* connection, DvNumber cursor) override;
  int RecordCountGet(void* connection, DvNumber cursor, uint32_t* count) override;
  int AttributesEnumerate(void* connection, DvNumber cursor, dv::AttributeNameCallback callback,
                          void* context) override;
  int AttributeInfoGet(void* connection, DvNumber cursor, const char* name, int* type) override;
  int AttributeReadName(void* connection, DvNumber cursor, uint32_t record, int column,
                        char* buffer) override;

  struct Statement {
    std::vector<std::pair<std::string, int>> columns;
    std::vector<std::string> rows;  // the first column's values
  };
  std::map<std::string, Statement> statements;
  std::vector<std::string> opened;  // every text opened
  int open_cursors = 0;

 private:
  std::vector<const Statement*> cursors_;
};

}  // namespace dvtest
