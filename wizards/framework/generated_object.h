// GeneratedObject: one object a wizard creates, or one step it carries out, with the rights
// of the role "Web_user" on what it made.
#pragma once

#include <cstdint>

#include "designer/string_builder.h"
#include "dv_api.h"
#include "wizards/framework/wizard_limits.h"

namespace dv {

enum GeneratedAction : int {
  kCreateObject = 0,  // create the object (a table or sequence through its SQL text)
  kRunSqlOnly = 1,    // run the SQL text only
  kSummaryLine = 2,   // nothing: a line of the summary
};

// The role the generated objects are given to, and the web user of dvcgi.
inline constexpr const char kWebUserRole[] = "Web_user";
inline constexpr const char kWebUserName[] = "__web";

struct GeneratedObject {
  GeneratedObject() = default;
  ~GeneratedObject();
  GeneratedObject(const GeneratedObject&) = delete;
  GeneratedObject& operator=(const GeneratedObject&) = delete;

  // Sets the name (at most 31 bytes, never cutting a UTF-8 sequence).
  void SetName(const char* text);
  // Keeps a kernel-heap copy of `text` (null clears); false when memory is short.
  bool SetDescription(const char* text);

  // For action kCreateObject only: the wanted name followed by 1, 2, 3 ... until no object
  // of the record's category has that name (the bare name is never used). A missing name
  // or one longer than 25 bytes leaves the name unchanged.
  void MakeUniqueName(void* connection, const char* wanted);

  // Carries the record out; reports failures to the user and answers false. A WWW object
  // is written by the designer's one save routine (header, text, NUL, kind bits), an
  // existing one of that name overwritten; the role `role` gets the use and read rights on
  // every object made.
  bool Execute(void* connection, void* owner, DvNumber role);

  int action = kCreateObject;
  uint8_t category = 18;
  char name[kWizardNameMax + 1] = {};
  char* description = nullptr;
  StringBuilder text;
  int editable = 1;
};

// Gives `role` the use and read rights record {1, 0x55 ...} on row `record` of system table
// `table` (0 for a table, 1 for other objects); false on failure.
bool GrantRoleRights(void* connection, DvNumber subject, int subject_category, DvNumber table,
                     DvNumber record);

}  // namespace dv
