// The data entry wizard's generation.
#include "wizards/data_entry/input_generation.h"

#include "outside/dvkernel/dvkernel.h"
#include "wizards/data_entry/form_writer.h"
#include "wizards/data_entry/insert_template.h"

namespace dv {
namespace {

constexpr char kRole[] = "Web_user";
// 0x55 sets every other bit of a byte. OR-ing it in leaves the bits between as they were, so other
// rights on the same columns survive.
constexpr uint8_t kReadAllColumns = 0x55;

bool AccessRights(void* c, DvNumber role, DvNumber table, DvNumber record, int mode,
                  uint8_t* rights) {
  return PrivilegeAccess(c, role, kDvCategoryRole, table, record, mode, rights) == 0;
}

void AddReadOfEveryColumn(uint8_t* rights) {
  // Starts at byte 1 because byte 0 carries the flags for the whole object or record, such as
  // DV_RIGHT_INSERT, which the caller sets itself.
  for (int i = 1; i < DV_RIGHTS_RECORD; ++i) rights[i] |= kReadAllColumns;
}

bool GrantInsertRights(void* c, const InputSettings& s) {
  DvNumber role = DV_NO_NUMBER, table = DV_NO_NUMBER;
  if (ObjectFind(c, kRole, kDvCategoryRole, &role) != 0 ||
      ObjectFind(c, s.table_name.c_str(), kDvCategoryTable, &table) != 0) {
    return false;
  }
  uint8_t object[DV_RIGHTS_RECORD] = {}, records[DV_RIGHTS_RECORD] = {};
  // Read, extend, write back: the role's present rights are fetched first, so the write adds to
  // them instead of replacing them.
  if (!AccessRights(c, role, 0, table, DV_ACCESS_READ, object)) return false;
  AddReadOfEveryColumn(object);
  if (!AccessRights(c, role, 0, table, DV_ACCESS_WRITE, object) ||
      !AccessRights(c, role, table, DV_RIGHTS_ALL_RECORDS, DV_ACCESS_READ, records)) {
    return false;
  }
  // Showing the record makes the template select it by the sequence's CURRVAL, so the role then
  // needs the sequence and the record's columns as well.
  if (s.show_inserted) {
    DvNumber sequence = DV_NO_NUMBER;
    if (ObjectFind(c, s.sequence_name.c_str(), kDvCategorySequence, &sequence) != 0) return false;
    uint8_t use[DV_RIGHTS_RECORD] = {DV_RIGHT_USE};
    AddReadOfEveryColumn(use);
    if (!AccessRights(c, role, 1, sequence, DV_ACCESS_WRITE, use)) return false;
    // Changes only the local buffer; the write at the end stores these bits together with the
    // insert right.
    AddReadOfEveryColumn(records);
  }
  records[0] |= DV_RIGHT_INSERT;
  return AccessRights(c, role, table, DV_RIGHTS_ALL_RECORDS, DV_ACCESS_WRITE, records);
}

}  // namespace

DialogAnswer GenerateInput(void* connection, const InputSettings& settings,
                           const std::string& object_name, const std::string& client_url,
                           GeneratedInput* result) {
  *result = GeneratedInput();
  FormLook look;
  look.table_name = settings.table_name;
  look.layout = settings.layout;
  look.title = settings.title;
  look.object_name = object_name;
  look.client_url = client_url;
  // One writer makes both copies of the form, so they agree in fields and look; the flag of
  // WriteForm picks the page's form (false) or the dynamic copy (true).
  FormWriter writer(settings.fields, look);
  DialogAnswer written = writer.WriteForm(result->html, false);
  if (!written.ok) return written;
  InsertTemplateAnswers answers;
  answers.table_name = settings.table_name;
  // Pointers into `settings`, not copies; they are used only until WriteInsertTemplate returns.
  answers.fields = &settings.fields;
  answers.columns = &settings.columns;
  answers.show_inserted = settings.show_inserted != 0;
  answers.key_column = settings.key_column;
  answers.sequence_name = settings.sequence_name;
  answers.another_record = settings.another_record != 0;
  // The copy has to be written before the template, which pastes its text in.
  if (answers.another_record) {
    written = writer.WriteForm(answers.dynamic_form, true);
    if (!written.ok) return written;
  }
  WriteInsertTemplate(answers, result->text);
  // Rights come last, so a form that cannot be written leaves the database untouched. When the
  // grant itself fails, `result` already holds both texts, so callers must go by the answer.
  if (!GrantInsertRights(connection, settings)) {
    return DialogAnswer::Error("Nelze nastavit práva k tabulce " + settings.table_name + "!", 0);
  }
  return DialogAnswer::Ok();
}

}  // namespace dv
