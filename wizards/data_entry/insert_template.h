// The insert WWW object of the data entry wizard: an HTD template whose embedded connector
// inserts the posted values into the table (each a quoted literal, never a bare citation
// of a request value) and whose page shows the inserted record and the form again.
#pragma once

#include <string>
#include <vector>

#include "wizards/data_entry/form_fields.h"
#include "wizards/data_entry/wizard_column.h"

namespace dv {

// The field's expression in the VALUES list: a check box chooses between its two
// constants by whether its variable came; Char and the long strings cite the value inside
// quotes; the other types convert a quoted citation with the kernel's str2int, str2real,
// str2date, str2time or str2timestamp (a date's "/" read as "."), to which an empty text and
// "NULL" are NULL.
void WriteInsertValue(const FWI_selcol& field, std::string& out);

// The wizard's answers that shape the template.
struct InsertTemplateAnswers {
  std::string table_name;
  const FormFieldList* fields = nullptr;
  const std::vector<WizardColumn>* columns = nullptr;  // every listed column, table order
  bool show_inserted = false;  // read back through the key column and the sequence
  std::string key_column;
  std::string sequence_name;
  bool another_record = false;  // the page repeats the form
  std::string dynamic_form;     // the form written as the dynamic copy
};

// Appends the template.
void WriteInsertTemplate(const InsertTemplateAnswers& answers, std::string& out);

}  // namespace dv
