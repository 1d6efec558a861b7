// ListingWriter: what the data display wizard generates: the link (with a comment listing
// the template's parameters) that opens the listing, and the HTD template whose embedded
// connector selects the records and whose table shows them with a title row, navigation
// rows, a row of query fields, a header row and one row per record.
//
// Every value that comes back from the request is cited as a quoted literal (%?V%) in the
// connector and escaped for the page (Str2HTMLConstStr, Str2URLStr); texts from the
// database show as text.
#pragma once

#include <string>
#include <vector>

#include "wizards/data_display/fwo_selcol.h"
#include "wizards/data_entry/dialog_answer.h"

namespace dv {

// The name of the connector's statement.
inline constexpr const char kListingStatement[] = "sel_1";

// The wizard's answers that shape the listing.
struct ListingAnswers {
  std::string source_name;
  bool query_source = false;
  int paging = 0;  // see paging.h
  std::vector<FWO_selcol> columns;  // in display order
  bool white_background = false;
  std::string object_name;  // the listing's WWW object
  std::string client_url;   // the address of its application on the webserver
  std::string query_text;   // a query source's stored text
};

// The condition variables of the columns, in display order: for a column with its query
// field on (and only from a table source) its name made an identifier and "_q", unique
// without regard to case ("_2", ... when taken); "" for every other column.
std::vector<std::string> ConditionVariables(const ListingAnswers& answers);

// The lines of a query text from its first SELECT (any case, a word of its own) on, split
// at CR LF, LF or CR; false when the text holds no SELECT.
bool QueryLinesFromSelect(const std::string& text, std::vector<std::string>* lines);

class ListingWriter {
 public:
  // The answers are borrowed for the writer's life.
  explicit ListingWriter(const ListingAnswers& answers);

  // The comment and the link.
  void WriteLink(std::string& out) const;
  // The template; refuses a query source whose text holds no SELECT.
  DialogAnswer WriteTemplate(std::string& out) const;

  DialogAnswer WriteSelect(std::string& out) const;
  void WriteTableHeader(std::string& out) const;
  void WriteNavigationRow(std::string& out) const;
  void WriteConditionForm(std::string& out) const;
  void WriteColumnHeaders(std::string& out) const;
  void WriteDetailRow(std::string& out) const;
  // The condition parameters "V=" (without values) or "&V=<%Str2URLStr(V)%>" (with them,
  // every one after an "&").
  void WriteConditionParams(std::string& out, bool with_values, bool ampersand_first) const;

 private:
  bool Pages() const { return a_.paging > 0; }
  bool HasConditions() const;
  // "<%dv_url%>/`T`".
  std::string TemplateUrl() const;

  const ListingAnswers& a_;
  std::vector<std::string> variables_;
};

}  // namespace dv
