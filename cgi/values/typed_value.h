// TypedValue: one value of one ValueKind, heading the chain of values of a variable, with
// its storage, conversions, comparison, text operators and text forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cgi/diag/secret_mask.h"
#include "cgi/values/values_limits.h"
#include "common/value_kind.h"

namespace dv {

class AttributeDescriptor;
struct CursorReadContext;
class ErrorRecord;
class RequestLog;
class ValueFile;

// A value of dvcgi: a payload, its kind and a link to the next value of the same variable.
// The head record is usually embedded in its owner (a Variable); every following record is
// allocated with new and owned by the record before it. An empty chain is a head of kind 0.
// A chain holds values of one kind.
//
// Fixed kinds keep their bytes in the payload in the kernel's form (Money: unsigned 16-bit
// low word, then signed 32-bit high part; BigInt: low 32 bits, then high 32 bits). The string
// kinds (String, CSString, CSIString, Text) and Blob keep a text payload: a state, a buffer
// of capacity + 1 bytes (always terminated) or a temporary file, a length and a capacity.
//
// Text states: 0 in memory; n > 0 in memory and pinned n times (a pointer to the buffer has
// been handed out and the buffer must neither move nor be freed until Unpin); -1 in a
// private temporary file; -2 and below in a temporary file held for an outside reader.
//
// Operations that can fail answer 1 or 0 (or null); those that take an ErrorRecord report a
// failed allocation as error 57 before they answer 0. Nothing throws. Records are used on
// one thread only.
class TypedValue {
 public:
  // A new record: zero payload, kind 0, no following value.
  TypedValue() = default;
  // Clear: frees the data, deletes the temporary file and the following values.
  ~TypedValue();
  TypedValue(const TypedValue&) = delete;
  TypedValue& operator=(const TypedValue&) = delete;

  ValueKind kind() const { return kind_; }
  // Sets the kind byte alone; the payload is not touched. For readers that fill the payload
  // of a cleared value (cursor reading).
  void SetKind(ValueKind kind) { kind_ = kind; }
  TypedValue* next() const { return next_; }

  // ---- Kind tests ----
  // String, CSString or CSIString (not Text).
  bool IsStringKind() const;
  // Any of the four text kinds, Text included.
  bool IsTextKind() const;
  bool IsInteger() const;
  bool IsNumeric() const;
  // The same kind, or both among String, CSString, CSIString and Text.
  bool IsSameKindFamily(const TypedValue& other) const;

  // ---- Chain lifecycle ----
  // Frees the text or Blob data (deleting its temporary file) and zeroes the payload; the
  // kind becomes 0. The following values stay.
  void ClearPayload();
  // Deletes every value after this one.
  void DeleteFollowing();
  void Clear();
  // Fills this record, which holds nothing (kind 0, no data, no followers), with a deep copy
  // of the chain of `source`. 0 when memory or a temporary file fails; what was copied stays.
  [[nodiscard]] int InitCopy(const TypedValue& source);
  // Clear, then InitCopy. Assigning a chain to itself changes nothing.
  [[nodiscard]] int Assign(const TypedValue& source);
  // Copies the text or Blob data of `source` into this payload (which holds no data): a
  // source in memory into a new buffer of its capacity, a source in a file into a new
  // temporary file. A source of capacity 0 gives the empty payload. Sets the kind too.
  [[nodiscard]] int CopyStringPayload(const TypedValue& source);
  // Copies the n-th value (0 = this one) alone into `target`, whose payload is cleared and
  // whose link is set to null (its old followers are not deleted). 0 past the end.
  [[nodiscard]] int CopyNthValue(TypedValue* target, int n) const;
  // 0 for an empty chain (kind 0), else the number of records.
  int CountValues() const;
  // The n-th record of the chain (0 = this one), or null past the end.
  TypedValue* NthValue(int n);
  const TypedValue* NthValue(int n) const;

