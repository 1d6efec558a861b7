// The control identifiers of the field dialogs: the properties of a field (106), of a
// Boolean field (162) and the range of allowed values (163).
#pragma once

namespace dv {

inline constexpr int kDialogFormField = 106;
inline constexpr int kDialogBooleanField = 162;
inline constexpr int kDialogValueRange = 163;

// Dialog 106 (1148 and 1333 also in 162, 1148 also in 163 as the "from" edit).
inline constexpr int kCtlLabel = 1148;
inline constexpr int kCtlElementName = 1333;
inline constexpr int kCtlElementKind = 1219;
inline constexpr int kCtlValueList = 1105;
inline constexpr int kCtlValueText = 1226;
inline constexpr int kCtlValueValue = 1099;
inline constexpr int kCtlAddValue = 1228;
inline constexpr int kCtlDeleteValue = 1155;
inline constexpr int kCtlCheckedValue = 1220;
inline constexpr int kCtlUncheckedValue = 1221;
inline constexpr int kCtlChecked = 1243;
inline constexpr int kCtlDefault = 1209;
inline constexpr int kCtlValidation = 1150;
inline constexpr int kCtlRangeButton = 1211;
inline constexpr int kCtlMaxLength = 1149;
inline constexpr int kCtlPassword = 1184;
inline constexpr int kCtlMaskBox = 1249;
inline constexpr int kCtlMaskCombo = 1250;
inline constexpr int kCtlConditionBox = 1251;
inline constexpr int kCtlConditionEdit = 1252;
inline constexpr int kCtlRequired = 1204;
inline constexpr int kCtlErrorMessage = 1206;
inline constexpr int kCtlErrorMessageLabel = 1207;
inline constexpr int kCtlOk = 1;

// Dialog 162: the check box "implicitně zatrženo" has the default edit's number there.
inline constexpr int kCtlBooleanChecked = 1209;

// Dialog 163.
inline constexpr int kCtlRangeType = 1185;
inline constexpr int kCtlRangeFrom = 1148;
inline constexpr int kCtlRangeTo = 1214;

// The texts the edits take.
inline constexpr int kMaxLengthTextMax = 32;
inline constexpr int kRangeTextMax = 50;

}  // namespace dv
