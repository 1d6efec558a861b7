// Variable: names, copies and clones of variables, their dump into the request log with
// secret values masked, and the reading of a cursor attribute into a variable.
#include "cgi/values/variable.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "cgi/values/attribute_descriptor.h"
#include "cgi/values/cursor_read_context.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

// Which cursor reader takes an attribute of a kind; kNone for a kind no reader takes.
enum class AttributeReader : uint8_t { kNone, kFixed, kString, kText, kBlob };

struct AttributeReaderRow {
  ValueKind kind;
  AttributeReader reader;
};

constexpr AttributeReaderRow kAttributeReaders[] = {
    {ValueKind::kBoolean, AttributeReader::kFixed},
    {ValueKind::kChar, AttributeReader::kFixed},
    {ValueKind::kShort, AttributeReader::kFixed},
    {ValueKind::kInteger, AttributeReader::kFixed},
    {ValueKind::kMoney, AttributeReader::kFixed},
    {ValueKind::kReal, AttributeReader::kFixed},
    {ValueKind::kDate, AttributeReader::kFixed},
    {ValueKind::kTime, AttributeReader::kFixed},
    {ValueKind::kTimestamp, AttributeReader::kFixed},
    {ValueKind::kTinyInt, AttributeReader::kFixed},
    {ValueKind::kBigInt, AttributeReader::kFixed},
    {ValueKind::kString, AttributeReader::kString},
    {ValueKind::kCSString, AttributeReader::kString},
    {ValueKind::kCSIString, AttributeReader::kString},
    {ValueKind::kText, AttributeReader::kText},
    {ValueKind::kBlob, AttributeReader::kBlob},
};

// The reader of every kind by its number, made as the program is compiled: a value read
// from an answer finds its reader in one step, not by a search of the list above.
struct ReaderTable {
  AttributeReader by_kind[256] = {};
  constexpr ReaderTable() {
    for (const AttributeReaderRow& row : kAttributeReaders)
      by_kind[static_cast<uint8_t>(row.kind)] = row.reader;
  }
};
constexpr ReaderTable kReaderTable;

AttributeReader ReaderOf(ValueKind kind) {
  return kReaderTable.by_kind[static_cast<uint8_t>(kind)];
}

}  // namespace

Variable::Variable(const char* name, size_t length) {
  if (name == nullptr) return;
  name_ = length == 0 ? DuplicateString(name) : DuplicateStringN(name, length);
}

Variable::Variable(const Variable& other) : from_request_(other.from_request_) {
  if (other.name_ != nullptr) {
    name_ = DuplicateString(other.name_);
    if (name_ == nullptr) copy_failed_ = true;
  }
  if (!value_.InitCopy(other.value_)) copy_failed_ = true;
}

Variable::~Variable() {
  DropName();
  value_.Clear();
}

void Variable::DropName() {
  if (!name_borrowed_) std::free(name_);
  name_ = nullptr;
  name_borrowed_ = false;
}

void Variable::Dump(RequestLog* log) {
  if (log == nullptr) return;
  log->InfoF("%s:", name_ != nullptr ? name_ : "");
  value_.DumpToLogMasked(log, LogMaskFor(name_));
}

Variable* Variable::CloneNthValue(int n) const {
  Variable* clone = new (std::nothrow) Variable(name_, 0);
  if (clone == nullptr) return nullptr;
  clone->from_request_ = from_request_;
  if ((name_ != nullptr && clone->name_ == nullptr) || !value_.CopyNthValue(&clone->value_, n)) {
    delete clone;
    return nullptr;
  }
  return clone;
}

Variable* Variable::Clone() const {
  Variable* clone = new (std::nothrow) Variable(*this);
  if (clone != nullptr && clone->copy_failed_) {
    delete clone;
    return nullptr;
  }
  return clone;
}

int Variable::SetName(const char* name, ErrorRecord* errors, bool url_decode) {
  if (name == nullptr) {
    DropName();
    return 1;
  }
  char* copy = DuplicateString(name);
  if (copy == nullptr) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
  if (url_decode) {
    PlusToSpace(copy);
    DecodePercentEscapes(copy);
  }
  DropName();
  name_ = copy;
  return 1;
}

int Variable::PrefixName(const char* prefix, ErrorRecord* errors) {
  if (prefix == nullptr || prefix[0] == '\0') return 1;
  size_t prefix_length = std::strlen(prefix);
  size_t name_length = name_ != nullptr ? std::strlen(name_) : 0;
  char* joined = static_cast<char*>(std::malloc(prefix_length + name_length + 1));
  if (joined == nullptr) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
  std::memcpy(joined, prefix, prefix_length);
  if (name_length > 0) std::memcpy(joined + prefix_length, name_, name_length);
  joined[prefix_length + name_length] = '\0';
  DropName();
  name_ = joined;
  return 1;
}

int Variable::ReadAttribute(uint16_t cursor, uint32_t record, const AttributeDescriptor& descriptor,
                            const CursorReadContext& context) {
  value_.Clear();
  if (!SetName(descriptor.name(), context.errors, false)) return 0;
  return ReadValues(cursor, record, descriptor, context);
}

int Variable::ReadAnswerAttribute(uint16_t cursor, uint32_t record,
                                  const AttributeDescriptor& descriptor,
                                  const CursorReadContext& context) {
  // Only a variable just made reaches here: there is neither a name nor a value to free.
  assert(name_ == nullptr && value_.CountValues() == 0);
  // The descriptor's name is the answer's, and it lives as long as the answer's rows.
  name_ = const_cast<char*>(descriptor.name());
  name_borrowed_ = name_ != nullptr;
  return ReadValues(cursor, record, descriptor, context);
}

int Variable::ReadValues(uint16_t cursor, uint32_t record, const AttributeDescriptor& descriptor,
                         const CursorReadContext& context) {
  auto kind = static_cast<ValueKind>(descriptor.type());
  const AttributeReader reader = ReaderOf(kind);
  if (reader == AttributeReader::kNone) {
    if (context.errors != nullptr)
      context.errors->ReportUnsupportedAttributeType(descriptor.name());
    return 0;
  }
  value_.SetKind(kind);
  switch (reader) {
    case AttributeReader::kNone:
      break;
    case AttributeReader::kFixed:
      return value_.ReadFixedAttribute(cursor, record, descriptor, context);
    case AttributeReader::kString:
      return value_.ReadStringAttribute(cursor, record, descriptor, context);
    case AttributeReader::kText:
      return value_.ReadLongAttribute(cursor, record, descriptor, context, true);
    case AttributeReader::kBlob:
      return value_.ReadLongAttribute(cursor, record, descriptor, context, false);
  }
  return 0;
}

}  // namespace dv
