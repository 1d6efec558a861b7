// The built-in procedures and functions of the program language, as one table: the run-
// time support calls (user error, labels, request variables, log), SQL through the kernel
// with the globals as host parameters, and the conversions.
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/letters.h"
#include "dvinet.h"
#include "dvkernel.h"
#include "prezen_limits.h"
#include "program_errors.h"
#include "program_interpreter.h"

namespace dv::prezen {
namespace {

using Builtin = int (*)(Interpreter& run, std::vector<Value>& args, int line, Value* out);

int NeedText(Interpreter& run, const Value& v, int line, const char* what) {
  if (v.type == ValueType::kText || (v.none && v.type == ValueType::kVoid)) return kRunOk;
  return run.Fail(kRunBadArguments, line, std::string(what) + " takes a text");
}

int SetUserError(Interpreter& run, std::vector<Value>& args, int line, Value*) {
  if (int r = NeedText(run, args[0], line, "SetUserError"); r != kRunOk) return r;
  SetUserErrorMsg(args[0].text.c_str());
  return kRunOk;
}

int AddLabel(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  if (int r = NeedText(run, args[0], line, "AddLabel"); r != kRunOk) return r;
  *out = Value::Boolean(AddProgramLabel(args[0].text.c_str(), ValueToText(args[1]).c_str()) == 1);
  return kRunOk;
}

int Log(Interpreter& run, std::vector<Value>& args, int line, Value*) {
  AppendLogBuffer(ValueToText(args[0]).c_str());
  return kRunOk;
}

int RaiseError(Interpreter& run, std::vector<Value>& args, int line, Value*) {
  return run.Fail(kRunRaised, line, ValueToText(args[0]));
}

int RequestVar(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  if (int r = NeedText(run, args[0], line, "RequestVar"); r != kRunOk) return r;
  const char* value = GetRequestVariable(args[0].text.c_str());
  *out = value == nullptr ? Value::None(ValueType::kText) : Value::Text(value);
  return kRunOk;
}

// Sql(text): runs the text through the kernel; every global whose name fits a host
// parameter is bound by name (:name), inputs and SELECT ... INTO outputs alike.
int Sql(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  if (int r = NeedText(run, args[0], line, "Sql"); r != kRunOk) return r;
  const ProgramTree& program = run.program();
  std::vector<Value>& globals = run.globals();
  std::vector<DvSqlParameter> parameters;
  std::vector<std::vector<uint8_t>> buffers;
  std::vector<size_t> owners;
  parameters.reserve(program.globals.size());
  buffers.reserve(program.globals.size());
  for (size_t i = 0; i < program.globals.size(); ++i) {
    const GlobalDecl& decl = program.globals[i];
    if (decl.name.size() > DV_PARAMETER_NAME_MAX) continue;
    std::vector<uint8_t> buffer = EncodeForKernel(globals[i], decl.kind, decl.width);
    if (decl.kind == DeclaredKind::kText && buffer.size() < kSqlTextOutputBytes) {
      buffer.resize(kSqlTextOutputBytes, 0);
    }
    buffers.push_back(std::move(buffer));
    DvSqlParameter parameter;
    std::memset(&parameter, 0, sizeof(parameter));
    std::string upper = ToUpper(decl.name);
    std::memcpy(parameter.name, upper.data(), upper.size());
    parameter.direction = DV_PARAMETER_IN_OUT;
    parameter.kind = InfoOf(decl.kind).kernel_code;
    parameter.data = buffers.back().data();
    parameter.size = static_cast<uint32_t>(buffers.back().size());
    parameter.length = decl.kind == DeclaredKind::kString || decl.kind == DeclaredKind::kText
                           ? static_cast<uint32_t>(globals[i].text.size())
                           : parameter.size;
    parameters.push_back(parameter);
    owners.push_back(i);
  }
  uint32_t result = 0;
  void* connection = run.connection();
  if (SqlExecuteParams(connection, args[0].text.c_str(), &result, parameters.data(),
                       static_cast<int>(parameters.size())) != 0) {
    char text[512];
    // Without a text the buffer holds "", which is what is shown.
    (void)ErrorTextGet(connection, ErrorDetailGet(connection), text, sizeof(text));
    return run.Fail(kRunSqlError, line, std::string("the SQL statement failed: ") + text);
  }
  // Outputs come back into their globals (unchanged inputs decode to the same values).
  for (size_t k = 0; k < parameters.size(); ++k) {
    const GlobalDecl& decl = program.globals[owners[k]];
    globals[owners[k]] =
        DecodeFromKernel(buffers[k].data(), static_cast<uint32_t>(buffers[k].size()), decl.kind);
  }
  if (DV_RESULT_IS_CURSOR(result)) {
    auto cursor = static_cast<DvNumber>(result & 0xFFFF);
    uint32_t count = 0;
    bool counted = RecordCountGet(connection, cursor, &count) == 0;
    // Cleanup: a cursor that does not close goes with its connection.
    (void)CursorClose(connection, cursor);
    if (!counted) {
      return run.Fail(kRunSqlError, line, "the records of the answer cannot be counted");
    }
    *out = Value::Integer(count);
  } else {
    *out = Value::Integer(result);
  }
  return kRunOk;
}

int Length(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  if (int r = NeedText(run, args[0], line, "Length"); r != kRunOk) return r;
  std::string_view text = args[0].text;
  int64_t count = 0;
  char32_t ignored;
  while (!text.empty()) {
    text.remove_prefix(DecodeUtf8(text, &ignored));
    ++count;
  }
  *out = Value::Integer(count);
  return kRunOk;
}

int ToStringFn(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  *out = Value::Text(ValueToText(args[0]));
  return kRunOk;
}

int IsNone(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  *out = Value::Boolean(args[0].none);
  return kRunOk;
}

// The text without blanks around it.
std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int BadText(Interpreter& run, int line, const std::string& text, const char* kind) {
  return run.Fail(kRunBadValueText, line, "'" + text + "' is no " + kind);
}

int ToInteger(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  const Value& v = args[0];
  if (v.none) {
    *out = Value::None(ValueType::kInteger);
    return kRunOk;
  }
  switch (v.type) {
    case ValueType::kInteger:
      *out = v;
      return kRunOk;
    case ValueType::kBoolean:
      *out = Value::Integer(v.integer);
      return kRunOk;
    case ValueType::kMoney:
      *out = Value::Integer(v.integer / 100);
      return kRunOk;
    case ValueType::kReal: {
      double t = std::trunc(v.real);
      if (!(std::fabs(t) < 9.2e18))
        return run.Fail(kRunOutOfRange, line, "the Real does not fit an Integer");
      *out = Value::Integer(static_cast<int64_t>(t));
      return kRunOk;
    }
    case ValueType::kText: {
      std::string text = Trimmed(v.text);
      int64_t value = 0;
      const char* first = text.data();
      const char* last = first + text.size();
      if (first != last && *first == '+') ++first;
      auto result = std::from_chars(first, last, value);
      if (text.empty() || result.ec != std::errc() || result.ptr != last) {
        return BadText(run, line, v.text, "Integer");
      }
      *out = Value::Integer(value);
      return kRunOk;
    }
    default:
      return run.Fail(kRunBadArguments, line,
                      std::string("ToInteger does not take ") + TypeName(v.type));
  }
}

// A Real from a number or a text (the kernel's forms: a decimal point or comma).
int RealOf(Interpreter& run, const Value& v, int line, double* out) {
  if (v.type == ValueType::kText) {
    std::string text = Trimmed(v.text);
    if (text.empty() || RealParse(text.c_str(), out) != 0)
      return BadText(run, line, v.text, "number");
    return kRunOk;
  }
  if (v.type == ValueType::kInteger)
    *out = static_cast<double>(v.integer);
  else if (v.type == ValueType::kMoney)
    *out = static_cast<double>(v.integer) / 100.0;
  else if (v.type == ValueType::kReal)
    *out = v.real;
  else
    return run.Fail(kRunBadArguments, line,
                    std::string("cannot make a number of ") + TypeName(v.type));
  return kRunOk;
}

int ToReal(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  if (args[0].none) {
    *out = Value::None(ValueType::kReal);
    return kRunOk;
  }
  double value = 0;
  if (int r = RealOf(run, args[0], line, &value); r != kRunOk) return r;
  *out = Value::Real(value);
  return kRunOk;
}

int ToMoney(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  const Value& v = args[0];
  if (v.none) {
    *out = Value::None(ValueType::kMoney);
    return kRunOk;
  }
  Value source = v;
  if (v.type == ValueType::kText) {
    double value = 0;
    if (int r = RealOf(run, v, line, &value); r != kRunOk) return r;
    source = Value::Real(value);
  }
  int r = ConvertForKind(source, DeclaredKind::kMoney, 0, out);
  if (r == kRunOutOfRange) return run.Fail(r, line, "the value does not fit Money");
  if (r != kRunOk)
    return run.Fail(kRunBadArguments, line,
                    std::string("ToMoney does not take ") + TypeName(v.type));
  return kRunOk;
}

// ToDate, ToTime and ToTimestamp: a value of the kind itself, or a text in the kernel's forms.
template <ValueType type, DvResult(DV_STDCALL* parse)(const char*, int32_t*)>
int ToMoment(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  const Value& v = args[0];
  if (v.none) {
    *out = Value::None(type);
    return kRunOk;
  }
  if (v.type == type) {
    *out = v;
    return kRunOk;
  }
  if (v.type != ValueType::kText) {
    return run.Fail(kRunBadArguments, line,
                    std::string("cannot make a ") + TypeName(type) + " of " + TypeName(v.type));
  }
  int32_t value = 0;
  std::string text = Trimmed(v.text);
  if (text.empty() || parse(text.c_str(), &value) != 0 || value == DV_NULL_DATE) {
    return BadText(run, line, v.text, TypeName(type));
  }
  *out = Value::OfType(type, value);
  return kRunOk;
}

int Today(Interpreter& run, std::vector<Value>& args, int line, Value* out) {
  *out = Value::OfType(ValueType::kDate, TodayGet());
  return kRunOk;
}

struct BuiltinEntry {
  const char* name;
  int min_args;
  int max_args;
  Builtin run;
};

constexpr BuiltinEntry kBuiltins[] = {
    {"SetUserError", 1, 1, SetUserError},
    {"AddLabel", 2, 2, AddLabel},
    {"Log", 1, 1, Log},
    {"Error", 1, 1, RaiseError},
    {"RequestVar", 1, 1, RequestVar},
    {"Sql", 1, 1, Sql},
    {"Length", 1, 1, Length},
    {"ToString", 1, 1, ToStringFn},
    {"IsNone", 1, 1, IsNone},
    {"ToInteger", 1, 1, ToInteger},
    {"ToReal", 1, 1, ToReal},
    {"ToMoney", 1, 1, ToMoney},
    {"ToDate", 1, 1, ToMoment<ValueType::kDate, DateParse>},
    {"ToTime", 1, 1, ToMoment<ValueType::kTime, TimeParse>},
    {"ToTimestamp", 1, 1, ToMoment<ValueType::kTimestamp, TimestampParse>},
    {"Today", 0, 0, Today},
};

}  // namespace

int CallBuiltin(Interpreter& run, const std::string& name, std::vector<Value>& args, int line,
                Value* out) {
  for (const BuiltinEntry& entry : kBuiltins) {
    if (!EqualNoCase(name, entry.name)) continue;
    int count = static_cast<int>(args.size());
    if (count < entry.min_args || count > entry.max_args) {
      return run.Fail(
          kRunBadArguments, line,
          std::string(entry.name) + " takes " + std::to_string(entry.min_args) + " argument(s)");
    }
    *out = Value();
    return entry.run(run, args, line, out);
  }
  return -1;
}

}  // namespace dv::prezen
