// Reading and writing "_fwstorage".
#include "wizards/framework/configuration_storage.h"

#include <cstring>
#include <new>

#include "designer/presentation.h"
#include "dvkernel.h"
#include "wizards/framework/wizard_texts.h"

namespace dv {
namespace {

// Turns the list of kept configurations into one byte value and back, and moves that value between
// memory and a variable-length column of a kernel object. Loading finds the object, reads the
// whole value and passes it to the decoder. Storing drops empty entries, encodes the rest and
// writes them in one transaction. Encoder and decoder must agree on field order and widths,
// because the value carries no tags or format number.
constexpr DvNumber kObjectTable = 1;

// Built from the lowest byte up, so neither the host's byte order nor the alignment of the address
// matters; FF FF FF FF gives -1.
int32_t ReadInt32(const uint8_t* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

void AppendInt32(std::vector<uint8_t>* value, int32_t number) {
  auto bits = static_cast<uint32_t>(number);
  for (int i = 0; i < 4; ++i) value->push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void ShowStoreFailure(void* owner) {
  Presentation().ShowMessage(owner, kStoreListFailedText, kCaptionWizardError,
                             MessageIcon::kError);
}

}  // namespace

StorageResult DecodeSavedConfigurations(const uint8_t* value, size_t size,
                                        SavedConfigurationArray& list) {
  size_t offset = 0;
  auto damaged = [&list]() {
    list.Clear();
    return StorageResult::kDamaged;
  };
  for (;;) {
    // Each step checks the remaining bytes before it advances, so offset never passes size and
    // this unsigned difference cannot wrap. An empty value already fails here.
    if (size - offset < 4) return damaged();
    int32_t stream_length = ReadInt32(value + offset);
    offset += 4;
    // A value holding just the end marker is damaged too: its -1 is read as a length. The store
    // routine therefore deletes the object instead of writing an empty list.
    if (stream_length < 0 || static_cast<size_t>(stream_length) > size - offset) return damaged();
    const uint8_t* stream = value + offset;
    offset += static_cast<size_t>(stream_length);
    // The extra byte is the first one of the description, which is read right after the name.
    if (size - offset < kStoredNameField + 1) return damaged();
    char name[kStoredNameField + 1] = {};
    std::memcpy(name, value + offset, kStoredNameField);
    offset += kStoredNameField;
    const char* description = nullptr;
    if (value[offset] != 0) {
      const void* nul = std::memchr(value + offset, 0, size - offset);
      if (nul == nullptr) return damaged();
      description = reinterpret_cast<const char*>(value + offset);
      // Left on the NUL, so the single step below serves both cases: "ab" starting at 40 gives 42,
      // then 43.
      offset = static_cast<size_t>(static_cast<const uint8_t*>(nul) - value);
    }
    offset += 1;
    if (size - offset < 8) return damaged();
    int32_t type = ReadInt32(value + offset);
    int32_t version = ReadInt32(value + offset + 4);
    offset += 8;

    auto* entry = new (std::nothrow) SavedConfiguration;
    if (entry == nullptr) return StorageResult::kFailed;
    entry->SetName(name);
    entry->SetType(type);
    entry->SetVersion(version);
    if (!entry->SetData(stream, static_cast<size_t>(stream_length)) ||
        !entry->SetDescription(description) || list.Add(entry) < 0) {
      // The list has not taken the entry when any of these steps fails, so it is released here.
      delete entry;
      return StorageResult::kFailed;
    }
    if (size - offset < 4) return damaged();
    // The marker is only peeked at; any other number stays unread and becomes the next entry's
    // stream length.
    if (ReadInt32(value + offset) == kStorageEndMarker) return StorageResult::kDone;
  }
}

void EncodeSavedConfigurations(const SavedConfigurationArray& list, std::vector<uint8_t>* value) {
  value->clear();
  for (int i = 0; i < list.Count(); ++i) {
    const SavedConfiguration* entry = list.At(i);
    AppendInt32(value, static_cast<int32_t>(entry->length()));
    value->insert(value->end(), entry->data(), entry->data() + entry->length());
    // The zeroed field supplies the padding. The copy needs a name no longer than
    // kStoredNameField.
    uint8_t name[kStoredNameField] = {};
    std::memcpy(name, entry->name(), std::strlen(entry->name()));
    value->insert(value->end(), name, name + kStoredNameField);
    const char* description = entry->description() != nullptr ? entry->description() : "";
    value->insert(value->end(), description, description + std::strlen(description) + 1);
    AppendInt32(value, entry->wizard_type());
    AppendInt32(value, entry->stream_version());
  }
  AppendInt32(value, kStorageEndMarker);
}

StorageResult LoadSavedConfigurations(SavedConfigurationArray& list, void* connection) {
  list.Clear();
  DvNumber number = DV_NO_NUMBER;
  if (ObjectFind(connection, kStorageObjectName, kDvCategorySetup, &number) != 0) {
    return StorageResult::kDone;
  }
  uint32_t length = 0;
  if (VarLengthGet(connection, kObjectTable, number, kDvObjColDefinition, 0xFFFF, &length) != 0) {
    return StorageResult::kFailed;
  }
  std::vector<uint8_t> value;
  try {
    value.resize(length);
  } catch (const std::bad_alloc&) {
    return StorageResult::kFailed;
  }
  uint32_t read = 0;
  if (length > 0 && (VarPartRead(connection, kObjectTable, number, kDvObjColDefinition, 0xFFFF, 0,
                                 length, value.data(), &read) != 0 ||
                     read != length)) {
    return StorageResult::kFailed;
  }
  return DecodeSavedConfigurations(value.data(), value.size(), list);
}

bool StoreSavedConfigurations(SavedConfigurationArray& list, void* connection, void* owner) {
  // Runs backwards so that a deletion does not shift the entries still to be visited.
  for (int i = list.Count() - 1; i >= 0; --i) {
    if (list.At(i)->length() == 0) list.DeleteElement(list.At(i));
  }
  DvNumber number = DV_NO_NUMBER;
  bool exists = ObjectFind(connection, kStorageObjectName, kDvCategorySetup, &number) == 0;
  if (list.Count() == 0) {
    if (!exists) return true;
    if (RecordDelete(connection, kObjectTable, number) == 0) return true;
    ShowStoreFailure(owner);
    return false;
  }
  std::vector<uint8_t> value;
  try {
    // Encoded before the transaction starts, so running out of memory leaves nothing to roll back.
    EncodeSavedConfigurations(list, &value);
  } catch (const std::bad_alloc&) {
    ShowStoreFailure(owner);
    return false;
  }
  if (TransactionStart(connection) != 0) {
    ShowStoreFailure(owner);
    return false;
  }
  auto size = static_cast<uint32_t>(value.size());
  // The order matters: creation supplies the number that the writes need, and setting the length
  // after the write cuts off the tail of a longer previous value. The first failure skips the
  // rest, commit included.
  bool written =
      (exists || ObjectCreate(connection, kStorageObjectName, kDvCategorySetup, &number) == 0) &&
      VarPartWrite(connection, kObjectTable, number, kDvObjColDefinition, 0xFFFF, 0, size,
                   value.data()) == 0 &&
      VarLengthSet(connection, kObjectTable, number, kDvObjColDefinition, 0xFFFF, size) == 0 &&
      TransactionCommit(connection) == 0;
  if (!written) {
    // After a failure: the rollback restores the previous value, and the failure is what
    // the user hears of.
    (void)TransactionRollback(connection);
    ShowStoreFailure(owner);
    return false;
  }
  return true;
}

}  // namespace dv
