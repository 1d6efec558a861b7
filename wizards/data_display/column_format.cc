// Display formats of listed columns.
#include "wizards/data_display/column_format.h"

#include <charconv>

#include "common/value_kind.h"
#include "outside/dvkernel/dvkernel.h"
#include "wizards/data_display/listing_messages.h"
#include "wizards/data_entry/column_types.h"

namespace dv {
namespace {

constexpr int kCtlFormatCombo = 1270;
constexpr int kCtlFormatDigits = 1273;

constexpr const char* kRealEntries[] = {"123,-", "123.00", "účetní", "semilogaritmický",
                                        "desetinný"};
constexpr const char* kTextModes[] = {"normální", "s odřádkováním", "bez diakritiky",
                                      "s odřádkováním a bez diakritiky"};
constexpr const char* kTextSuffixes[] = {"", ";nl2br", ";ascii", ";nl2br+ascii"};

// The entries of dates, times and timestamps: a fixed text, or null for a kernel format.
constexpr const char* kDateEntries[] = {"27.12.", "27.12.1995", "27.prosinec",
                                        "27.prosinec 1995", nullptr, nullptr};
constexpr const char* kTimeEntries[] = {"12:45", "12:44:59", "12:44:59.999", nullptr};
constexpr const char* kTimestampEntries[] = {
    "27.prosinec 12:45:56", "27.prosinec 1995 12:45:56", nullptr, nullptr,
    "27.12. 12:45:56", "27.12.1995 12:45:56", "27.prosinec", "27.prosinec 1995", nullptr,
    nullptr, "27.12.", "27.12.1995", "27.prosinec 12:45", "27.prosinec 1995 12:45", nullptr,
    nullptr, "27.12. 12:45", "27.12.1995 12:45"};

bool Is(int type, ValueKind kind) { return type == static_cast<int>(kind); }
bool IsReal(int type) { return Is(type, ValueKind::kMoney) || Is(type, ValueKind::kReal); }
bool HasNoFormat(int type) { return type >= 1 && type <= 4; }

// The entries of a moment type: the table and its size; false for another type.
bool MomentEntries(int type, const char* const** entries, int* count) {
  if (Is(type, ValueKind::kDate)) {
    *entries = kDateEntries;
    *count = 6;
  } else if (Is(type, ValueKind::kTime)) {
    *entries = kTimeEntries;
    *count = 4;
  } else if (Is(type, ValueKind::kTimestamp)) {
    *entries = kTimestampEntries;
    *count = 18;
  } else {
    return false;
  }
  return true;
}

// The kernel's text of the sample in a format code; "" when the kernel refuses it.
std::string KernelSample(int type, int code) {
  char buffer[DV_FORMAT_BUFFER] = {};
  DvDate date = DateMake(27, 12, 1995);
  DvResult result = 1;
  if (Is(type, ValueKind::kDate)) {
    result = DateFormat(date, buffer, code);
  } else if (Is(type, ValueKind::kTime)) {
    result = TimeFormat(TimeMake(12, 44, 59, 999), buffer, code);
  } else {
    result = TimestampFormat(TimestampMake(date, TimeMake(12, 45, 56, 0)), buffer, code);
  }
  return result == 0 ? std::string(buffer) : std::string();
}

}  // namespace

int DefaultFormat(int type) {
  if (IsReal(type)) return -3;
  if (Is(type, ValueKind::kDate) || Is(type, ValueKind::kTime)) return 1;
  if (Is(type, ValueKind::kTimestamp)) return 5;
  return 0;
}

bool HasFormatCombo(int type) {
  const char* const* entries = nullptr;
  int count = 0;
  return IsReal(type) || IsLongStringType(type) || MomentEntries(type, &entries, &count);
}

std::vector<std::string> FormatEntries(int type) {
  if (IsReal(type)) return {std::begin(kRealEntries), std::end(kRealEntries)};
  if (IsLongStringType(type)) return {std::begin(kTextModes), std::end(kTextModes)};
  const char* const* entries = nullptr;
  int count = 0;
  if (!MomentEntries(type, &entries, &count)) return {};
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    texts.push_back(entries[i] != nullptr ? entries[i] : KernelSample(type, i) + " (Windows)");
  }
  return texts;
}

FormatSetting ShowFormatSetting(int type, int code) {
  if (IsReal(type)) {
    if (code == -102) return {kRealAccounting, 2};
    if (code == -101) return {kRealTwoDecimals, -1};
    if (code == -100) return {kRealWhole, -1};
    if (code >= 101) return {kRealAccounting, code - 100};
    if (code >= 1 && code <= 100) return {kRealExponent, code};
    if (code >= -99 && code <= -1) return {kRealFixed, -code};
    return {kRealFixed, 0};
  }
  if (!HasFormatCombo(type)) return {};
  int count = static_cast<int>(FormatEntries(type).size());
  return {code >= 0 && code < count ? code : -1, -1};
}

DialogAnswer TakeFormatSetting(int type, int entry, const std::string& digits, int* code) {
  if (HasNoFormat(type)) {
    *code = 0;
    return DialogAnswer::Ok();
  }
  if (!HasFormatCombo(type)) return DialogAnswer::Ok();
  int count = static_cast<int>(FormatEntries(type).size());
  if (entry < 0 || entry >= count) return DialogAnswer::Warning(kMsgChooseFormat, kCtlFormatCombo);
  if (!IsReal(type) || entry == kRealWhole || entry == kRealTwoDecimals) {
    *code = IsReal(type) ? (entry == kRealWhole ? -100 : -101) : entry;
    return DialogAnswer::Ok();
  }
  if (digits.empty()) return DialogAnswer::Warning(kMsgEnterDecimals, kCtlFormatDigits);
  int n = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return DialogAnswer::Warning(kMsgDecimalsNotNumber, kCtlFormatDigits);
  }
  if (n <= 0) return DialogAnswer::Warning(kMsgDecimalsNotPositive, kCtlFormatDigits);
  if (n > kMaxFormatDigits) return DialogAnswer::Warning(kMsgDecimalsTooMany, kCtlFormatDigits);
  if (entry == kRealAccounting) {
    *code = n == 2 ? -102 : 100 + n;
  } else {
    *code = entry == kRealExponent ? n : -n;
  }
  return DialogAnswer::Ok();
}

std::string DescribeFormat(int type, int code) {
  if (HasNoFormat(type)) return "--nelze--";
  if (IsReal(type)) {
    if (code == -100 || code == -101) return kRealEntries[code == -100 ? 0 : 1];
    FormatSetting shown = ShowFormatSetting(type, code);
    return std::string(kRealEntries[shown.entry]) + " ." + std::to_string(shown.digits);
  }
  if (IsLongStringType(type)) return kTextModes[code >= 1 && code <= 3 ? code : 0];
  const char* const* entries = nullptr;
  int count = 0;
  if (!MomentEntries(type, &entries, &count)) return "";
  std::string text = KernelSample(type, code);
  if (code >= 0 && code < count && entries[code] == nullptr) text += " (Windows)";
  return text;
}

std::string FormatSuffix(int type, int code) {
  if (HasNoFormat(type)) return "";
  if (IsLongStringType(type)) return kTextSuffixes[code >= 1 && code <= 3 ? code : 0];
  return ";" + std::to_string(code);
}

}  // namespace dv