  // ---- Setting (each replaces the whole chain) ----
  // A String (capacity below 255) or Text (capacity 255 and more) holding `text` (null:
  // empty) in a buffer of the larger of its length and `min_capacity`; with `url_decode`
  // every "+" becomes a blank and every %XX its byte. A null or empty text with minimal
  // capacity 0 gives the String NONE.
  [[nodiscard]] int SetString(ErrorRecord* errors, const char* text, uint32_t min_capacity,
                              bool url_decode);
  // As SetString, copying at most `max_length` characters (0 = all) and reserving the larger
  // of the copied length and `capacity`.
  [[nodiscard]] int SetStringN(ErrorRecord* errors, const char* text, uint32_t max_length,
                               uint32_t capacity, bool url_decode);
  // As SetStringN for text that holds no NUL within `length` bytes and is not decoded: the
  // request decoder's path for field data that is measured already (no second scan).
  [[nodiscard]] int SetStringBytes(ErrorRecord* errors, const char* text, uint32_t length);
  // A Blob with a buffer of `capacity` bytes holding `length` bytes (without bytes: zeroed,
  // length 0). A capacity below the length counts as the length.
  [[nodiscard]] int SetBlob(ErrorRecord* errors, const void* bytes, uint32_t length,
                            uint32_t capacity);
  // The NONE value of `kind`; kind 0 and the kinds never held leave the kind 0.
  void SetNull(ValueKind kind);

  // ---- Appending (fills the head when the chain is empty) ----
  [[nodiscard]] int AppendString(ErrorRecord* errors, const char* text, uint32_t max_length,
                                 uint32_t capacity, bool url_decode);
  [[nodiscard]] int AppendStringBytes(ErrorRecord* errors, const char* text, uint32_t length);
  [[nodiscard]] int AppendBlob(ErrorRecord* errors, const void* bytes, uint32_t length,
                               uint32_t capacity);
  [[nodiscard]] int AppendBoolean(ErrorRecord* errors, uint8_t value);
  [[nodiscard]] int AppendChar(ErrorRecord* errors, char value);
  [[nodiscard]] int AppendTinyInt(ErrorRecord* errors, int8_t value);
  [[nodiscard]] int AppendShort(ErrorRecord* errors, int16_t value);
  [[nodiscard]] int AppendInteger(ErrorRecord* errors, int32_t value);
  [[nodiscard]] int AppendBigInt(ErrorRecord* errors, uint32_t low, int32_t high);
  [[nodiscard]] int AppendMoney(ErrorRecord* errors, uint16_t low, int32_t high);
  [[nodiscard]] int AppendReal(ErrorRecord* errors, double value);
  // `kind` is Date, Time or Timestamp (anything else fails).
  [[nodiscard]] int AppendDateTime(ErrorRecord* errors, int32_t value, ValueKind kind);
  // Links `record` (allocated with new, owned from now on) at the end of the chain; when
  // the chain is empty the record's value moves into the head and the record is deleted.
  void AppendValue(TypedValue* record);
  // Appends a deep copy of the chain of `source` (which may be this chain) to this chain.
  [[nodiscard]] int AppendVariableValues(ErrorRecord* errors, const TypedValue& source);

  // For a text kind: makes the capacity at least n. A pinned value that must grow fails; a
  // value in a file only records the new capacity.
  [[nodiscard]] int ReserveText(uint32_t n);
  // For a text kind: length becomes the length of the text in the buffer.
  void RecountTextLength();

  // ---- Reading ----
  // Fixed values (for readers and the engines). Each answers the payload read as that kind.
  uint8_t GetBoolean() const;
  char GetChar() const;
  int8_t GetTinyInt() const;
  int16_t GetShort() const;
  int32_t GetInteger() const;  // also Date, Time and Timestamp
  int64_t GetBigInt() const;
  uint16_t GetMoneyLow() const;
  int32_t GetMoneyHigh() const;
  double GetReal() const;
  // Text payload (string kinds and Blob).
  int32_t state() const { return text_.state; }
  uint32_t length() const { return text_.length; }
  uint32_t capacity() const { return text_.capacity; }
  // The buffer of a value in memory (null in a file or without data). Reading through it
  // is for a caller that has pinned the value or will not change it meanwhile.
  const char* data() const { return text_.state >= 0 ? text_.data : nullptr; }
  // The name of the temporary file of a value in a file, else null.
  const char* FileName() const;

