// Column types as the wizards show and classify them: the type names of the lists and
// captions, the value class of a type (the expression translator's type code) and the
// string type groups that decide a field's control, quoting and checks.
#pragma once

namespace dv {

// The name shown for a ValueKind code: the 23 kernel names of 0 to 22, "TinyInt" and
// "BigInt" for 45 and 46, "unknown" for any other code.
const char* ColumnTypeName(int type);

// The translator type of a column type: Boolean 1; Short, Integer 2; Money, Real 3; Char,
// String, CSString, CSIString, Text 4; Date 5; Time 6; Timestamp 7; any other type 9.
int GetColumnTypeClass(int type);

// Char, String, CSString, CSIString or Text.
bool IsStringType(int type);
// The string types without Char (their constants are written in double quotes).
bool IsLongStringType(int type);
// Char, String, CSString or CSIString: the types whose edit line takes a maximum length.
bool IsLimitedStringType(int type);
// The types that an edit line can check (the string types, Short to CSIString, Date, Time,
// Timestamp): every type except Boolean that dialog 106 accepts.
bool IsCheckableType(int type);

// The kernel function that reads a text as a value of the type: str2int (Short, Integer),
// str2real (Money, Real), str2date, str2time, str2timestamp; "" for any other type.
const char* KernelConverterOf(int type);

}  // namespace dv
