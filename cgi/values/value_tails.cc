// ValueTails: the cached last record of each chain, moved on to the chain's end on use.
#include "cgi/values/value_tails.h"

#include "cgi/values/typed_value.h"
#include "cgi/values/variable.h"

namespace dv {

TypedValue& ValueTails::At(Variable* variable) {
  TypedValue*& tail = tails_[variable];
  if (tail == nullptr) tail = &variable->value();
  // One step after each append: the record the append linked.
  while (tail->next() != nullptr) tail = tail->next();
  return *tail;
}

TypedValue& AppendPoint(ValueTails* tails, Variable* variable) {
  return tails != nullptr ? tails->At(variable) : variable->value();
}

}  // namespace dv
