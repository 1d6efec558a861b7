// VariableSet: lookup of request variables by name without regard to case, the name index
// of the form's names, and the export of all values for the run-time support library.
#include "cgi/values/variable_set.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "cgi/values/values_limits.h"
#include "common/letters.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

void ReportMemory(ErrorRecord* errors) {
  if (errors != nullptr) errors->ReportOutOfMemory();
}

// The first `n` bytes of `text` (all of it when shorter), never ending inside a UTF-8
// sequence, so that a prefix compares whole letters.
std::string_view Prefix(std::string_view text, size_t n) {
  return n >= text.size() ? text : text.substr(0, CutUtf8(text, n));
}

// Whether two names that both begin with an ASCII character begin with different ones
// without regard to case: they can then be equal in no prefix of theirs. An ASCII
// character compares equal to no other character, so this only spares the comparison.
bool DifferInFirstAscii(const char* a, std::string_view b) {
  if (a[0] == '\0' || b.empty()) return false;
  auto first_a = static_cast<unsigned char>(a[0]);
  auto first_b = static_cast<unsigned char>(b[0]);
  if (first_a >= 0x80 || first_b >= 0x80) return false;
  auto small = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return small(first_a) != small(first_b);
}

}  // namespace

VariableSet::VariableSet() : variables_(kValuesArrayInitial, kValuesArrayGrowth) {}

VariableSet::VariableSet(const VariableSet& other)
    : variables_(kValuesArrayInitial, kValuesArrayGrowth),
      index_(other.index_),
      has_index_(other.has_index_) {
  for (int i = 0; i < other.variables_.Count(); ++i) {
    Variable* source = other.variables_.At(i);
    Variable* copy = source != nullptr ? source->Clone() : nullptr;
    if (copy == nullptr || variables_.Add(copy) < 0) {
      delete copy;
      copy_failed_ = true;
    }
  }
}

VariableSet::~VariableSet() {
  variables_.DeleteAll();
}

Variable* VariableSet::Find(const char* name, size_t length, bool decode,
                            size_t prefix_length) const {
  if (name == nullptr) return nullptr;
  // Only a name to decode needs a copy; any other is looked up where it stands.
  char* wanted = nullptr;
  std::string_view key;
  if (decode) {
    wanted = length == 0 ? DuplicateString(name) : DuplicateStringN(name, length);
    if (wanted == nullptr) return nullptr;
    PlusToSpace(wanted);
    DecodePercentEscapes(wanted);
    key = wanted;
  } else {
    key = std::string_view(name, length == 0 ? std::strlen(name) : strnlen(name, length));
  }
  Variable* found = nullptr;
  const bool by_table = bulk_ && prefix_length == 0;
  if (by_table) {
    // Only the variables whose names fold to the same small letters can match.
    NameTable& names = Names();
    auto entry = names.find(ToLower(key));
    const std::vector<Variable*>* candidates = entry != names.end() ? &entry->second : nullptr;
    for (size_t i = 0; candidates != nullptr && i < candidates->size() && found == nullptr; ++i) {
      if (EqualNoCase((*candidates)[i]->name(), key)) found = (*candidates)[i];
    }
  }
  for (int i = 0; !by_table && i < variables_.Count() && found == nullptr; ++i) {
    Variable* variable = variables_.At(i);
    if (variable == nullptr || variable->name() == nullptr) continue;
    if (DifferInFirstAscii(variable->name(), key)) continue;
    std::string_view candidate(variable->name());
    bool match = prefix_length > 0
                     ? EqualNoCase(Prefix(candidate, prefix_length), Prefix(key, prefix_length))
                     : EqualNoCase(candidate, key);
    if (match) found = variable;
  }
  std::free(wanted);
  return found;
}

Variable* VariableSet::FindOrAdd(ErrorRecord* errors, const char* name, size_t length,
                                 bool decode) {
  Variable* found = Find(name, length, decode, 0);
  if (found != nullptr) return found;
  Variable* variable = new (std::nothrow) Variable(name, length);
  if (variable == nullptr || (name != nullptr && variable->name() == nullptr)) {
    delete variable;
    ReportMemory(errors);
    return nullptr;
  }
  // The new variable bears the decoded name: an encoded name would never be found again
  // and every later value of the field would make a variable of its own.
  if (decode && !variable->SetName(variable->name(), errors, true)) {
    delete variable;
    return nullptr;
  }
  if (!Add(errors, variable)) return nullptr;
  return variable;
}

int VariableSet::Add(ErrorRecord* errors, Variable* variable) {
  if (variable == nullptr) return 0;
  // A request decides how many variables there are: the storage doubles, so that filling
  // it stays linear in the count.
  const int count = variables_.Count();
  if (count >= kValuesArrayDoublingFrom && count == variables_.Capacity() &&
      !variables_.Reserve(count <= INT32_MAX / 2 ? count * 2 : INT32_MAX)) {
    variables_.TakeAllocationFailure();
    delete variable;
    ReportMemory(errors);
    return 0;
  }
  if (variables_.Add(variable) < 0) {
    variables_.TakeAllocationFailure();
    delete variable;
    ReportMemory(errors);
    return 0;
  }
  if (names_ != nullptr) AddToNames(variable);
  return 1;
}

