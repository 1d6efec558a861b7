// Carrying out the records of a wizard's generated objects.
#include "wizards/framework/generated_object.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/letters.h"
#include "designer/kernel_strings.h"
#include "designer/presentation.h"
#include "designer/www_object_store.h"
#include "dvkernel.h"
#include "wizards/framework/wizard_texts.h"

namespace dv {
namespace {

// Names one generated record and carries it out: tables, sequences and plain statements through
// SQL, WWW objects through the common save routine. The name must be settled before Execute, which
// uses it to find the object and its number; that number is then needed to grant the web role its
// rights. A failed step ends Execute with false and leaves earlier steps in place, so undoing them
// is up to the caller's transaction.
constexpr DvNumber kObjectTable = 1;
constexpr DvNumber kTableTable = 0;
constexpr uint8_t kRightsReadAll = 0x55;

void ShowWizardError(void* owner, const char* text) {
  Presentation().ShowMessage(owner, text, kCaptionWizardError, MessageIcon::kError);
}

// `format` with the role's name for its %s.
void ShowRoleError(void* owner, const char* format) {
  char text[256];
  std::snprintf(text, sizeof text, format, kWebUserRole);
  ShowWizardError(owner, text);
}

}  // namespace

GeneratedObject::~GeneratedObject() {
  FreeKernelBlock(description);
}

void GeneratedObject::SetName(const char* text) {
  std::string_view value = text != nullptr ? text : "";
  // A null text gives an empty name. Only the kept bytes are copied, so the terminator has to be
  // set at the cut.
  size_t kept = CutUtf8(value, kWizardNameMax);
  std::memcpy(name, value.data(), kept);
  name[kept] = '\0';
}

bool GeneratedObject::SetDescription(const char* text) {
  FreeKernelBlock(description);
  description = text != nullptr ? KernelDupString(text) : nullptr;
  // Clearing with null counts as success; false means that the copy failed, and the old
  // description is gone by then.
  return text == nullptr || description != nullptr;
}

void GeneratedObject::MakeUniqueName(void* connection, const char* wanted) {
  // In these cases the record's name stays as it was.
  if (action != kCreateObject || wanted == nullptr || std::strlen(wanted) > kUniqueNameBaseMax) {
    return;
  }
  char candidate[kWizardNameMax + 1];
  for (unsigned number = 1;; ++number) {
    std::snprintf(candidate, sizeof candidate, "%s%u", wanted, number);
    DvNumber found = DV_NO_NUMBER;
    // The first number whose name is not found wins: with "order1" and "order2" present, "order"
    // becomes "order3". A number is added even when "order" itself is free.
    if (ObjectFind(connection, candidate, category, &found) != 0) break;
  }
  SetName(candidate);
}

bool GrantRoleRights(void* connection, DvNumber subject, int subject_category, DvNumber table,
                     DvNumber record) {
  uint8_t rights[DV_RIGHTS_RECORD];
  std::memset(rights, kRightsReadAll, sizeof rights);
  // Must follow the fill, which would otherwise overwrite the first byte.
  rights[0] = DV_RIGHT_USE;
  return PrivilegeAccess(connection, subject, subject_category, table, record, DV_ACCESS_WRITE,
                         rights) == 0;
}

bool GeneratedObject::Execute(void* connection, void* owner, DvNumber role) {
  PresentationLibrary& presentation = Presentation();
  if (action == kSummaryLine) return true;
  // An unknown action fails without a message.
  if (action != kCreateObject && action != kRunSqlOnly) return false;
  bool by_sql = action == kRunSqlOnly || category == kDvCategoryTable ||
                category == kDvCategorySequence;
  if (by_sql) {
    uint32_t result = 0;
    if (SqlExecute(connection, text.text(), &result) != 0) {
      presentation.ShowLastKernelError(connection);
      return false;
    }
    // A plain statement has no object of its own to look up, announce or grant rights on.
    if (action == kRunSqlOnly) return true;
    DvNumber number = DV_NO_NUMBER;
    // A statement that ran without error does not prove that it created an object of this name,
    // and the grant below needs the object's number.
    if (ObjectFind(connection, name, category, &number) != 0) {
      ShowWizardError(owner, kObjectNotCreatedText);
      return false;
    }
    presentation.NotifyObjectCreated(connection, category, name, number);
    // Rights are granted on a record within a table: a new table's number belongs to kTableTable,
    // a sequence's to kObjectTable.
    DvNumber table = category == kDvCategoryTable ? kTableTable : kObjectTable;
    if (!GrantRoleRights(connection, role, kDvCategoryRole, table, number)) {
      ShowRoleError(owner, kObjectRightsText);
      return false;
    }
    return true;
  }

  // A WWW object: an existing one is locked and overwritten; a new one is created, locked,
  // written, released and announced by the save routine itself.
  DvNumber number = DV_NO_NUMBER;
  bool existing = ObjectFind(connection, name, kDvCategoryWww, &number) == 0;
  if (existing && RecordWriteLock(connection, kObjectTable, number) != 0) {
    presentation.ShowLastKernelError(connection);
    return false;
  }
  // Set again so that the save starts without a number, whatever the failed lookup left in it.
  if (!existing) number = DV_NO_NUMBER;
  std::string definition = text.text();
  std::string stored_name = name;
  int write_flag = 1;
  int saved = SaveWwwObjectDefinition(connection, owner, &number, &write_flag, &definition,
                                      &stored_name, nullptr, 0);
  // The unlock stands before the test of saved, so an existing object is released after a failed
  // save too. The kernel error is shown only when the save succeeded; a failed save gets its own
  // message below, and so the user sees one message rather than two.
  if (existing && RecordWriteUnlock(connection, kObjectTable, number) != 0 && saved != 0) {
    presentation.ShowLastKernelError(connection);
    return false;
  }
  if (saved == 0) {
    ShowWizardError(owner, existing ? kCannotWriteWwwObjectText : kCannotCreateObjectText);
    return false;
  }
  // For a new object the number has been filled in by the save, which received its address, so the
  // grant cannot come earlier.
  if (!GrantRoleRights(connection, role, kDvCategoryRole, kObjectTable, number)) {
    ShowRoleError(owner, kWwwObjectRightsText);
    return false;
  }
  return true;
}

}  // namespace dv
