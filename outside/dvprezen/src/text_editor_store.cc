// Reading and storing the text editor's object text through the kernel.
#include "text_editor_store.h"

#include <cstring>
#include <string_view>

#include "platform/utf8_scan.h"

namespace dv::prezen {
namespace {

constexpr DvNumber kObjectTable = 1;
constexpr uint16_t kAllFields = 0xFFFF;
constexpr int kWwwCategory = kDvCategoryWww;
constexpr uint8_t kKindBits = 0x7;

bool StartsWithHeader(const std::string& stored) {
  return stored.size() >= DV_DEFINITION_HEADER_LENGTH &&
         DefinitionHeaderTest(stored.c_str(), nullptr, 0) != 0;
}

// Sets the kind bits of a WWW object from its stored text, keeping the other bits. True
// also when no classification is registered (the bits stay as they are).
bool MarkKind(void* connection, DvNumber number, const std::string& stored) {
  int kind = ClassifyStoredText(stored.c_str());
  if (kind < 0) return true;
  uint8_t flags = 0;
  if (AttributeRead(connection, kObjectTable, number, kDvObjColFlags, kAllFields, &flags) != 0) {
    flags = 0;
  }
  auto marked = static_cast<uint8_t>((flags & ~kKindBits) | (kind & kKindBits));
  return marked == flags ||
         AttributeWrite(connection, kObjectTable, number, kDvObjColFlags, kAllFields, &marked) == 0;
}

bool Write(void* connection, DvNumber number, int column, const std::string& stored) {
  // The stored length counts the closing NUL.
  auto size = static_cast<uint32_t>(stored.size() + 1);
  return VarPartWrite(connection, kObjectTable, number, column, kAllFields, 0, size,
                      stored.c_str()) == 0 &&
         VarLengthSet(connection, kObjectTable, number, column, kAllFields, size) == 0;
}

}  // namespace

EditorRead ReadEditorText(void* connection, DvNumber number, int column, std::string* header,
                          std::string* text) {
  if (RecordReadLock(connection, kObjectTable, number) != 0) return EditorRead::kBusy;
  std::string stored;
  uint32_t length = 0;
  bool read = VarLengthGet(connection, kObjectTable, number, column, kAllFields, &length) == 0;
  if (read && length > 0) {
    stored.resize(length);
    uint32_t got = 0;
    read = VarPartRead(connection, kObjectTable, number, column, kAllFields, 0, length,
                       stored.data(), &got) == 0;
    stored.resize(read ? got : 0);
  }
  // Cleanup: a lock that is not released ends with the connection.
  (void)RecordReadUnlock(connection, kObjectTable, number);
  if (!read) return EditorRead::kFailed;
  stored.resize(std::strlen(stored.c_str()));
  header->clear();
  if (StartsWithHeader(stored)) {
    header->assign(stored, 0, DV_DEFINITION_HEADER_LENGTH);
    stored.erase(0, DV_DEFINITION_HEADER_LENGTH);
  }
  if (!platform::IsValidUtf8(stored)) return EditorRead::kNotUtf8;
  *text = std::move(stored);
  return EditorRead::kRead;
}

int SaveEditorText(EditorSaveTarget* target, std::string* header, const std::string& text,
                   std::string* name) {
  void* connection = target->connection;
  bool created = false;
  if (target->number == DV_NO_NUMBER) {
    char buffer[DVPREZEN_OBJECT_NAME_MAX + 1] = {};
    name->copy(buffer, DVPREZEN_OBJECT_NAME_MAX);
    DvNumber number = DV_NO_NUMBER;
    if (CreateObjectAskingName(connection, target->category, buffer, &number, target->ask,
                               target->report, target->context) == 0) {
      return 0;
    }
    target->number = number;
    *name = buffer;
    created = true;
  }
  if (RecordWriteLock(connection, kObjectTable, target->number) != 0) {
    target->report(target->context, created ? 0 : DVPREZEN_MSG_OBJECT_BUSY);
    if (created) {
      // After a failure: its error is the one reported, not the delete's.
      (void)RecordDelete(connection, kObjectTable, target->number);
      target->number = DV_NO_NUMBER;
    }
    return 0;
  }
  char fresh[DV_DEFINITION_HEADER_LENGTH + 1] = {};
  const char* source = StartsWithHeader(*header) ? header->c_str() : nullptr;
  bool written = DefinitionHeaderWrite(fresh, source) == 0;
  std::string stored;
  if (written) {
    stored.reserve(DV_DEFINITION_HEADER_LENGTH + text.size());
    stored.assign(fresh, DV_DEFINITION_HEADER_LENGTH);
    // The text ends at its first NUL, as the kernel's readers take it.
    stored.append(text.c_str());
    written = Write(connection, target->number, target->column, stored);
    // An object whose kind is not marked would run as something else: the save fails.
    if (written && target->set_kind && target->category == kWwwCategory) {
      written = MarkKind(connection, target->number, stored);
    }
  }
  if (!written) target->report(target->context, 0);
  // Cleanup: a lock that is not released ends with the connection.
  (void)RecordWriteUnlock(connection, kObjectTable, target->number);
  if (!written) {
    if (created) {
      // Created here and never written; the save's error is the one reported.
      (void)RecordDelete(connection, kObjectTable, target->number);
      target->number = DV_NO_NUMBER;
    }
    return 0;
  }
  header->assign(fresh, DV_DEFINITION_HEADER_LENGTH);
  return 1;
}

}  // namespace dv::prezen
