// VariableSet: the request's variables, looked up by name without regard to case, with the
// index of the names that came from the request form.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cgi/values/variable.h"
#include "name_value_pair.h"

namespace dv {

class ErrorRecord;
class RequestLog;

// Embedded in the request; filled by the request decoder, read and extended by the
// connector and the template while the WWW object runs. Owns its variables, kept in the
// order of their creation. Every name comparison ignores case (Czech and Slovak letters
// included), also in the name index, so that no request value escapes the quoting rule of
// citations by the case of its name.
//
// The name index is a text of names, each preceded by a blank, with one blank at the end:
// the names of the query string and the form fields, which connectors treat as input.
class VariableSet {
 public:
  VariableSet();
  // A deep copy of every variable and of the index (an included template works on a copy);
  // copy_failed tells whether memory ran short.
  VariableSet(const VariableSet& other);
  VariableSet& operator=(const VariableSet&) = delete;
  // The one virtual operation.
  virtual ~VariableSet();

  // The first variable whose name matches, or null. The wanted name is the first `length`
  // bytes of `name` (all when 0), URL-decoded first when `decode` is set. With
  // `prefix_length` n > 0 only the first n bytes of both names are compared.
  Variable* Find(const char* name, size_t length, bool decode, size_t prefix_length) const;
  // Find (no prefix), else a new variable appended to the set, named by the given name
  // (URL-decoded when `decode` is set, so that later lookups of the same name find it) with
  // an empty value. Null after error 57.
  Variable* FindOrAdd(ErrorRecord* errors, const char* name, size_t length, bool decode);
  // Deletes the variable of the same name (if any), then appends `variable`, which the set
  // owns from now on. 0 after error 57 (the variable is then deleted).
  [[nodiscard]] int Replace(ErrorRecord* errors, Variable* variable);
  // Appends `variable` (owned from now on); 0 after error 57 (then deleted).
  [[nodiscard]] int Add(ErrorRecord* errors, Variable* variable);
  // Deletes every variable (the index stays).
  void DeleteAll();

  int Count() const { return variables_.Count(); }
  Variable* At(int index) const { return variables_.At(index); }

  // Dump of every variable.
  void Dump(RequestLog* log);
  // Appends one NameValuePair per value of every variable, in order: the name and the
  // value's default text form. 0 after error 57.
  [[nodiscard]] int ExportPairs(ErrorRecord* errors, NameValueArray* pairs) const;
  // Appends the pair of the n-th value of `variable`; 0 after error 57.
  [[nodiscard]] static int ExportValue(ErrorRecord* errors, Variable* variable, int n,
                                       NameValueArray* pairs);

  // Rebuilds the index from the names of the current variables.
  void RebuildIndex();
  // 1 when the first `length` bytes of `name` (all when 0), with a blank before and after,
  // stand in the index (without regard to case), else 0.
  int IndexContains(const char* name, size_t length) const;
  // Removes the first occurrence of `name` between blanks, with the blank before it.
  void RemoveIndexName(const char* name);
  const std::string& index() const { return index_; }
  bool has_index() const { return has_index_; }

  bool copy_failed() const { return copy_failed_; }

  // While a BulkLookup lives, the set keeps a table of its names, so that Find without a
  // prefix and FindOrAdd never walk the whole set: the request decoder adds a variable
  // for each distinct field name, and a crafted request holds hundreds of thousands.
  // Nothing may rename a variable of the set while it lives.
  class BulkLookup {
   public:
    explicit BulkLookup(VariableSet* set);
    ~BulkLookup();
    BulkLookup(const BulkLookup&) = delete;
    BulkLookup& operator=(const BulkLookup&) = delete;

   private:
    VariableSet* set_;
  };

 private:
  // The variables by their names in small letters (which every pair of names that match
  // share), each list in set order; null when not kept.
  using NameTable = std::unordered_map<std::string, std::vector<Variable*>>;
  // The table, made from the set when it is missing.
  NameTable& Names() const;
  void AddToNames(Variable* variable) const;

  // The position in the index of the blank before the first occurrence of `name`, or -1.
  long FindInIndex(const char* name, size_t length) const;

  VariableArray variables_;
  std::string index_;
  bool has_index_ = false;
  bool copy_failed_ = false;
  bool bulk_ = false;
  mutable std::unique_ptr<NameTable> names_;
};

// Notes the value texts of every secret variable of `variables` (secret_mask.h) as secrets of
// `log`, so that no text the log keeps shows them.
void NoteSecretValues(const VariableSet& variables, RequestLog* log);

// Notes the value texts of `variable` as secrets of `log` when its name makes it a secret.
void NoteSecretValue(Variable& variable, RequestLog* log);

}  // namespace dv
