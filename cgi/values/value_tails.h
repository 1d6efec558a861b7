// ValueTails: the last value of each variable that one decoding appends to, so that a
// request's many values of one name are appended in constant time each.
#pragma once

#include <unordered_map>

namespace dv {

class TypedValue;
class Variable;

// A chain of values is singly linked from its head: appending through the head walks the
// whole chain, quadratic in the count of values of one name. A decoding keeps a ValueTails
// and appends through At(variable) instead. It holds record pointers: nothing but the
// appends that go through it may change the chains of its variables while it lives.
class ValueTails {
 public:
  // The last record of `variable`'s chain (its head when the chain has one record or none);
  // an Append there adds to the whole chain as an Append on the head would.
  TypedValue& At(Variable* variable);

 private:
  std::unordered_map<Variable*, TypedValue*> tails_;
};

// Where a decoder appends the next value of `variable`: the tail of its chain from `tails`,
// or its head when `tails` is null.
TypedValue& AppendPoint(ValueTails* tails, Variable* variable);

}  // namespace dv
