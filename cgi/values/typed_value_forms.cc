// TypedValue: the text forms of values (display formats, the cookie date, the Blob form),
// the literal forms for connector lines and SQL, URL encoding, HTML escaping and the dump
// into the request log.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cgi/diag/diag_limits.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "cgi/values/cookie_date.h"
#include "cgi/values/html_line_breaks.h"
#include "cgi/values/kernel_conversions.h"
#include "cgi/values/typed_value.h"
#include "cgi/values/value_kinds.h"
#include "common/letters.h"

namespace dv {
namespace {

// A heap copy of `text` (caller frees), null when memory is short.
char* HeapCopy(std::string_view text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) return nullptr;
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

// Money formats -100, -101 and -102: the number of decimals, or -1 for any other format.
int FixedDecimals(int32_t format) {
  if (format <= kMoneyFixed0 && format >= kMoneyFixed2) return kMoneyFixed0 - format;
  return -1;
}

int32_t Resolved(int32_t format, int32_t default_format) {
  return format == kDefaultFormat ? default_format : format;
}

std::string CookieDateOf(DvDate date, DvTime time, bool with_time) {
  int hour = 0, minute = 0, second = 0;
  if (with_time) {
    hour = KernelTimeHourGet(time);
    minute = KernelTimeMinuteGet(time);
    second = KernelTimeSecondGet(time);
  }
  // A Date is taken at midnight.
  return FormatCookieDate(KernelDateYearGet(date), KernelDateMonthGet(date), KernelDateDayGet(date),
                          hour, minute, second, with_time);
}

constexpr char kHexLower[] = "0123456789abcdef";
constexpr char kHexUpper[] = "0123456789ABCDEF";

// The "X'...'" form of Blob bytes.
std::string BlobForm(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2 + 4);
  out.append("X'");
  for (unsigned char byte : bytes) {
    out.push_back(kHexLower[byte >> 4]);
    out.push_back(kHexLower[byte & 15]);
  }
  out.push_back('\'');
  return out;
}

// The display options of a text: line breaks first, then transliteration.
std::string TextWithOptions(std::string_view text, int32_t options) {
  std::string out = (options & kFormatNl2br) != 0 ? LineBreaksToHtml(text) : std::string(text);
  if ((options & kFormatAscii) != 0) out = ToAscii(out);
  return out;
}

// Rewrites a text by a table of replacements: `Replace` answers the replacement of the
// character at `i` (and how many characters it covers), or null to copy it. Measures first,
// then fills one buffer.
template <class Replace>
std::string Rewrite(std::string_view text, Replace replace) {
  size_t size = 0;
  for (size_t i = 0; i < text.size();) {
    size_t covered = 1;
    const char* with = replace(text, i, &covered);
    size += with != nullptr ? std::strlen(with) : 1;
    i += covered;
  }
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < text.size();) {
    size_t covered = 1;
    const char* with = replace(text, i, &covered);
    if (with != nullptr) {
      out.append(with);
    } else {
      out.push_back(text[i]);
    }
    i += covered;
  }
  return out;
}

// The kinds whose text form is a number, a date or a time (NumberTextInto).
bool HasNumberForm(ValueKind kind) {
  switch (kind) {
    case ValueKind::kTinyInt:
    case ValueKind::kShort:
    case ValueKind::kInteger:
    case ValueKind::kBigInt:
    case ValueKind::kMoney:
    case ValueKind::kReal:
    case ValueKind::kDate:
    case ValueKind::kTime:
    case ValueKind::kTimestamp:
      return true;
    default:
      return false;
  }
}

bool IsCrLf(std::string_view text, size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
}

}  // namespace

bool TypedValue::IsUrlUnreserved(unsigned char byte) {
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9'))
    return true;
  return std::strchr("!'()*-._~", byte) != nullptr && byte != '\0';
}

