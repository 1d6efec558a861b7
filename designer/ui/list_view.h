// Report-style list views of dvcedit's editors (columns sized as fractions of the client
// width, rows of UTF-8 cells, the selected rows) and the entries of their combo boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace dv::ui {

// Adds one column per name; column i takes `shares[i]` / `total` of the client width.
void AddListColumns(HWND list, const std::vector<const char*>& names,
                    const std::vector<int>& shares, int total);
// Re-sizes the columns to their shares of the client width.
void SizeListColumns(HWND list, const std::vector<int>& shares, int total);
// Writes `cells` into row `row`, inserted first when `insert`.
void SetListRow(HWND list, int row, const std::vector<std::string>& cells, bool insert);
// The text of one cell.
std::string ListCell(HWND list, int row, int column);
// The selected rows in list order.
std::vector<int> SelectedListRows(HWND list);
// Selects (or clears) every row.
void SelectAllListRows(HWND list, bool select);
// The entries of a combo box, in its order.
std::vector<std::string> ComboEntries(HWND combo);

}  // namespace dv::ui
