// dvinet's limits: the sizes of the texts that a program run leaves for its host.
// One place for every tunable of the library.
#pragma once

#include <cstddef>

#include "dvinet.h"

namespace dv::inet {

// The run error message buffer, its terminating NUL included (the header names the size
// for the host too).
inline constexpr size_t kRunErrorMessageSize = DVINET_RUN_ERROR_MESSAGE_SIZE;

// The longest user error text kept (bytes; a longer one is cut at a UTF-8 boundary).
inline constexpr size_t kUserErrorMax = 4096;

// The most text the log buffer takes (bytes); appends beyond it are cut.
inline constexpr size_t kLogBufferMax = 1 << 20;

// The longest label name and label text kept (bytes; longer ones are cut).
inline constexpr size_t kLabelNameMax = 255;
inline constexpr size_t kLabelTextMax = 65535;

}  // namespace dv::inet
