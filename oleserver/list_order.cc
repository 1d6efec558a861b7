// The order of the object list's rows and their images.
#include "oleserver/list_order.h"

#include "dvkernel.h"
#include "oleserver/item_param.h"

namespace dv::ole {

namespace {

// The place of a category row: tables, views, cursors.
int CategoryRank(uint16_t category) {
  // Only the order of the ranks matters, as the comparator subtracts them; an unknown category
  // goes last.
  switch (category) {
    case kKindTable: return 0;
    case kKindView: return 1;
    case kKindCursor: return 3;
    default: return 4;
  }
}

// The group of a row: "..", folders, categories, objects.
int Group(uint32_t param) {
  // The ".." row has the folder kind too, so it must be recognised before the switch, or it would
  // be sorted by name among the folders.
  if (SameRow(param, kParentRowParam)) return 0;
  switch (ParamKind(param)) {
    case kKindFolder: return 1;
    case kKindCategory: return 2;
    default: return 3;
  }
}

int ByName(const ListRow& a, const ListRow& b) { return NameCompare(a.name.c_str(), b.name.c_str()); }

}  // namespace

// Each click toggles, also when it changes the column: from the initial state a first click on 1
// gives newest first, and a first click on 0 gives reversed names. The name direction survives
// clicks on the time column.
void SortState::Click(int clicked) {
  if (clicked == 1) {
    column = 1;
    newest_first = !newest_first;
  } else if (clicked == 0) {
    column = 0;
    newest_first = false;
    name_reversed = !name_reversed;
  }
}

// The group decides first, so the sort state only ever reorders object rows.
int CompareListItems(const ListRow& a, const ListRow& b, const SortState& sort) {
  int group_a = Group(a.param), group_b = Group(b.param);
  if (group_a != group_b) return group_a < group_b ? -1 : 1;
  switch (group_a) {
    case 0: return 0;
    case 1: return ByName(a, b);
    case 2: return CategoryRank(ParamIndex(a.param)) - CategoryRank(ParamIndex(b.param));
    default: break;
  }
  if (sort.column == 1 && a.modified != b.modified) {
    bool a_older = a.modified < b.modified;
    // If a is older, oldest first gives true != false, so -1 and a goes first; newest first gives
    // true != true, so 1 and a goes after.
    return (a_older != sort.newest_first) ? -1 : 1;
  }
  if (sort.column == 1) return ByName(a, b);
  int order = ByName(a, b);
  return sort.name_reversed ? -order : order;
}

// The rows must already be sorted under this same sort state, or the halving ends at a wrong
// place.
size_t FindSortedPosition(const std::vector<ListRow>& rows, const ListRow& row,
                          const SortState& sort) {
  size_t low = 0, high = rows.size();
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    if (CompareListItems(rows[middle], row, sort) <= 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

size_t FindNamePosition(const std::vector<std::string>& names, const std::string& name) {
  size_t low = 0, high = names.size();
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    // Stepping past equal names puts a new one after them. For "b" among "a", "c": the middle 1 is
    // greater, so high becomes 1; the middle 0 is not, so low becomes 1, the answer.
    if (NameCompare(names[middle].c_str(), name.c_str()) <= 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

int GetObjectIcon(int category, uint8_t flags) {
  switch (category) {
    case kKindTable:
      // Bit 0 wins over bit 1: flags 3 give 26.
      if (flags & 1) return 26;
      if (flags & 2) return 24;
      return 22;
    case kKindView:
      // The low three bits are read as one number, not as separate bits: 3 gives 16, while 0 and 5
      // to 7 give 12.
      switch (flags & 7) {
        case 1: return 14;
        case 2: return 18;
        case 3: return 16;
        case 4: return 20;
        default: return 12;
      }
    case kKindCursor: return 28;
    case kKindFolder: return kImageFolder;
    default: return 0;
  }
}

}  // namespace dv::ole
