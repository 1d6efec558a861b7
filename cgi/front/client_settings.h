// The machine settings of dvcgi under HKLM\SOFTWARE\Kavrinel\Dorvane: the time-out of the
// executive thread and the cap on the request body.
#pragma once

#include <cstdint>

#include "cgi/front/front_limits.h"
#include "common/limits.h"

namespace dv {

// Both settings, read from the key opened once.
struct ClientSettings {
  // "CGI Client Timeout (ms)": milliseconds the executive thread may run. The value is
  // read as 4 bytes whatever its registry type; kClientTimeoutDefaultMs when the key or
  // the value is missing or unreadable.
  uint32_t timeout_ms = kClientTimeoutDefaultMs;
  // "CGI Client Max Request Body (bytes)": the largest CONTENT_LENGTH a request may
  // announce, a 32-bit number (at most kRequestBodyCapMax); kRequestBodyCapDefault
  // (64 MiB) when it is missing or unreadable.
  uint32_t body_cap = kRequestBodyCapDefault;
};

ClientSettings ReadClientSettings();

}  // namespace dv