  // A pointer to the value's bytes for binding to a kernel call, with the length and the
  // size of the storage. Text kinds and Blob are pinned (`*size` as minimal capacity) and
  // the caller unpins; the size becomes the larger of `*size` and the capacity, plus 1.
  // Null (length and size 0) for other kinds or a failed pin.
  void* GetData(uint32_t* length, uint32_t* size);
  // Length of a text, 0 when it is NONE, -1 for other kinds.
  int64_t GetTextLength() const;
  // An integer value widened with its sign; -1 for other kinds.
  int64_t GetInt64() const;
  bool IsNull() const;
  // IsNull of the n-th value; true past the end.
  bool IsNthNull(int n) const;

  // ---- Reading a cursor attribute ----
  // Each reads attribute `descriptor` of record `record` of cursor `cursor` into this value,
  // whose payload is cleared and whose kind the caller has set: a single-valued attribute
  // into this value; a multi-valued one element by element into this value and records
  // linked after it (no elements: the NONE of the kind). 1, or 0 after error 20 (a kernel
  // read failed, with the kernel's number and text) and its log line, or after error 57;
  // the values read before a failure stay in the chain.
  //
  // Boolean, Char, Short, Integer, Money, Real, Date, Time, Timestamp, TinyInt and BigInt,
  // straight into the payload.
  [[nodiscard]] int ReadFixedAttribute(uint16_t cursor, uint32_t record,
                                       const AttributeDescriptor& descriptor,
                                       const CursorReadContext& context);
  // String, CSString and CSIString. The length is asked first: a text of up to 255 bytes
  // becomes a String (SetString, minimal capacity 0: a Text at 255, the String NONE when
  // empty); a longer one is read whole into a Text with its bytes unchanged, never cut.
  [[nodiscard]] int ReadStringAttribute(uint16_t cursor, uint32_t record,
                                        const AttributeDescriptor& descriptor,
                                        const CursorReadContext& context);
  // Text (`text` set) or Blob, read whole into memory through the length and a part read.
  // A Text has every CR LF turned into LF; an empty Text is its NONE. Blob bytes are kept.
  [[nodiscard]] int ReadLongAttribute(uint16_t cursor, uint32_t record,
                                      const AttributeDescriptor& descriptor,
                                      const CursorReadContext& context, bool text);

  // ---- Text storage ----
  // A pointer to the data, counted as one more pin, with room for at least `min_capacity`
  // characters (-1: the present capacity). A value in a file is loaded into memory first (the
  // file deleted). A pinned value that would have to grow fails (null) so that no holder's
  // pointer dangles; a value held for an outside reader gives null.
  char* Pin(int64_t min_capacity = -1);
  void Unpin();
  // Keeps the value in a private temporary file for an outside reader (state -2 or below;
  // the name through FileName). A pinned value fails; a value already in a file stays.
  [[nodiscard]] int HoldInFile();
  // Releases one hold. A value in its file without holders (-1) is loaded into memory.
  [[nodiscard]] int ReleaseFileHold();
  // For a text kind: copies at most n characters into `buffer` (n + 1 bytes) and terminates
  // them; answers the count, or -1 for other kinds or a file that cannot be read.
  int64_t ReadTextInto(char* buffer, uint32_t n) const;
  // A copy of the text from the C heap (caller frees); null without text or when unreadable.
  char* DuplicateText() const;

