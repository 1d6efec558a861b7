// The browser's object list (a list view, control id 100, report view, single selection):
// the rows of what the tree's selection holds, with the time of each object's last change,
// sorted by name or time on a column click in lists of objects.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "oleserver/browser_session.h"
#include "oleserver/list_order.h"

namespace dv::ole {

class ObjectList {
 public:
  // Creates the list in `parent` (the split window) with its two columns.
  HWND Create(HWND parent, HFONT font, int name_width, int time_width);

  // Clears the list and shows `rows`; `list_kind` is what the list holds (49 applications,
  // 7 an application's contents, 19 a folder's, or the category of a category's objects).
  void Fill(const std::vector<BrowserNode>& rows, int list_kind);
  // Inserts an object's row at the top (the library's new object).
  void AddRowOnTop(const BrowserNode& row);

  // A click on column `column`: in a list of objects it sorts by that column (a second
  // click reverses); true when the list was sorted.
  bool OnColumnClick(int column);

  int SelectedRow() const;
  void SelectOnly(int row);
  uint32_t ParamOf(int row) const;
  std::string TextOf(int row) const;
  int RowCount() const;
  int list_kind() const { return list_kind_; }
  HWND handle() const { return list_; }

 private:
  static int CALLBACK Compare(LPARAM a, LPARAM b, LPARAM list);
  void Insert(int at, const BrowserNode& row);

  HWND list_ = nullptr;
  int list_kind_ = 0;
  SortState sort_;
  std::map<uint32_t, ListRow> rows_;  // by parameter, for the comparator
};

}  // namespace dv::ole
