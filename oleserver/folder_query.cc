// The folders of an application that is not the current one.
#include "oleserver/folder_query.h"

#include <cstring>

#include "dvkernel.h"

namespace dv::ole {

namespace {

// The cursor's columns: 1 the folder's name, 2 its definition.
constexpr int kNameColumn = 1;
constexpr int kDefinitionColumn = 2;
constexpr int kSingleValue = 0xFFFF;
constexpr uint32_t kNameBufferSize = 256;

// NameCompare takes terminated strings, which a string_view need not be, hence the copies.
bool SameName(std::string_view a, std::string_view b) {
  return NameCompare(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

// The parent's name of record `record`, or false when the definition is too short.
bool ReadParentName(void* connection, DvNumber cursor, uint32_t record, std::string* parent) {
  // The length is checked first, so that the part read below lies wholly inside the definition.
  uint32_t length = 0;
  if (CursorVarLengthGet(connection, cursor, record, kDefinitionColumn, kSingleValue, &length) != 0 ||
      length < kParentNameOffset + kParentNameLength) {
    return false;
  }
  char name[DV_NAME_BUFFER] = {};
  uint32_t read = 0;
  if (CursorVarPartRead(connection, cursor, record, kDefinitionColumn, kSingleValue,
                        kParentNameOffset, kParentNameLength, name, &read) != 0 ||
      read != kParentNameLength) {
    return false;
  }
  // The name is converted from its stored form before it is handed out; `parent` is left untouched
  // on every failure.
  if (StoredNameConvert(name) != 0) return false;
  *parent = name;
  return true;
}

}  // namespace

// Each quote in the name is doubled so that it stays inside the quoted literal: a"b becomes a""b.
std::string FolderQueryText(std::string_view application) {
  std::string quoted;
  for (char c : application) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return "SELECT Objtab.obj_name,Objtab.defin FROM Objtab, Objtab Appl WHERE  "
         "Appl.apl_uuid=Objtab.apl_uuid AND Appl.obj_name=\"" +
         quoted +
         "\" AND    Appl.category=chr(7) AND Objtab.category=chr(19) ORDER BY Objtab.obj_name";
}

// False means that the cursor didn't open, which is shown, or that there were no records to read,
// which is not. True doesn't promise a filled `records`, since unreadable records are skipped.
bool ReadFolderRecords(void* connection, std::string_view application, BrowserPrompts& prompts,
                       std::vector<FolderRecord>* records) {
  records->clear();
  DvNumber cursor = 0;
  if (CursorOpen(connection, FolderQueryText(application).c_str(), &cursor) != 0) {
    prompts.ShowLastKernelError(connection);
    return false;
  }
  uint32_t count = 0;
  // A failed count is treated as an empty answer, and the cursor is still closed below.
  if (RecordCountGet(connection, cursor, &count) != 0) count = 0;
  // The second bound keeps DV_NO_NUMBER from being given to a folder as its record number.
  for (uint32_t record = 0; record < count && record < DV_NO_NUMBER; ++record) {
    FolderRecord folder;
    // The number is the position in the cursor, not in `records`: if record 1 is skipped, the
    // numbers run 0, 2.
    folder.record = static_cast<uint16_t>(record);
    if (!ReadParentName(connection, cursor, record, &folder.parent)) continue;
    char name[kNameBufferSize] = {};
    if (CursorAttributeRead(connection, cursor, record, kNameColumn, kSingleValue, name,
                            sizeof(name)) != 0) {
      continue;
    }
    (void)NameDisplayFormat(name, 1);
    folder.name = name;
    records->push_back(std::move(folder));
  }
  (void)CursorClose(connection, cursor);
  return count != 0;
}

// Gives the direct children only, in the order of `records`. If B names A as its parent and C
// names B, the children of A are B alone, with has_children true.
std::vector<FolderChild> FolderChildren(const std::vector<FolderRecord>& records,
                                        std::string_view parent) {
  std::vector<FolderChild> children;
  for (const FolderRecord& record : records) {
    if (!SameName(record.parent, parent)) continue;
    bool has_children = false;
    // Searches all records again for each child, so the work grows with children times records.
    for (const FolderRecord& other : records) {
      if (SameName(other.parent, record.name)) has_children = true;
    }
    children.push_back({record.record, record.name, has_children});
  }
  return children;
}

}  // namespace dv::ole
