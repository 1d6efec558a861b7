// The expression table: its reader, and the template evaluator's results written in the
// table's result form.
#include "expression_table.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "cgi/diag/error_record.h"
#include "cgi/expression/expression_evaluator.h"
#include "cgi/values/typed_value.h"
#include "cgi/values/variable.h"
#include "cgi/values/variable_set.h"
#include "dvkernel.h"

namespace dvtest {
namespace {

using dv::ValueKind;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, '\t')) fields.push_back(field);
  return fields;
}

// The shortest text that reads back to `number`, as JavaScript's String() writes it for the
// values of the table.
std::string NumberText(double number) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
  return std::string(buffer, result.ptr);
}

std::string Quoted(const char* text) {
  std::string out = "\"";
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  return out + "\"";
}

std::string Two(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%02d", number);
  return buffer;
}

std::string DayText(DvDate date) {
  return std::to_string(DateDayGet(date)) + "." + std::to_string(DateMonthGet(date)) + "." +
         std::to_string(DateYearGet(date));
}

// A time of day in milliseconds; a time past midnight (the evaluator does not wrap) keeps
// counting its hours.
std::string TimeText(DvTime time) {
  return std::to_string(time / 3600000) + ":" + Two(time / 60000 % 60) + ":" +
         Two(time / 1000 % 60);
}

std::string ValueText(const dv::TypedValue& value) {
  if (value.IsTextKind()) return Quoted(value.data());
  if (value.IsNull()) return "NONE";
  switch (value.kind()) {
    case ValueKind::kBoolean:
      return value.GetBoolean() != 0 ? "true" : "false";
    case ValueKind::kTinyInt:
    case ValueKind::kShort:
    case ValueKind::kInteger:
    case ValueKind::kBigInt:
      return std::to_string(value.GetInt64());
    case ValueKind::kReal:
      return NumberText(value.GetReal());
    case ValueKind::kMoney: {
      unsigned char bytes[6];
      uint16_t low = value.GetMoneyLow();
      int32_t high = value.GetMoneyHigh();
      std::memcpy(bytes, &low, 2);
      std::memcpy(bytes + 2, &high, 4);
      DvMoney money;
      std::memcpy(&money, bytes, sizeof(bytes));
      double number = 0;
      if (MoneyToReal(&money, &number) != 0) return "MONEY?";
      return NumberText(number);
    }
    case ValueKind::kDate:
      return "D " + DayText(value.GetInteger());
    case ValueKind::kTime: {
      DvTime time = value.GetInteger();
      char millis[8];
      std::snprintf(millis, sizeof(millis), ".%03d", static_cast<int>(time % 1000));
      return "T " + TimeText(time) + millis;
    }
    case ValueKind::kTimestamp: {
      DvTimestamp stamp = value.GetInteger();
      return "TS " + DayText(TimestampDateGet(stamp)) + " " + TimeText(TimestampTimeGet(stamp));
    }
    default:
      return "KIND " + std::to_string(static_cast<int>(value.kind()));
  }
}

}  // namespace

bool ReadExpressionTable(ExpressionTable* table, std::string* error) {
  const char* source = std::getenv("DV_SOURCE_DIR");
  std::string path = std::string(source != nullptr ? source : ".") +
                     "/designer/tests/fixtures/expression_cases.txt";
  std::ifstream file(path, std::ios::binary);
  if (!file.good()) {
    *error = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = Fields(line);
    if (fields[0] == "var") {
      if (fields.size() != 4) {
        *error = "line " + std::to_string(number) + ": a variable takes name, type and value";
        return false;
      }
      table->variables.push_back({fields[1], fields[2], fields[3]});
      continue;
    }
    if (fields.size() != 2 && fields.size() != 4) {
      *error = "line " + std::to_string(number) +
               ": a case is expression and result, or those with the JavaScript's result and "
               "the reason they differ";
      return false;
    }
    TableCase entry;
    entry.line = number;
    entry.expression = fields[0];
    entry.result = fields[1];
    if (fields.size() == 4) {
      entry.js_result = fields[2];
      entry.reason = fields[3];
      if (entry.js_result.empty() || entry.reason.empty() || entry.js_result == entry.result) {
        *error = "line " + std::to_string(number) + ": a difference needs a result and a reason";
        return false;
      }
    }
    table->cases.push_back(entry);
  }
  return true;
}

bool IsNoneValue(const TableVariable& variable) {
  return variable.value.compare(0, 4, "none") == 0;
}

bool FillEvaluatorVariables(const ExpressionTable& table, dv::VariableSet* variables,
                            std::string* error) {
  for (const TableVariable& variable : table.variables) {
    dv::ErrorRecord errors;
    std::unique_ptr<dv::Variable> value(
        dv::EvaluateExpressionText(variable.value.c_str(), nullptr, &errors));
    if (value == nullptr) {
      *error = variable.name + ": error " + std::to_string(errors.code());
      return false;
    }
    auto* named = new dv::Variable(variable.name.c_str(), 0);
    if (!named->value().Assign(value->value()) || !variables->Add(nullptr, named)) {
      *error = variable.name + ": no memory";
      return false;
    }
  }
  return true;
}

std::string EvaluatorResult(const std::string& expression, dv::VariableSet* variables) {
  dv::ErrorRecord errors;
  std::unique_ptr<dv::Variable> result(
      dv::EvaluateExpressionText(expression.c_str(), variables, &errors));
  if (result == nullptr) return "ERROR " + std::to_string(errors.code());
  return ValueText(result->value());
}

}  // namespace dvtest
