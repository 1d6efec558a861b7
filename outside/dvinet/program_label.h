// ProgramLabel: one label (name and text) that a program run adds for the host, and the
// array that the host owns and hands to dvinet through GetpdcNavesti.
#pragma once

#include <cstdint>

#include "common/pointer_array.h"
#include "dv_api.h"

#ifdef DVINET_BUILDING
#define DVINET_CLASS DV_EXPORT
#else
#define DVINET_CLASS DV_IMPORT
#endif

// The layout is shared between dvinet and its host: a virtual destructor, then the fields
// in this order. Both texts are C heap blocks the label owns; the destructor (defined in
// dvinet) frees them, so an array in the host destroys labels made by dvinet soundly.
class DVINET_CLASS ProgramLabel {
 public:
  virtual ~ProgramLabel();

  char* name = nullptr;
  char* text = nullptr;
  int32_t reserved = 0;  // unused by the host
  int32_t used = 0;      // set by the host when it has used the label
};

using ProgramLabelArray = dv::ObjectArray<ProgramLabel>;
