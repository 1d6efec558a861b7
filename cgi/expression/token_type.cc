// TokenType and ExpressionType: the tables of names and the mappings between expression
// types and value kinds.
#include "cgi/expression/token_type.h"

namespace dv {
namespace {

constexpr const char* kTokenNames[kTokenTypeCount] = {
    "unknown(type=0)", "HTML text",        "identifier",    "dot .",
    "semicolon ;",     "lbrace (",         "rbrace )",      "lpar [",
    "rpar ]",          "lhtdpar <%",       "rhtdpar %>",    "const",
    "cmd if",          "cmd else",         "cmd endif",     "cmd begindetail",
    "cmd enddetail",   "cmd for",          "cmd to",        "cmd endfor",
    "cmd downto",      "cmd step",         "op_plus +",     "op_minus -",
    "op_multi *",      "op_div /",         "op_assig :=",   "op_lt <",
    "op_le <=",        "op_gt >",          "op_ge >=",      "op_eq =",
    "op_ne <>",        "op_contains .=.",  "op_and AND",    "op_or OR",
    "op_not NOT",      "op_dcross #",      "op_prefix .=",  "op_similar ~",
    "op_modulo %",     "op_exists EXISTS", "op_intdiv div", "colon :",
    "cmd include",     "cmd elseif",       "unknown",
};

constexpr const char* kExpressionTypeNames[] = {
    "Error", "Boolean", "Short",     "Integer", "Money",   "Real",   "String",
    "Date",  "Time",    "Timestamp", "Blob",    "TinyInt", "BigInt",
};

// Expression type -> value kind, indexed by the expression type.
constexpr ValueKind kKindOfType[] = {
    ValueKind::kNone,   ValueKind::kBoolean,   ValueKind::kShort,  ValueKind::kInteger,
    ValueKind::kMoney,  ValueKind::kReal,      ValueKind::kString, ValueKind::kDate,
    ValueKind::kTime,   ValueKind::kTimestamp, ValueKind::kBlob,   ValueKind::kTinyInt,
    ValueKind::kBigInt,
};

struct KindType {
  ValueKind kind;
  ExpressionType type;
};

constexpr KindType kTypeOfKind[] = {
    {ValueKind::kBoolean, kExprBoolean},     {ValueKind::kChar, kExprString},
    {ValueKind::kString, kExprString},       {ValueKind::kCSString, kExprString},
    {ValueKind::kCSIString, kExprString},    {ValueKind::kText, kExprString},
    {ValueKind::kShort, kExprShort},         {ValueKind::kInteger, kExprInteger},
    {ValueKind::kMoney, kExprMoney},         {ValueKind::kReal, kExprReal},
    {ValueKind::kDate, kExprDate},           {ValueKind::kTime, kExprTime},
    {ValueKind::kTimestamp, kExprTimestamp}, {ValueKind::kBlob, kExprBlob},
    {ValueKind::kTinyInt, kExprTinyInt},     {ValueKind::kBigInt, kExprBigInt},
};

}  // namespace

const char* TokenTypeName(int32_t type) {
  if (type < 0 || type >= kTokenTypeCount) return kTokenNames[0];
  return kTokenNames[type];
}

const char* ExpressionTypeName(int32_t type) {
  constexpr int32_t count = sizeof(kExpressionTypeNames) / sizeof(kExpressionTypeNames[0]);
  return type >= 0 && type < count ? kExpressionTypeNames[type] : kExpressionTypeNames[0];
}

ValueKind ValueKindOfExpressionType(int32_t type) {
  constexpr int32_t count = sizeof(kKindOfType) / sizeof(kKindOfType[0]);
  return type >= 0 && type < count ? kKindOfType[type] : ValueKind::kNone;
}

ExpressionType ExpressionTypeOfValueKind(ValueKind kind) {
  for (const KindType& entry : kTypeOfKind) {
    if (entry.kind == kind) return entry.type;
  }
  return kExprError;
}

}  // namespace dv
