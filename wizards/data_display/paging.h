// The paging of a listing, kept as one number: 0 shows every record at once, N > 0 pages of
// N records, -N only the first N records.
#pragma once

#include <string>

#include "wizards/data_entry/dialog_answer.h"

namespace dv {

enum class PagingMode : int { kAll = 0, kFirst = 1, kPages = 2 };

inline PagingMode ModeOfPaging(int paging) {
  return paging == 0 ? PagingMode::kAll : paging > 0 ? PagingMode::kPages : PagingMode::kFirst;
}
// The number of records of a page or of the first ones (0 for all).
inline int RecordsOfPaging(int paging) { return paging < 0 ? -paging : paging; }

// The paging of the page's answers: the mode and the number typed for it, a decimal from 1
// to 2147483647 (at most 39 characters); the refusal names the edit to focus.
DialogAnswer ReadPaging(PagingMode mode, const std::string& number, int* paging);

}  // namespace dv
