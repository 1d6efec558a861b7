// The rules of the data display wizard's pages over its answers: the source (page 166), its
// columns (167), the order and formats (168) and the number of records (169). The windows
// fill in what the user chose and show the answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "wizards/data_display/output_settings.h"
#include "wizards/data_display/paging.h"
#include "wizards/data_entry/dialog_answer.h"

namespace dv {

// Controls the answers put the focus on.
inline constexpr int kOutputTableCombo = 1097;
inline constexpr int kOutputQueryCombo = 1257;
inline constexpr int kOutputNewQueryEdit = 1267;
inline constexpr int kOutputColumnList = 1265;

// Whether page 166 accepted another source than the one stored (set as well when the page
// is made): page 167 then lists the new source's columns. Process-wide.
bool OutputSourceChanged();
void SetOutputSourceChanged(bool changed);

// What page 166 shows when Next is pressed.
struct OutputSourceChoice {
  SourceKind radio = kSourceNone;  // the checked radio; kSourceNone: none
  std::string table;               // the table combo's choice; empty: none
  std::string query;               // the query combo's choice
  std::string new_query;           // the new query's name as typed
};
// What the query designer did: it could not start, or it ran (the query may exist or not).
enum class DesignResult { kNotStarted, kRan };

// Page 166's Next. The mark is cleared first. A new query must not exist yet; `design` runs
// the designer with its name, and the page is left only when the query exists afterwards
// (kind 2, the mark set); otherwise *stay with an ok answer.
DialogAnswer OutputSourcePageNext(void* connection, OutputSettings& settings,
                                  const OutputSourceChoice& choice,
                                  const std::function<DesignResult(const std::string&)>& design,
                                  bool* stay);

// Page 167's activation with the mark set: the column list made again from the table or
// from a cursor on the query (none when it cannot be opened); displayed columns the source
// does not have are dropped; the mark cleared. A missing source gives its error.
DialogAnswer ListOutputColumns(void* connection, OutputSettings& settings);

// Page 167's Next: each column's selected flag from `checked`, its displayed column made
// (with a query field allowed for a table source) or dropped; none displayed is refused.
DialogAnswer OutputColumnsPageNext(OutputSettings& settings, const std::vector<bool>& checked);

// Page 168: whether "Vlastnosti..." opens for the column, and the query fields flag that
// leaving the page sets (some displayed column has its query field on).
bool OutputColumnHasProperties(const FWO_selcol& column);
bool OutputHasQueryFields(const OutputSettings& settings);

// Page 169's activation: with query fields "only the first N" cannot be chosen, so such a
// paging becomes "all at once" (pages of N stay).
void ActivateOutputPaging(OutputSettings& settings, bool query_fields);
// Page 169's Finish: the paging from the checked radio and its edit, then the background.
DialogAnswer OutputPagingPageFinish(OutputSettings& settings, PagingMode mode,
                                    const std::string& page_size, const std::string& first_count,
                                    bool white_background);

}  // namespace dv