char* TypedValue::ToText(int n, int32_t format) {
  TypedValue* value = NthValue(n);
  if (value == nullptr || !IsHeldKind(value->kind_)) return nullptr;
  if (value->IsNull() && value->kind_ != ValueKind::kBlob) return HeapCopy("");
  char number[kFormatBufferSize] = {};
  if (HasNumberForm(value->kind_)) {
    if (format == kCookieDateFormat &&
        (value->kind_ == ValueKind::kDate || value->kind_ == ValueKind::kTimestamp)) {
      DvTimestamp stamp = value->GetInteger();
      return HeapCopy(
          value->kind_ == ValueKind::kDate
              ? CookieDateOf(stamp, 0, false)
              : CookieDateOf(KernelTimestampDateGet(stamp), KernelTimestampTimeGet(stamp), true));
    }
    value->NumberTextInto(format, number, sizeof(number));
    return HeapCopy(number);
  }
  switch (value->kind_) {
    case ValueKind::kBoolean:
      return HeapCopy(value->GetBoolean() != 0 ? "TRUE" : "FALSE");
    case ValueKind::kChar: {
      char c = value->GetChar();
      std::string text(1, c);
      if ((Resolved(format, 0) & kFormatAscii) != 0) text = ToAscii(text);
      return HeapCopy(text);
    }
    case ValueKind::kString:
    case ValueKind::kCSString:
    case ValueKind::kCSIString:
    case ValueKind::kText: {
      const char* text = value->Pin();
      if (text == nullptr) return HeapCopy("");
      std::string_view view(text, value->text_.length);
      int32_t options = Resolved(format, 0);
      char* result = (options & (kFormatNl2br | kFormatAscii)) != 0
                         ? HeapCopy(TextWithOptions(view, options))
                         : HeapCopy(view);
      value->Unpin();
      return result;
    }
    case ValueKind::kBlob: {
      if (value->IsNull()) return HeapCopy("X''");
      char* bytes = static_cast<char*>(std::malloc(static_cast<size_t>(value->text_.length) + 1));
      if (bytes == nullptr) return nullptr;
      char* result = value->ReadAllBytes(bytes)
                         ? HeapCopy(BlobForm(std::string_view(bytes, value->text_.length)))
                         : HeapCopy("X''");
      std::free(bytes);
      return result;
    }
    default:
      return nullptr;
  }
}

int TypedValue::NumberTextInto(int32_t format, char* buffer, size_t size) {
  if (size == 0 || !HasNumberForm(kind_)) return 0;
  if (format == kCookieDateFormat && (kind_ == ValueKind::kDate || kind_ == ValueKind::kTimestamp))
    return 0;
  if (IsNull()) {
    buffer[0] = '\0';
    return 1;
  }
  switch (kind_) {
    case ValueKind::kTinyInt:
    case ValueKind::kShort:
    case ValueKind::kInteger:
      KernelIntegerFormat(static_cast<int32_t>(GetInt64()), buffer, size);
      return 1;
    case ValueKind::kBigInt:
      KernelBigIntFormat(GetBigInt(), buffer, size);
      return 1;
    case ValueKind::kMoney: {
      MoneyParts money{GetMoneyLow(), GetMoneyHigh()};
      int decimals = FixedDecimals(format);
      if (decimals >= 0) {
        KernelMoneyFormat(money, decimals, buffer, size);
      } else {
        KernelRealFormat(KernelMoneyToReal(money), Resolved(format, kRealDefaultFormat), buffer,
                         size);
      }
      return 1;
    }
    case ValueKind::kReal: {
      int decimals = FixedDecimals(format);
      MoneyParts money;
      if (decimals >= 0 && KernelMoneyFromReal(GetReal(), &money)) {
        KernelMoneyFormat(money, decimals, buffer, size);
      } else {
        // Outside the range of money the fixed forms fall back to the default real form.
        KernelRealFormat(GetReal(),
                         decimals >= 0 ? kRealDefaultFormat : Resolved(format, kRealDefaultFormat),
                         buffer, size);
      }
      return 1;
    }
    case ValueKind::kDate:
      KernelDateFormat(GetInteger(), Resolved(format, kDateDefaultFormat), buffer, size);
      return 1;
    case ValueKind::kTime:
      KernelTimeFormat(GetInteger(), Resolved(format, kTimeDefaultFormat), buffer, size);
      return 1;
    case ValueKind::kTimestamp:
      KernelTimestampFormat(GetInteger(), Resolved(format, kTimestampDefaultFormat), buffer, size);
      return 1;
    default:
      return 0;
  }
}

char* TypedValue::ToDoubleQuotedLiteral(int n) {
  TypedValue* value = NthValue(n);
  if (value == nullptr) return nullptr;
  if (!value->IsTextKind()) return value->ToText(0, kDefaultFormat);
  if (value->IsNull()) return HeapCopy("");
  const char* text = value->Pin();
  if (text == nullptr) return HeapCopy("");
  std::string literal = Rewrite(std::string_view(text, value->text_.length),
                                [](std::string_view t, size_t i, size_t* covered) -> const char* {
                                  if (IsCrLf(t, i)) {
                                    *covered = 2;
                                    return "\"#13#10\"";
                                  }
                                  if (t[i] == '"') return "\"\"";
                                  if (t[i] == '\'') return "''";
                                  return nullptr;
                                });
  value->Unpin();
  return HeapCopy(literal);
}

