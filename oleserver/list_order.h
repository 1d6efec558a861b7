// The order of the object list's rows and their images: ".." first, then folders by name,
// then categories (tables, views, cursors), then objects by name or by time of change.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "dv_api.h"

namespace dv::ole {

// A row as the comparator sees it.
struct ListRow {
  uint32_t param = 0;
  std::string name;
  DvTimestamp modified = 0;
};

// The list's sort state.
struct SortState {
  int column = 0;            // 0 name, 1 time
  bool name_reversed = false;
  bool newest_first = false;

  // A click on column 1 sorts by time and toggles its direction; on column 0 by name,
  // clearing the time direction and toggling the name direction.
  void Click(int clicked);
};

// <0 when `a` goes before `b`, >0 after, 0 the same place. Folders compare by name;
// objects by name (without regard to case, reversed when asked) or by time, equal times
// then by ascending name.
int CompareListItems(const ListRow& a, const ListRow& b, const SortState& sort);

// Where a row goes into `rows` (sorted by CompareListItems): the first place whose row sorts
// after it, found by halving (so equal rows keep their order of insertion).
size_t FindSortedPosition(const std::vector<ListRow>& rows, const ListRow& row,
                          const SortState& sort);

// Where a name goes among `names` sorted without regard to case: the first place whose name
// is greater. The tree inserts after the item before that place (none: first).
size_t FindNamePosition(const std::vector<std::string>& names, const std::string& name);

// The image of an object of `category` with `flags`.
int GetObjectIcon(int category, uint8_t flags);

}  // namespace dv::ole
