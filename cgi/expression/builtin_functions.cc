// The built-in functions: the table, the argument checks of a call and the seven
// operations, each a function of the table's id.
#include "cgi/expression/builtin_functions.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "cgi/diag/error_record.h"
#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/expression_values.h"
#include "cgi/run/citation_resolver.h"
#include "cgi/values/request_environment.h"
#include "cgi/values/values_limits.h"
#include "common/letters.h"

namespace dv {
namespace {

// Evaluates a call of a built-in function named in an expression. CallBuiltinFunction finds the
// record in kFunctions by name, checks the argument count, evaluates each argument into a variable
// it owns and converts it to the kind the record asks for. It then runs the entry of kOperations
// at the record's id, which writes into a result variable prepared beforehand, and applies a
// leading minus last. The operations therefore rely on arguments already counted and converted,
// and both tables must keep the same order.
constexpr ValueKind kAny = ValueKind::kNone;
constexpr ValueKind kStr = ValueKind::kString;
constexpr ValueKind kInt = ValueKind::kInteger;

// The last two columns are the maximum and then the minimum count, so {..., 2, 1} accepts one or
// two arguments. A new record needs its operation at the same position in kOperations, an id equal
// to that position, and a name of at most 17 characters to keep the NUL.
constexpr BuiltinFunction kFunctions[] = {
    {0, "Str2DVConstStr", 0, kStr, {kStr, kAny, kAny, kAny, kAny}, 1, 1},
    {1, "Str2URLStr", 0, kStr, {kStr, kInt, kAny, kAny, kAny}, 2, 1},
    {2, "ToString", 0, kStr, {kAny, kInt, kAny, kAny, kAny}, 2, 1},
    {3, "GetEnv", 0, kStr, {kStr, kAny, kAny, kAny, kAny}, 1, 1},
    {kBuiltinStr2HTMLConstStr, "Str2HTMLConstStr", 0, kStr, {kStr, kAny, kAny, kAny, kAny}, 1, 1},
    {5, "StrLenght", 0, kInt, {kStr, kAny, kAny, kAny, kAny}, 1, 1},
    {6, "GetVersion", 0, kInt, {kStr, kAny, kAny, kAny, kAny}, 1, 1},
};

// The version the system reports to templates: major, minor, patch.
struct VersionPart {
  const char* name;
  int32_t value;
};
constexpr VersionPart kVersionParts[] = {{"major", 7}, {"minor", 0}, {"patch", 10}};
// The length shared by all names in kVersionParts; a name of another length would never pass the
// length test in GetVersionOf.
constexpr size_t kVersionPartLength = 5;

using Arguments = std::vector<VariableHolder>;

// The Integer of an optional argument, `fallback` when it is absent or NONE.
int32_t IntegerArgument(const Arguments& arguments, size_t index, int32_t fallback) {
  // A call with one argument has size 1, so asking for index 1 gives the fallback. An argument
  // that is present was already converted to Integer by CallBuiltinFunction.
  if (index >= arguments.size()) return fallback;
  const TypedValue& value = arguments[index]->value();
  return value.IsNull() ? fallback : value.GetInteger();
}

int Str2DVConstStr(Arguments& arguments, CitationResolver&, ErrorRecord* errors, Variable* result) {
  return result->value().AssignStringConstant(arguments[0]->value(), errors);
}

int Str2URLStr(Arguments& arguments, CitationResolver&, ErrorRecord* errors, Variable* result) {
  TypedValue& text = arguments[0]->value();
  // A NONE text gives a String set from null and never reaches the encoder.
  if (text.IsNull()) return result->value().SetString(errors, nullptr, 0, false);
  return result->value().AssignUrlEncoded(text, IntegerArgument(arguments, 1, 0), errors);
}

int ToStringOf(Arguments& arguments, CitationResolver&, ErrorRecord* errors, Variable* result) {
  char* text = arguments[0]->value().ToText(0, IntegerArgument(arguments, 1, kDefaultFormat));
  if (text == nullptr) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
  // The text belongs to this function, so the outcome is kept in `ok` and the text is freed on
  // success and failure alike.
  int ok = result->value().SetString(errors, text, 0, false);
  std::free(text);
  return ok;
}

int GetEnvOf(Arguments& arguments, CitationResolver& resolver, ErrorRecord* errors,
             Variable* result) {
  // The CGI environment carries what the client sent: the value counts as from the request.
  result->SetFromRequest(true);
  TypedValue& name = arguments[0]->value();
  // The from-request mark is already set here, so the result for a NONE name carries it too.
  if (name.IsNull()) return result->value().SetString(errors, nullptr, 0, false);
  char* copy = name.DuplicateText();
  if (copy == nullptr) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
  RequestEnvironment* request = resolver.Request();
  // Without a request, each name reads as empty text instead of failing the call.
  const char* value = request != nullptr ? request->GetEnv(copy) : "";
  std::free(copy);
  return result->value().SetString(errors, value, 0, false);
}

int Str2HTMLConstStr(Arguments& arguments, CitationResolver&, ErrorRecord* errors,
                     Variable* result) {
  TypedValue& text = arguments[0]->value();
  if (text.IsNull()) return result->value().SetString(errors, nullptr, 0, false);
  return result->value().AssignHtmlEscaped(text, errors);
}

int StrLenght(Arguments& arguments, CitationResolver&, ErrorRecord* errors, Variable* result) {
  int64_t length = arguments[0]->value().GetTextLength();
  // A negative length counts as 0, so the caller gets a number and not an error.
  return result->value().AppendInteger(errors, static_cast<int32_t>(length < 0 ? 0 : length));
}

int GetVersionOf(Arguments& arguments, CitationResolver&, ErrorRecord* errors, Variable* result) {
  // Stays -1 for a text that names no part; this is an ordinary result, not a failure.
  int32_t version = -1;
  TypedValue& text = arguments[0]->value();
  // The length is tested first so that the text fits the buffer, whose zeroed sixth byte ends the
  // string. "PATCH" gives 10, while "build" has the right length but matches no entry and gives
  // -1.
  if (text.GetTextLength() == static_cast<int64_t>(kVersionPartLength)) {
    char part[kVersionPartLength + 1] = {};
    if (text.ReadTextInto(part, kVersionPartLength) == static_cast<int64_t>(kVersionPartLength)) {
      for (const VersionPart& entry : kVersionParts) {
        if (EqualNoCase(part, entry.name)) version = entry.value;
      }
    }
  }
  return result->value().AppendInteger(errors, version);
}

using Operation = int (*)(Arguments&, CitationResolver&, ErrorRecord*, Variable*);

// Indexed by the function's id.
constexpr Operation kOperations[] = {
    Str2DVConstStr, Str2URLStr, ToStringOf, GetEnvOf, Str2HTMLConstStr, StrLenght, GetVersionOf,
};
// Compares only the number of entries; a swapped order would compile and run the wrong operation.
static_assert(sizeof(kOperations) / sizeof(kOperations[0]) ==
              sizeof(kFunctions) / sizeof(kFunctions[0]));

}  // namespace

const BuiltinFunction* BuiltinFunctionTable(int* count) {
  if (count != nullptr) *count = static_cast<int>(sizeof(kFunctions) / sizeof(kFunctions[0]));
  return kFunctions;
}

const BuiltinFunction* FindBuiltinFunction(const char* name) {
  if (name == nullptr) return nullptr;
  for (const BuiltinFunction& function : kFunctions) {
    // The loop variable is a reference, so this address points into the static table and stays
    // valid after the return.
    if (EqualNoCase(function.name, name)) return &function;
  }
  return nullptr;
}

// On each failure `*out` stays null and `*origin` is left untouched. Arguments are evaluated from
// left to right, and the first one that fails ends the call.
int CallBuiltinFunction(const FunctionCallNode& call, CitationResolver& resolver,
                        ErrorRecord* errors, Variable** out, int* origin) {
  *out = nullptr;
  const BuiltinFunction* function = FindBuiltinFunction(call.name());
  if (function == nullptr) {
    if (errors != nullptr) errors->ReportUnknownIdentifier(call.line(), &resolver, call.name());
    return 0;
  }
  int count = call.arguments().Count();
  // Tested before any evaluation, so a call with a wrong count runs none of its arguments, and `i`
  // below stays inside the record's argument kinds.
  if (count < function->min_count || count > function->max_count) {
    if (errors != nullptr) errors->ReportWrongArgumentCount(call.line(), &resolver, call.name());
    return 0;
  }
  Arguments arguments;
  bool from_request = false;
  for (int i = 0; i < count; ++i) {
    Variable* value = nullptr;
    int ignored = 0;
    if (!call.arguments().At(i)->Evaluate(&value, resolver, &ignored, errors)) return 0;
    // The holder takes ownership at once, so the early returns below release this argument and the
    // ones before it.
    arguments.emplace_back(value);
    // One argument from the request is enough to mark the result, whichever position it has.
    from_request = from_request || value->from_request();
    ValueKind kind = function->arguments[i];
    if (kind != ValueKind::kNone && !value->value().ConvertInPlace(kind)) {
      if (errors != nullptr) {
        errors->ReportWrongArgumentType(call.line(), &resolver, call.name(), i + 1);
      }
      return 0;
    }
  }
  VariableHolder result(NewResultVariable("res", errors));
  if (result == nullptr) return 0;
  // Must come before the operation: GetEnvOf raises the mark to true even for a constant name, and
  // setting it afterwards would undo that.
  result->SetFromRequest(from_request);
  if (!kOperations[function->id](arguments, resolver, errors, result.get())) return 0;
  // A false sign() means a minus before the call: with a three-character text, -StrLenght gives
  // -3.
  if (!call.sign() && !result->value().Negate()) {
    if (errors != nullptr) errors->ReportInvalidExpression(call.line(), &resolver);
    return 0;
  }
  if (origin != nullptr) *origin = ExpressionTypeOfValueKind(result->value().kind());
  *out = result.release();
  return 1;
}

}  // namespace dv
