// SavedConfiguration: one kept set of a wizard's answers with its parameter stream (a
// growable writer and a bounded reader), and Persistable, the interface through which the
// wizards and their nested objects write and read themselves.
//
// Stream encoding: an int is 4 bytes little-endian; a string is its bytes and one NUL (a
// null string is the single NUL, and both read back as null); a nested object writes its
// own StreamVersion first. Every read is bounded by the valid bytes: a read that would run
// past them sets the error flag and reads nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/pointer_array.h"
#include "wizards/framework/wizard_limits.h"

namespace dv {

class FormWizard;
class Persistable;

class SavedConfiguration {
 public:
  SavedConfiguration() = default;
  // Frees the buffer and the description.
  virtual ~SavedConfiguration();
  SavedConfiguration(const SavedConfiguration&) = delete;
  SavedConfiguration& operator=(const SavedConfiguration&) = delete;

  // Read position 0, error flag cleared.
  void Rewind();
  // Frees the buffer; position, length and capacity 0.
  void FreeData();
  // Replaces the stream by exactly `count` bytes (capacity and length `count`), rewound.
  // False when memory is short (the stream is then empty).
  [[nodiscard]] bool SetData(const uint8_t* bytes, size_t count);
  // Makes room for `count` more bytes: when they do not fit, the capacity grows by the
  // largest multiple of 1024 not above `count`, plus 1024. False (error flag set) when
  // memory is short.
  [[nodiscard]] bool Reserve(size_t count);

  // Append; false when Reserve fails. They do not look at the error flag.
  bool WriteInt(int32_t value);
  bool WriteString(const char* text);

  // Reads 4 bytes; false (error flag set) when fewer than 4 are left.
  bool ReadInt(int32_t* value);
  // A kernel-heap copy of the next string (freed with KernelFree), advancing past its NUL;
  // null for a stored null or empty string (advancing by 1), and null with the error flag
  // set when no NUL stands before the end or memory is short.
  char* ReadString();
  // Copies at most size - 1 bytes of the next string into `buffer` (never cutting a UTF-8
  // sequence), always terminated, and advances past the whole stored string. False (error
  // flag set) without a NUL before the end, a null buffer or a size below 1.
  bool ReadStringInto(char* buffer, int size);

  // At most 31 bytes, never cutting a UTF-8 sequence; null gives the empty name.
  void SetName(const char* name);
  // Keeps a kernel-heap copy (null or "" clears it); false when memory is short.
  bool SetDescription(const char* description);
  // The wizard's KindId and StreamVersion.
  void TakeTypeFrom(const FormWizard& wizard);
  void TakeVersionFrom(const FormWizard& wizard);
  void SetType(int32_t type) { wizard_type_ = type; }
  void SetVersion(int32_t version) { stream_version_ = version; }

  const uint8_t* data() const { return data_; }
  size_t length() const { return length_; }
  size_t capacity() const { return capacity_; }
  size_t position() const { return position_; }
  const char* name() const { return name_; }
  const char* description() const { return description_; }  // null when none
  bool error() const { return error_; }
  int32_t wizard_type() const { return wizard_type_; }
  int32_t stream_version() const { return stream_version_; }

 private:
  // The end of the string at the read position (index of its NUL), or false.
  bool FindStringEnd(size_t* end);

  uint8_t* data_ = nullptr;
  size_t position_ = 0;
  size_t length_ = 0;
  size_t capacity_ = 0;
  char name_[kWizardNameMax + 1] = {};
  char* description_ = nullptr;
  bool error_ = false;
  int32_t wizard_type_ = -1;
  int32_t stream_version_ = 0;
};

// The configurations of one form wizard run, in the order of "_fwstorage"; it owns them.
using SavedConfigurationArray = ObjectArray<SavedConfiguration>;

// An object that writes itself to a parameter stream.
class Persistable {
 public:
  virtual ~Persistable() = default;
  // The version of the layout this class writes.
  virtual int StreamVersion() const { return 0; }
  // Reads this object from `entry`; see the contracts below.
  virtual bool Load(SavedConfiguration& entry) = 0;
  // Appends this object to `entry`.
  virtual bool Save(SavedConfiguration& entry) = 0;

  // Contract of Save: false at once when the entry's error flag is set; true when it is
  // still clear after the fields were written. Of Load: false at once on the error flag;
  // a stored version above StreamVersion shows ShowNewerConfigurationError and fails.

  // Writes StreamVersion as an int; false at once on the error flag.
  bool WriteVersion(SavedConfiguration& entry) const;
  // Reads the stored version of a nested object; false at once on the error flag.
  bool ReadVersion(SavedConfiguration& entry, int32_t* version) const;
  // Whether a stored version can be read by this class; shows the newer-version message
  // when not.
  bool AcceptsVersion(int32_t stored) const;
};

// "Konfigurace, kterou se snažím přečíst, byla vytvořena novější verzí Dorvane ..." in a
// message box without owner.
void ShowNewerConfigurationError();

}  // namespace dv
