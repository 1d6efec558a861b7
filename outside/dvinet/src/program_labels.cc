// Program labels: the label's destructor (the host destroys labels through it), the slot
// of the host's label array and the adding of a label to it.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/letters.h"
#include "dvinet.h"
#include "dvinet_limits.h"
#include "host_debug_log.h"
#include "program_label.h"

namespace {

// The host's ProgramLabelArray, or null.
void* g_labels = nullptr;

// A C heap copy of at most `max` bytes of `text` (cut at a UTF-8 boundary); null when
// memory is short.
char* CopyCut(const char* text, size_t max) {
  std::string_view view = text == nullptr ? std::string_view() : std::string_view(text);
  size_t length = dv::CutUtf8(view, max);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy == nullptr) return nullptr;
  if (length > 0) std::memcpy(copy, view.data(), length);
  copy[length] = '\0';
  return copy;
}

}  // namespace

ProgramLabel::~ProgramLabel() {
  std::free(name);
  std::free(text);
  name = nullptr;
  text = nullptr;
}

DVINET_API void** DV_STDCALL GetpdcNavesti(void) {
  return &g_labels;
}

DVINET_API int DV_STDCALL AddProgramLabel(const char* name, const char* text) {
  if (g_labels == nullptr) return 0;
  auto* label = new (std::nothrow) ProgramLabel;
  if (label == nullptr) return 0;
  label->name = CopyCut(name, dv::inet::kLabelNameMax);
  label->text = CopyCut(text, dv::inet::kLabelTextMax);
  if (label->name == nullptr || label->text == nullptr) {
    delete label;
    return 0;
  }
  // The array's Add is virtual: the host's array takes the label (and destroys it).
  if (static_cast<ProgramLabelArray*>(g_labels)->Add(label) < 0) {
    delete label;
    return 0;
  }
  // The name only: a label's text may hold anything the program computed.
  dv::inet::DebugLine("the program added the label %s\n", label->name);
  return 1;
}