  // ---- Conversions and comparison ----
  // Converts the values of the chain to `kind` in place; 0 at the first value that cannot
  // be converted (the values before it stay converted, it and the rest as they were). The
  // integer ranges leave out each kind's NONE pattern: -128 is no TinyInt, -32768 no Short.
  [[nodiscard]] int ConvertInPlace(ValueKind kind);
  // Each integer value takes the smallest integer kind that holds its number (outside the
  // NONE patterns); a NONE value becomes the TinyInt NONE.
  void NarrowInteger();
  // A Real becomes Money when the kernel accepts it, else stays Real.
  void RealToMoney();
  // RealToMoney when this is Real, `left` Money and `right` absent or Money.
  void RealToMoneyForMoneyOperands(const TypedValue* left, const TypedValue* right);
  // Changes the sign of every value; 0 at the first value that is not numeric.
  [[nodiscard]] int Negate();
  // Whether the kind of `source` converts to this kind without loss.
  bool IsExactlyConvertible(const TypedValue& source) const;
  // As IsExactlyConvertible, with the lossy conversions when `lossy` is set.
  bool IsConvertible(const TypedValue& source, bool lossy) const;
  // This value keeps its kind, drops its chain and takes the head of `source` converted.
  // 0 for a pair without a conversion, or a lossy pair when `lossy` is clear.
  [[nodiscard]] int AssignConverted(const TypedValue& source, bool lossy);
  // -1, 0 or 1 (this below, equal, above), or -2 when the two cannot be compared.
  // Antisymmetric: a.Compare(b) == -b.Compare(a) whenever it is not -2.
  int Compare(const TypedValue& other) const;

  // ---- Text operators ----
  bool TextEqualsIgnoreCase(TypedValue& other);
  bool TextContains(TypedValue& other);
  bool TextStartsWith(const TypedValue& other) const;
  // Appends the text or data of `other` (which may be this value). A pinned value that must
  // grow fails.
  [[nodiscard]] int AppendText(const TypedValue& other);
  int64_t TextToBigInt() const;
  // -1, 0, 1, or -2 when the value's file cannot be read.
  int CompareWithText(const char* text, bool case_sensitive) const;
  // 1 with -1, 0 or 1 in `*result`, or 0 when a file cannot be read. `max_length` -1: whole.
  [[nodiscard]] int CompareText(const TypedValue& other, int* result, bool case_sensitive,
                                int64_t max_length) const;

  // ---- Text forms ----
  // The text of the n-th value in `format` (kDefaultFormat: the kind's default), from the C
  // heap (caller frees). Null past the end, for kinds without a text form, without memory.
  char* ToText(int n, int32_t format);
  // The text form of this value (the first of its chain) in `format` written into `buffer`
  // (`size` bytes, at least kFormatBufferSize) for the kinds whose form is a number, a date
  // or a time: 1 when written (the text ToText gives), 0 for any other kind or format.
  int NumberTextInto(int32_t format, char* buffer, size_t size);
  // The n-th value ready to stand between double quotes in a connector line (quotes doubled,
  // CR LF written as "#13#10" between closed and reopened quotes). Caller frees.
  char* ToDoubleQuotedLiteral(int n);
  // This value becomes a String holding `source` as an SQL string constant ('...').
  [[nodiscard]] int AssignStringConstant(TypedValue& source, ErrorRecord* errors);
  // This value becomes a String holding `source` URL-encoded (mode 1: letters, digits and
  // "_" stay; any other mode: the unreserved characters stay).
  [[nodiscard]] int AssignUrlEncoded(TypedValue& source, int mode, ErrorRecord* errors);
  // This value becomes a String holding `source` with " ' & < > written as entities.
  [[nodiscard]] int AssignHtmlEscaped(TypedValue& source, ErrorRecord* errors);
  static bool IsUrlUnreserved(unsigned char byte);
  // Writes the chain to the log as one information line at the debug levels (and while the
  // level is not yet known): "Kind=text" per value, separated by blanks.
  void DumpToLog(RequestLog* log);
  // As DumpToLog, with the values masked as `mask` says (secrets, cookie values, the secret
  // fields of form text).
  void DumpToLogMasked(RequestLog* log, LogMask mask);

 private:
  struct TextPayload {
    int32_t state;
    // The buffer lies in the storage of the answer the value was read from (CursorReadContext
    // arena): it goes with that storage and is never freed here.
    bool in_arena;
    union {
      char* data;       // state >= 0: the buffer of capacity + 1 bytes, or null
      ValueFile* file;  // state < 0: the temporary file
    };
    uint32_t length;
    uint32_t capacity;
  };

