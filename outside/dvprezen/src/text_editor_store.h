// What the text editor reads and stores: the text of a column of an object's record, the
// definition header kept apart while the text is edited, the new object named and created
// on its first save, and the kind bits of a WWW object set from its text. No window here:
// the editor window calls these, and the tests call them against a scratch server.
#pragma once

#include <string>

#include "dvkernel.h"
#include "dvprezen_services.h"

namespace dv::prezen {

enum class EditorRead {
  kRead,     // the text is read
  kBusy,     // another user holds the record
  kFailed,   // the kernel refused the read
  kNotUtf8,  // the text is no UTF-8: the editor would not store it back as it was
};

// Reads column `column` of object `number` under a read lock. A stored definition header in
// front of the text goes into *header (empty without one), the rest into *text (up to its
// first NUL).
EditorRead ReadEditorText(void* connection, DvNumber number, int column, std::string* header,
                          std::string* text);

// Where a save goes and how it is asked for a new object's name.
struct EditorSaveTarget {
  void* connection = nullptr;
  int category = 0;               // of the object, for a new one
  DvNumber number = DV_NO_NUMBER;  // none: created on the save, named through `ask`
  int column = kDvObjColDefinition;
  bool set_kind = false;  // a WWW object's kind bits follow its text (ClassifyStoredText)
  DvNameAsker ask = nullptr;
  DvErrorReporter report = nullptr;  // message numbers as CreateObjectAskingName gives them
  void* context = nullptr;
};

// Stores `text` behind `header` (a fresh header when it is empty or no header; the kernel
// renews its time of change) under a write lock, creating the object first when it has no
// number (*name is the name proposed and comes back as the one given). A record that
// another user holds is reported with DVPREZEN_MSG_OBJECT_BUSY, a refusal of the kernel
// with 0; an object created here whose text could not be stored is deleted again. 1, with
// target->number and *header those of the stored object, or 0.
int SaveEditorText(EditorSaveTarget* target, std::string* header, const std::string& text,
                   std::string* name);

}  // namespace dv::prezen
