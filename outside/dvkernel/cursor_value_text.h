// The plain text of one value of a cursor's record, read through the kernel's public API
// (the static library dvkernel_client): the form in which dvadmin prints answers and the
// kernel's tests state expected records.
#pragma once

#include <cstdint>
#include <string>

#include "dvkernel.h"

namespace dv::kernel_client {

// Reads the value of `column` (counted from 1) of `record` of `cursor`, whose kind is
// `kind`, into `text`: Boolean TRUE or FALSE, integers in decimal, money with two decimals
// and reals with up to 15 significant digits (both with a decimal point), dates
// YYYY-MM-DD, times HH:MM:SS.mmm, timestamps YYYY-MM-DD HH:MM:SS, Blob and NOSPEC values
// x'..' in lower-case hex, texts as they are; NONE (and an empty Blob) gives "". False,
// with `text` empty, when the kernel refuses a read.
[[nodiscard]] bool ReadCursorValueText(void* connection, DvNumber cursor, uint32_t record,
                                       int column, uint8_t kind, std::string* text);

}  // namespace dv::kernel_client
