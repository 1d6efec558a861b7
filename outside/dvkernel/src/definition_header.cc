// Making and recognising the stored definition header (layout in definition_header.h).
#include "definition_header.h"

#include <cstdio>

#include "calendar.h"

namespace dv::kernel {
namespace {

constexpr std::string_view kOpen = "<!--DVH1 c=";
constexpr std::string_view kMiddle = " m=";
constexpr std::string_view kClose = "-->\n";
constexpr size_t kStampLength = 14;
constexpr size_t kCreatedAt = 11;
constexpr size_t kChangedAt = kCreatedAt + kStampLength + 3;

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

}  // namespace

static_assert(kOpen.size() + 14 + kMiddle.size() + 14 + kClose.size() == kHeaderLength,
              "the header has 46 characters");

bool IsDefinitionHeader(std::string_view text) {
  if (text.size() < kHeaderLength) return false;
  return text.substr(0, kOpen.size()) == kOpen &&
         AllDigits(text.substr(kCreatedAt, kStampLength)) &&
         text.substr(kCreatedAt + kStampLength, kMiddle.size()) == kMiddle &&
         AllDigits(text.substr(kChangedAt, kStampLength)) &&
         text.substr(kChangedAt + kStampLength, kClose.size()) == kClose;
}

std::string MakeDefinitionHeader(std::string_view created, std::string_view changed) {
  std::string header(kOpen);
  header += created;
  header += kMiddle;
  header += changed;
  header += kClose;
  return header;
}

std::string HeaderCreated(std::string_view header) {
  if (!IsDefinitionHeader(header)) return std::string();
  return std::string(header.substr(kCreatedAt, kStampLength));
}

std::string NowStamp() {
  CivilDate date;
  ClockTime time;
  LocalNow(&date, &time);
  char stamp[32];
  std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d%02d%02d%02d", date.year, date.month, date.day,
                time.hour, time.minute, time.second);
  return stamp;
}

}  // namespace dv::kernel
