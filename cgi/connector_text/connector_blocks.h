// Connector blocks of HTD templates: where a template carries its own connector between the
// markers ‘<%dvc%>’ and ‘<%/dvc%>’, found by the rules of the template's HTML text, so that
// dvcedit extracts and splices exactly the blocks that dvcgi runs.
//
// A marker is "<%", optional blanks (space, TAB, LF, CR, VT), the word dvc or /dvc (any
// case, not followed by a letter, digit or "_"), optional blanks and "%>". Markers are
// recognised only in the HTML text: not inside HTML comments, not inside the comments of a
// script or style element, and not inside another bracket ‘<% ... %>’.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace dv {

// One connector block: offsets into the template.
struct ConnectorBlockSpan {
  size_t open_start = 0;     // the "<" of the opening marker
  size_t content_start = 0;  // behind the opening marker
  size_t content_end = 0;    // the "<" of the closing marker, or the end of the text
  size_t close_end = 0;      // behind the closing marker, or the end of the text
  bool closed = false;       // false when the text ends inside the block
};

// The connector blocks of `template_text` in text order (empty when there is none). Reading
// stops at the end of the text or at its first NUL.
std::vector<ConnectorBlockSpan> FindConnectorBlocks(std::string_view template_text);

}  // namespace dv
