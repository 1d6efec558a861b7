// What the served view object draws as its picture: the column names of its data source
// and its first records as texts. A table is read whole, a cursor through its stored
// query, and a view through the source that its definition holds (the view's own source
// stream, which names a table or a cursor of the same application).
#pragma once

#include <string>
#include <vector>

#include "view_source.h"

namespace dvview {

// The records that a picture shows at most.
inline constexpr int kPreviewRecordsMax = 8;

struct SourcePreview {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;  // at most kPreviewRecordsMax
};

// Reads the preview of `source` on `connection` (connected to the source's server): the
// source's application is selected first. 0, or the kernel's error number; 30 when a view's
// definition holds no valid source of a table or cursor.
int ReadSourcePreview(void* connection, const ViewSource& source, SourcePreview* preview);

}  // namespace dvview