namespace {

// The text of `source` for the assigning forms: 1 with the text (through a pin that the
// caller releases with Unpin when *pinned is set), or 0 when it cannot be read.
int SourceText(TypedValue& source, std::string* owned, std::string_view* text, bool* pinned) {
  *pinned = false;
  if (source.IsTextKind() || source.kind() == ValueKind::kBlob) {
    if (source.IsNull()) {
      *text = std::string_view();
      return 1;
    }
    const char* data = source.Pin();
    if (data == nullptr) return 0;
    *pinned = true;
    *text = std::string_view(data, source.length());
    return 1;
  }
  // Other kinds take their default text form.
  char* form = source.ToText(0, kDefaultFormat);
  if (form == nullptr) return 0;
  owned->assign(form);
  std::free(form);
  *text = *owned;
  return 1;
}

}  // namespace

template <class Form>
int TypedValue::AssignTextForm(TypedValue& source, bool none_has_form, ErrorRecord* errors,
                               Form form) {
  if (!none_has_form && source.IsNull()) {
    SetNull(ValueKind::kString);
    return 1;
  }
  std::string owned;
  std::string_view text;
  bool pinned = false;
  if (!SourceText(source, &owned, &text, &pinned)) {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
  std::string formed = form(text);
  if (pinned) source.Unpin();
  // A String whatever the length: the Text rule of SetString does not apply.
  int ok = SetStringN(errors, formed.c_str(), 0, 0, false);
  if (ok) kind_ = ValueKind::kString;
  return ok;
}

int TypedValue::AssignStringConstant(TypedValue& source, ErrorRecord* errors) {
  // NONE is the empty constant ''.
  return AssignTextForm(source, true, errors, [](std::string_view text) {
    std::string constant = "'";
    constant += Rewrite(text, [](std::string_view t, size_t i, size_t* covered) -> const char* {
      if (IsCrLf(t, i)) {
        *covered = 2;
        return "'#13#10'";
      }
      if (t[i] == '\'') return "''";
      if (t[i] == '"') return "\"\"";
      return nullptr;
    });
    return constant + "'";
  });
}

int TypedValue::AssignUrlEncoded(TypedValue& source, int mode, ErrorRecord* errors) {
  return AssignTextForm(source, false, errors, [mode](std::string_view text) {
    char escape[4] = {'%', 0, 0, 0};
    return Rewrite(text, [&](std::string_view t, size_t i, size_t*) -> const char* {
      unsigned char byte = static_cast<unsigned char>(t[i]);
      bool keep = mode == kUrlModeStrict
                      ? ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                         (byte >= '0' && byte <= '9') || byte == '_')
                      : IsUrlUnreserved(byte);
      if (keep) return nullptr;
      escape[1] = kHexUpper[byte >> 4];
      escape[2] = kHexUpper[byte & 15];
      return escape;
    });
  });
}

int TypedValue::AssignHtmlEscaped(TypedValue& source, ErrorRecord* errors) {
  return AssignTextForm(source, false, errors, [](std::string_view text) {
    return Rewrite(text, [](std::string_view t, size_t i, size_t*) -> const char* {
      switch (t[i]) {
        case '"':
          return "&quot;";
        // A value printed into an attribute in single quotes must not close it.
        case '\'':
          return "&#39;";
        case '&':
          return "&amp;";
        case '<':
          return "&lt;";
        case '>':
          return "&gt;";
        default:
          return nullptr;
      }
    });
  });
}

void TypedValue::DumpToLog(RequestLog* log) {
  DumpToLogMasked(log, LogMask::kNone);
}

void TypedValue::DumpToLogMasked(RequestLog* log, LogMask mask) {
  const bool masked = mask == LogMask::kWhole;
  if (log == nullptr) return;
  if (log->level_known() && log->level() < kLogDebug) return;
  std::string line;
  for (TypedValue* value = this; value != nullptr; value = value->next_) {
    // The log drops a line longer than its format buffer: stop before copying a long text.
    if (line.size() >= kLogFormatBufferSize ||
        (!masked && value->IsTextKind() && value->text_.length >= kLogFormatBufferSize))
      return;
    if (value != this) line.push_back(' ');
    const char* name = GetValueKindName(value->kind_);
    line.append(name != nullptr ? name : "unsupported type");
    line.push_back('=');
    if (masked) {
      line.append(kMaskedValue);
    } else if (value->kind_ == ValueKind::kBlob) {
      char blob[80];
      std::snprintf(blob, sizeof(blob), "(Blob, length=%lu max.length=%lu)",
                    static_cast<unsigned long>(value->text_.length),
                    static_cast<unsigned long>(value->text_.capacity));
      line.append(blob);
    } else {
      char* text = value->ToText(0, kDefaultFormat);
      if (text != nullptr && mask == LogMask::kFormFields) {
        char* fields = MaskFormText(text);
        std::free(text);
        text = fields;
      }
      line.append(text != nullptr ? text : "??");
      std::free(text);
    }
  }
  line.push_back('\n');
  // Through the format buffer, so that a line too long for the log is dropped like any other.
  log->InfoF("%s", line.c_str());
}

}  // namespace dv
