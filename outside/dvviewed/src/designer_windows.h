// The designers' windows: modal dialogs over the models, Windows only. Each answers 1 when
// accepted, 0 when cancelled and -1 when no window could be shown (always, where there
// are no windows); the design is as it was unless accepted.
#pragma once

#include "query_design.h"
#include "table_design.h"

namespace dv::viewed {

// The query designer on `design`: 1 when the user accepted a text that passed its check
// (with `query_name` also stored as that query). `buffer_size` bounds
// the text (0: no bound).
int ShowQueryDesigner(void* owner, void* connection, QueryDesign* design, int buffer_size,
                      const char* query_name);
// The table designer on `design`: accepted when the table was created.
int ShowTableDesigner(void* owner, void* connection, TableDesign* design);

}  // namespace dv::viewed
