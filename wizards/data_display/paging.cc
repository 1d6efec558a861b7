// Reading the paging answers.
#include "wizards/data_display/paging.h"

#include <charconv>

#include "wizards/data_display/listing_messages.h"

namespace dv {
namespace {

constexpr int kCtlPageSize = 1056;
constexpr int kCtlFirstCount = 1057;
constexpr size_t kPagingTextMax = 39;

}  // namespace

DialogAnswer ReadPaging(PagingMode mode, const std::string& number, int* paging) {
  if (mode == PagingMode::kAll) {
    *paging = 0;
    return DialogAnswer::Ok();
  }
  bool pages = mode == PagingMode::kPages;
  int value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || number.size() > kPagingTextMax || error != std::errc() ||
      end != number.data() + number.size() || value <= 0) {
    return pages ? DialogAnswer::Warning(kMsgEnterPageSize, kCtlPageSize)
                 : DialogAnswer::Warning(kMsgEnterFirstCount, kCtlFirstCount);
  }
  *paging = pages ? value : -value;
  return DialogAnswer::Ok();
}

}  // namespace dv
