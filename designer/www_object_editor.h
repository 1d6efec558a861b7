// WwwObjectEditor: the interface through which the development environment drives a WWW
// object editor that Create_DVCEdit hands it. The environment calls the operations through
// the table of virtual operations by slot number, so their order is an external interface:
// never insert, remove or reorder one.
//
// The object is destroyed only through slot 0 (DeleteSelf with bit 0 set), never with
// delete through this interface; its destructor is therefore protected and not virtual,
// which keeps slot 0 a single entry on every compiler of the project.
#pragma once

#include "dv_api.h"

namespace dv {

class WwwObjectEditor {
 public:
  // Slot 0: destroys the object; with bit 0 of `flags` its memory is freed too. Answers
  // the object.
  virtual WwwObjectEditor* DeleteSelf(unsigned flags) = 0;
  // Slot 1: the object itself (the argument is not read).
  virtual WwwObjectEditor* GetSelf(void* unused) { return this; }
  // Slots 2 to 24: the defaults answer 0 or do nothing.
  virtual int GetState() { return 0; }
  virtual int IsDesignable() { return 0; }
  virtual int IsEmpty() { return 0; }
  virtual int Load(void* connection, void* unused, const char* form_variables, const char* name,
                   const char* source, int kind) {
    return 0;
  }
  virtual char* WriteText() { return nullptr; }
  virtual int EditInDesigner(void* owner, int text_button, int template_editable) { return 0; }
  virtual int EditAsText(void* owner, int designer_button, int extra) { return 0; }
  virtual int IsStandAlone() { return 0; }
  virtual char* GetStatementNames() { return nullptr; }
  virtual char* GetStatementColumns(void* owner, const char* statement) { return nullptr; }
  virtual char* GetVariableAliases() { return nullptr; }
  virtual char* GetRegisteredDatabases(void* owner) { return nullptr; }
  virtual char* GetApplicationPrograms(void* owner) { return nullptr; }
  virtual int Reserved15() { return 0; }
  virtual void SetTemplate(const char* name) {}
  virtual char* GetProgramVariables(void* unused, const char* project) { return nullptr; }
  virtual int GetTypeOfExpression(void* owner, const char* cursors, const char* text) { return 0; }
  virtual int GetExpressionErrorPosition(void* owner, const char* cursors, const char* text) {
    return 0;
  }
  virtual void RenameVariable(const char* old_name, const char* new_name) {}
  virtual void RemoveVariable(const char* name, int flag) {}
  virtual void AddFormVariable(const char* name) {}
  virtual char* GetFormVariables() { return nullptr; }
  virtual int IsModified() { return 0; }

 protected:
  WwwObjectEditor() = default;
  ~WwwObjectEditor() = default;
  WwwObjectEditor(const WwwObjectEditor&) = default;
};

}  // namespace dv
