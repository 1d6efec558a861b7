// Referenced WWW objects: the list of WWW objects that a WWW object names (a connector's
// templates, a selector's called objects, a template's links, forms, frames and event
// handlers), as get_child_www_objects hands it to the environment.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dv_api.h"

namespace dv {

// Link kinds of the list's entries.
enum ChildLinkKind : int32_t {
  kChildLinkNone = 0,          // the end mark, or an empty slot of a connector's list
  kChildLinkTemplate = 1,      // a connector's Template or ErrorTemplate
  kChildLinkSelector = 2,      // a selector's called object
  kChildLinkFormAction = 3,    // the action of a form tag
  kChildLinkHref = 4,          // the href of an a tag
  kChildLinkFrameSource = 5,   // the src of a frame tag
  kChildLinkEventHandler = 6,  // the onLoad of a body tag or the onClick of an input tag
};

// One packed 6-byte entry: the object number (16-bit signed) and the link kind (32-bit),
// with no gap between them.
#pragma pack(push, 1)
struct ChildWwwObject {
  int16_t number;
  int32_t kind;
};
#pragma pack(pop)
static_assert(sizeof(ChildWwwObject) == 6, "a referenced object entry is 6 bytes");

// Finds objects by name; the kernel's ObjectFind in category 18 for the exports, a table
// in tests. Answers the number, or -1 when there is no such object.
using ObjectLookup = int (*)(void* context, std::string_view name);

// The entries of a definition text (header already skipped), without the end mark. For a
// connector (kind 1) exactly two entries: the template and the error template (number -1
// and kind 0 until a line names them; number -1 and kind 1 for a named object that does
// not exist). False for a selector without a submit name and for any other kind.
bool ScanChildObjects(std::string_view text, int kind, ObjectLookup lookup, void* context,
                      std::vector<ChildWwwObject>* entries);

// The export's work: reads the object's definition and hands out the entries followed by
// the end mark {-1, 0} in one block of kernel memory (owner tag 53). 1 / 0.
int GetChildWwwObjects(void* connection, DvNumber number, int kind, ChildWwwObject** list);

}  // namespace dv
