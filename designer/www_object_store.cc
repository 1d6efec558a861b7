// WWW object definitions: reading, storing behind the header, classification, and the load
// and save exports.
#include "designer/www_object_store.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/letters.h"
#include "common/test_alloc.h"
#include "common/www_object_kind.h"
#include "designer/designer_limits.h"
#include "designer/presentation.h"
#include "designer/process_heap.h"
#include "designer/www_object_kind_rules.h"
#include "dvkernel.h"

namespace dv {
namespace {

constexpr DvNumber kObjectTable = 1;
constexpr int kNameTakenError = 172;
constexpr int kNameTakenMessage = 1334;

// The display form of a stored name: its first character capital, the rest small.
std::string DisplayName(std::string_view name) {
  char32_t code = 0;
  size_t first = DecodeUtf8(name, &code);
  return ToUpper(name.substr(0, first)) + ToLower(name.substr(first));
}

// Copies a name (at most 31 bytes, never cutting a UTF-8 sequence) into a 32-byte buffer.
void CopyName(char* buffer, std::string_view name) {
  size_t length = CutUtf8(name, static_cast<size_t>(kDesignerNameMax));
  std::memcpy(buffer, name.data(), length);
  buffer[length] = '\0';
}

// Sets the kind bits of the object's flags from the stored text, keeping the other bits.
bool MarkKind(void* connection, DvNumber number, std::string_view stored) {
  uint8_t flags = 0;
  if (AttributeRead(connection, kObjectTable, number, kDvObjColFlags, 0xFFFF, &flags) != 0) {
    flags = 0;
  }
  auto marked = static_cast<uint8_t>(WithWwwObjectKind(flags, ClassifyWwwObjectText(stored)));
  return marked == flags ||
         AttributeWrite(connection, kObjectTable, number, kDvObjColFlags, 0xFFFF, &marked) == 0;
}

}  // namespace

void NewObjectHeaderText(char header[47]) {
  // Only a null buffer is refused.
  (void)DefinitionHeaderWrite(header, nullptr);
}

int ReadWwwObjectDefinition(void* connection, DvNumber number, std::string* text,
                            std::string* name) {
  uint32_t length = 0;
  if (VarLengthGet(connection, kObjectTable, number, kDvObjColDefinition, 0xFFFF, &length) != 0) {
    return 0;
  }
  std::string buffer(length, '\0');
  uint32_t read = 0;
  if (length > 0 && VarPartRead(connection, kObjectTable, number, kDvObjColDefinition, 0xFFFF, 0,
                                length, buffer.data(), &read) != 0) {
    return 0;
  }
  buffer.resize(read);
  buffer.resize(std::strlen(buffer.c_str()));
  char stored_name[DV_NAME_BUFFER] = {};
  if (AttributeRead(connection, kObjectTable, number, kDvObjColName, 0xFFFF, stored_name) != 0) {
    return 0;
  }
  stored_name[DV_NAME_MAX] = '\0';
  *text = std::move(buffer);
  if (name != nullptr) *name = DisplayName(stored_name);
  return 1;
}

int SaveWwwObjectDefinition(void* connection, void* owner, DvNumber* number, int* write_flag,
                            const std::string* text, std::string* name, const char* header_source,
                            int ask_name) {
  PresentationLibrary& presentation = Presentation();
  bool created = false;
  if (*number == DV_NO_NUMBER && *write_flag) {
    if (ask_name == 0 && !name->empty()) {
      while (presentation.IsValidObjectName(name->c_str()) == 0) {
        name->clear();
        if (presentation.AskObjectName(owner, kNewWwwObjectPrompt, name) == 0) return 0;
      }
      if (ObjectCreate(connection, name->c_str(), kDvCategoryWww, number) != 0) {
        if (ErrorNumberGet(connection) == kNameTakenError) {
          presentation.ShowErrorById(owner, kNameTakenMessage);
        } else {
          presentation.ShowLastKernelError(connection);
        }
        *number = DV_NO_NUMBER;
        return 0;
      }
    } else if (presentation.AskNameAndCreateObject(connection, owner, kDvCategoryWww,
                                                   kNewWwwObjectPrompt, number, name) == 0) {
      return 0;
    }
    if (RecordWriteLock(connection, kObjectTable, *number) != 0) {
      presentation.ShowLastKernelError(connection);
      // After a failure: its error is the one to report, not the delete's.
      (void)RecordDelete(connection, kObjectTable, *number);
      *number = DV_NO_NUMBER;
      return 0;
    }
    created = true;
  }
  if (*write_flag) {
    // The header, the text and its NUL in one block; a block that cannot be had fails the
    // save (a text is never stored without its header).
    size_t text_length = text != nullptr ? std::strlen(text->c_str()) : 0;
    size_t size = kDefinitionHeaderLength + text_length + 1;
    auto* stored = static_cast<char*>(HeapAlloc(size));
    const char* source =
        header_source != nullptr && DefinitionHeaderTest(header_source, nullptr, 0) != 0
            ? header_source
            : nullptr;
    bool written = stored != nullptr && DefinitionHeaderWrite(stored, source) == 0;
    if (written) {
      if (text_length > 0)
        std::memcpy(stored + kDefinitionHeaderLength, text->c_str(), text_length);
      stored[size - 1] = '\0';
      auto stored_size = static_cast<uint32_t>(size);
      written = VarPartWrite(connection, kObjectTable, *number, kDvObjColDefinition, 0xFFFF, 0,
                             stored_size, stored) == 0 &&
                VarLengthSet(connection, kObjectTable, *number, kDvObjColDefinition, 0xFFFF,
                             stored_size) == 0;
      // An object whose kind is not marked would run as something else: the save fails.
      written = written && MarkKind(connection, *number, std::string_view(stored, size - 1));
    }
    std::free(stored);
    if (!written) {
      presentation.ShowLastKernelError(connection);
      if (created) {
        // Cleanup: a lock that is not released ends with the connection.
        (void)RecordWriteUnlock(connection, kObjectTable, *number);
        // Created here and never written; the save's error is the one to report.
        (void)RecordDelete(connection, kObjectTable, *number);
        *number = DV_NO_NUMBER;
      }
      return 0;
    }
  }
  if (created) {
    // Cleanup: a lock that is not released ends with the connection.
    (void)RecordWriteUnlock(connection, kObjectTable, *number);
    presentation.NotifyObjectCreated(connection, kDvCategoryWww, name->c_str(), *number);
  }
  return 1;
}

int LoadWwwObjectImpl(void* owner, void* connection, const char* name, char* header, char** text) {
  if (text != nullptr) *text = nullptr;
  DvNumber number = DV_NO_NUMBER;
  if (name == nullptr || ObjectFind(connection, name, kDvCategoryWww, &number) != 0) return 0;
  if (RecordReadLock(connection, kObjectTable, number) != 0) {
    ShowErrorMessage(owner, "S WWW objektem někdo pracuje, nelze jej číst.");
    return 0;
  }
  std::string definition;
  int read = ReadWwwObjectDefinition(connection, number, &definition, nullptr);
  // Cleanup: a lock that is not released ends with the connection.
  (void)RecordReadUnlock(connection, kObjectTable, number);
  if (read == 0) return 0;
  std::string_view body(definition);
  if (body.size() >= kDefinitionHeaderLength &&
      DefinitionHeaderTest(definition.c_str(), header, 0) != 0) {
    body.remove_prefix(kDefinitionHeaderLength);
  }
  char* copy = ProcessHeapCopy(body);
  if (copy == nullptr) return 0;
  if (text != nullptr) {
    *text = copy;
  } else {
    ProcessHeapFree(copy);
  }
  return 1;
}

int SaveWwwObjectImpl(void* owner, void* connection, char* name, char* header, const char* text) {
  DvNumber number = DV_NO_NUMBER;
  bool locked = false;
  std::string object_name = name != nullptr ? name : "";
  if (object_name.empty() ||
      ObjectFind(connection, object_name.c_str(), kDvCategoryWww, &number) != 0) {
    number = DV_NO_NUMBER;
    if (header != nullptr) NewObjectHeaderText(header);
  } else {
    if (RecordWriteLock(connection, kObjectTable, number) != 0) {
      ShowErrorMessage(owner, "S WWW objektem někdo pracuje, nelze jej zapsat.");
      return 0;
    }
    locked = true;
  }
  std::string copy = text != nullptr ? text : "";
  int write_flag = 1;
  int saved = SaveWwwObjectDefinition(connection, owner, &number, &write_flag, &copy, &object_name,
                                      header, 0);
  if (saved == 0) ShowErrorMessage(owner, "Nelze zapsat WWW objekt.");
  // Cleanup: a lock that is not released ends with the connection.
  if (locked) (void)RecordWriteUnlock(connection, kObjectTable, number);
  if (saved != 0 && name != nullptr) CopyName(name, object_name);
  return saved;
}

int ExistsWwwObjectImpl(void* connection, const char* name) {
  DvNumber number = DV_NO_NUMBER;
  return name != nullptr && ObjectFind(connection, name, kDvCategoryWww, &number) == 0 ? 1 : 0;
}

int GetWwwObjectTypeByNumber(void* connection, DvNumber number) {
  char* text = DefinitionLoad(connection, number, kDvCategoryWww);
  if (text == nullptr) return static_cast<int>(WwwObjectKind::kUnknown);
  WwwObjectKind kind = ClassifyWwwObjectText(text);
  KernelFree(text);
  return static_cast<int>(kind);
}

int GetWwwObjectTypeByName(void* connection, const char* name) {
  DvNumber number = DV_NO_NUMBER;
  if (name == nullptr || ObjectFind(connection, name, kDvCategoryWww, &number) != 0) return -1;
  if (RecordReadLock(connection, kObjectTable, number) != 0) return -1;
  int kind = GetWwwObjectTypeByNumber(connection, number);
  // Cleanup: a lock that is not released ends with the connection.
  (void)RecordReadUnlock(connection, kObjectTable, number);
  return kind >= 0 && kind <= 2 ? kind : -1;
}

}  // namespace dv
