// The designers' windows: modal dialogs over the models, Windows only. Elsewhere there are
// no windows and each answers 0 (not accepted), leaving the design as it was.
#pragma once

#include "query_design.h"
#include "table_design.h"

namespace dv::viewed {

// The query designer on `design`: 1 when the user accepted a text that passed its check
// (with `query_name` also stored as that query), 0 when cancelled. `buffer_size` bounds
// the text (0: no bound).
int ShowQueryDesigner(void* owner, void* connection, QueryDesign* design, int buffer_size,
                      const char* query_name);
// The table designer on `design`: 1 when the table was created, 0 when cancelled.
int ShowTableDesigner(void* owner, void* connection, TableDesign* design);

}  // namespace dv::viewed
