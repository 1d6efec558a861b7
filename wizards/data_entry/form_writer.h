// FormWriter: writes the HTML form of a data entry wizard: a script block with the form
// script library's functions that the fields need and a submit handler that checks every
// field, then the form with one row per field, in one of two layouts. The same form goes
// into the user's web page (posting to the insert WWW object's full address) and, as the
// dynamic copy, into the template shown after an insert (posting to "<%dv_url%>").
//
// Texts the user typed for the page (labels, option texts, the title) stay markup; values
// of attributes and a text area's text are HTML-escaped; alert texts are JavaScript string
// literals. In the dynamic copy no text opens a template statement.
#pragma once

#include <string>

#include "wizards/data_entry/dialog_answer.h"
#include "wizards/data_entry/form_fields.h"

namespace dv {

enum FormLayout : int {
  kLayoutLines = 0,  // one line per field, each ended by "<BR>"
  kLayoutTable = 1,  // the fields in the rows of an HTML table
};

// The wizard's answers that shape the form.
struct FormLook {
  std::string table_name;
  int layout = kLayoutLines;
  std::string title;        // empty: "Vložte záznam do tabulky " and the table name
  std::string object_name;  // the insert WWW object
  std::string client_url;   // the address of the object's application on the webserver
};

// What the script block must carry.
struct ScriptNeeds {
  bool has_value = false;
  bool integer = false;
  bool number = false;
  bool date_library = false;
  bool date = false, time = false, timestamp = false;
  bool range = false;
  bool scripted_check = false;

  // The block is written at all.
  bool Any() const { return has_value || number || scripted_check; }
};

class FormWriter {
 public:
  // Both are borrowed for the writer's life.
  FormWriter(const FormFieldList& fields, const FormLook& look) : fields_(fields), look_(look) {}

  // Appends the form; on a condition that cannot be translated the answer holds the
  // message (caption "Průvodce - chyba", error icon) and `out` a partial text to discard.
  DialogAnswer WriteForm(std::string& out, bool dynamic) const;

  // The needs of the fields' types, required flags, conditions and masks (without those
  // that only the translated conditions bring).
  ScriptNeeds CollectScriptNeeds() const;

  // The pieces of the submit handler and of the form, for one field.
  static void WriteEmptyToNull(const FWI_selcol& field, std::string& out);
  static void WriteConversion(const FWI_selcol& field, std::string& out);
  // Appends the field's checks; the translated conditions' needs are added to *needs.
  DialogAnswer WriteChecks(const FWI_selcol& field, std::string& out, ScriptNeeds* needs) const;
  static void WriteAlertBlock(const FWI_selcol& field, std::string& out);
  void WriteFormRow(const FWI_selcol& field, std::string& out, bool dynamic) const;

 private:
  // The handler's body; fails as WriteForm does.
  DialogAnswer WriteHandler(std::string& out, ScriptNeeds* needs) const;
  // The condition translated into prelude lines and one expression.
  DialogAnswer TranslateCondition(const FWI_selcol& field, std::string* prelude,
                                  std::string* expression) const;

  const FormFieldList& fields_;
  const FormLook& look_;
};

}  // namespace dv