  // The last record of the chain.
  TypedValue* Last();
  // The assigning text forms: this value becomes a String holding `form` of the text of
  // `source` (NONE gives NONE unless `none_has_form`); 0 after error 57.
  template <class Form>
  [[nodiscard]] int AssignTextForm(TypedValue& source, bool none_has_form, ErrorRecord* errors,
                                   Form form);
  // A new empty record linked at the end, or this head when the chain is empty; null
  // (error 57) when memory is short.
  TypedValue* AppendSlot(ErrorRecord* errors);
  // Installs a buffer of capacity + 1 bytes holding `length` bytes of `bytes` (zeroed when
  // null) and terminated; 0 when memory is short. The payload must hold no data.
  [[nodiscard]] int InstallBuffer(const void* bytes, uint32_t length, uint32_t capacity);
  // Frees the buffer unless it lies in an answer's storage; the payload then holds none.
  void FreeBuffer() {
    if (!text_.in_arena && text_.data != nullptr) std::free(text_.data);
    text_.data = nullptr;
    text_.in_arena = false;
  }
  // Moves the payload and kind of `source` into this record, which holds no data; `source`
  // is left empty. Links are not touched.
  void MoveFrom(TypedValue* source);
  // ClearPayload, then the NONE of `kind` in this record alone (the link stays).
  void WriteNull(ValueKind kind);
  // Whether the kind keeps a text payload (the text kinds and Blob).
  bool HasTextPayload() const;
  // Copies one record's value (not its followers) from `source` into this empty record.
  [[nodiscard]] int CopyOneValue(const TypedValue& source);
  // Reads the text of a value (in memory or in its file) into `out`; false on a file error.
  [[nodiscard]] bool ReadAllBytes(char* out) const;
  // One attribute being read from a cursor, and the reader of one of its values.
  struct CursorAttribute;
  using CursorValueReader = int (*)(TypedValue* target, const CursorAttribute& attribute,
                                    uint16_t index);
  // The frame of the three cursor readers: this value alone, or each element of a
  // multi-valued attribute into its own record of the chain.
  [[nodiscard]] int ReadCursorValues(const CursorAttribute& attribute, CursorValueReader reader);
  static int ReadFixedValue(TypedValue* target, const CursorAttribute& attribute, uint16_t index);
  static int ReadStringValue(TypedValue* target, const CursorAttribute& attribute, uint16_t index);
  static int ReadLongValue(TypedValue* target, const CursorAttribute& attribute, uint16_t index);
  // Stores a short text read whole (`length` bytes, not terminated) as ReadStringValue does,
  // its buffer taken from the read's arena; 0 after error 57.
  [[nodiscard]] int TakeShortText(const CursorAttribute& attribute, const char* text,
                                  uint32_t length);
  // Reads a value of `length` bytes whole into a buffer of this record, which becomes of
  // `kind`; with `line_ends` every CR LF becomes LF. 0 after error 57, or -1 when the part
  // read failed (nothing logged yet).
  [[nodiscard]] int ReadWholeValue(const CursorAttribute& attribute, uint16_t index,
                                   uint32_t length, ValueKind kind, bool line_ends);
  // Walks the text one byte at a time (memory or file) for the comparisons.
  friend class TextByteReader;
  friend class ValueConversions;

  // Fixed payload access; the bytes hold the kernel's little-endian form. Storing zeroes
  // the rest of the fixed payload.
  template <class T>
  T LoadFixed() const {
    static_assert(sizeof(T) <= kFixedPayloadSize);
    T value;
    std::memcpy(&value, fixed_, sizeof(T));
    return value;
  }
  template <class T>
  void StoreFixed(T value) {
    static_assert(sizeof(T) <= kFixedPayloadSize);
    std::memset(fixed_, 0, sizeof(fixed_));
    std::memcpy(fixed_, &value, sizeof(T));
  }
  void StoreMoney(uint16_t low, int32_t high) {
    std::memset(fixed_, 0, sizeof(fixed_));
    std::memcpy(fixed_, &low, 2);
    std::memcpy(fixed_ + 2, &high, 4);
  }

  // The payload: the bytes of a fixed kind, or the text payload of a text kind or Blob.
  unsigned char fixed_[kFixedPayloadSize] = {};
  TextPayload text_ = {};
  ValueKind kind_ = ValueKind::kNone;
  TypedValue* next_ = nullptr;
};

}  // namespace dv
