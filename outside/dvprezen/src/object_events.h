// The object-event callback that NotifyObjectCreated reaches.
#pragma once

#include <cstdint>

#include "dvprezen.h"

namespace dvprezen {

// Calls the registered object-event callback, when there is one.
void FireObjectEvent(int category, DvNumber number, const char* name, uint32_t flags, int event);

}  // namespace dvprezen