VariableSet::NameTable& VariableSet::Names() const {
  if (names_ == nullptr) {
    names_ = std::make_unique<NameTable>();
    for (int i = 0; i < variables_.Count(); ++i) AddToNames(variables_.At(i));
  }
  return *names_;
}

void VariableSet::AddToNames(Variable* variable) const {
  if (variable == nullptr || variable->name() == nullptr) return;
  (*names_)[ToLower(variable->name())].push_back(variable);
}

VariableSet::BulkLookup::BulkLookup(VariableSet* set) : set_(set) {
  set_->bulk_ = true;
}

VariableSet::BulkLookup::~BulkLookup() {
  set_->bulk_ = false;
  set_->names_.reset();
}

int VariableSet::Replace(ErrorRecord* errors, Variable* variable) {
  if (variable == nullptr) return 0;
  if (variable->name() != nullptr) {
    for (int i = 0; i < variables_.Count(); ++i) {
      Variable* old = variables_.At(i);
      if (old != variable && old != nullptr && old->name() != nullptr &&
          EqualNoCase(old->name(), variable->name())) {
        variables_.DeleteElement(old);
        names_.reset();  // made anew when next needed
        break;
      }
    }
  }
  return Add(errors, variable);
}

void VariableSet::DeleteAll() {
  variables_.DeleteAll();
  names_.reset();
}

void VariableSet::Dump(RequestLog* log) {
  for (int i = 0; i < variables_.Count(); ++i) {
    if (variables_.At(i) != nullptr) variables_.At(i)->Dump(log);
  }
}

int VariableSet::ExportValue(ErrorRecord* errors, Variable* variable, int n,
                             NameValueArray* pairs) {
  char* text = variable->value().ToText(n, kDefaultFormat);
  NameValuePair* pair = new (std::nothrow) NameValuePair(variable->name(), text);
  std::free(text);
  if (pair == nullptr || !pair->ok() || pairs->Add(pair) < 0) {
    delete pair;
    ReportMemory(errors);
    return 0;
  }
  return 1;
}

int VariableSet::ExportPairs(ErrorRecord* errors, NameValueArray* pairs) const {
  if (pairs == nullptr) return 0;
  for (int i = 0; i < variables_.Count(); ++i) {
    Variable* variable = variables_.At(i);
    if (variable == nullptr) continue;
    int count = variable->value().CountValues();
    for (int n = 0; n < count; ++n) {
      if (!ExportValue(errors, variable, n, pairs)) return 0;
    }
  }
  return 1;
}

void VariableSet::RebuildIndex() {
  index_.clear();
  for (int i = 0; i < variables_.Count(); ++i) {
    Variable* variable = variables_.At(i);
    if (variable == nullptr || variable->name() == nullptr) continue;
    index_.push_back(' ');
    index_.append(variable->name());
  }
  index_.push_back(' ');
  has_index_ = true;
}

long VariableSet::FindInIndex(const char* name, size_t length) const {
  if (name == nullptr || !has_index_) return -1;
  size_t size = length;
  if (length == 0) {
    size = std::strlen(name);
  } else if (const void* end = std::memchr(name, 0, length)) {
    size = static_cast<size_t>(static_cast<const char*>(end) - name);
  }
  std::string_view wanted(name, size);
  std::string_view index(index_);
  for (size_t i = 0; i + wanted.size() + 1 < index.size(); ++i) {
    if (index[i] != ' ' || index[i + 1 + wanted.size()] != ' ') continue;
    if (EqualNoCase(index.substr(i + 1, wanted.size()), wanted)) return static_cast<long>(i);
  }
  return -1;
}

int VariableSet::IndexContains(const char* name, size_t length) const {
  return FindInIndex(name, length) >= 0 ? 1 : 0;
}

void VariableSet::RemoveIndexName(const char* name) {
  long at = FindInIndex(name, 0);
  if (at < 0) return;
  index_.erase(static_cast<size_t>(at), std::strlen(name) + 1);
}

void NoteSecretValue(Variable& variable, RequestLog* log) {
  if (log == nullptr || !IsSecretVariable(variable.name())) return;
  int count = variable.value().CountValues();
  for (int n = 0; n < count; ++n) {
    char* text = variable.value().ToText(n, kDefaultFormat);
    if (text != nullptr) log->AddSecret(text);
    std::free(text);
  }
}

void NoteSecretValues(const VariableSet& variables, RequestLog* log) {
  for (int i = 0; i < variables.Count(); ++i) {
    if (variables.At(i) != nullptr) NoteSecretValue(*variables.At(i), log);
  }
}

}  // namespace dv
