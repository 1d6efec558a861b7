// The query designer's rules.
#include "query_design.h"

#include <cstring>

#include "common/letters.h"
#include "design_names.h"
#include "dvkernel.h"

namespace dv::viewed {
namespace {

constexpr DvNumber kObjectTable = 1;
constexpr uint16_t kSingleValue = 0xFFFF;

// The column names of one enumeration: the kernel's callback takes no context, and the
// designers run on one thread, one enumeration at a time.
std::vector<std::string>* collected = nullptr;

// Keeps just the name, in the order the kernel reports it. Outside an enumeration `collected` is
// null and a name is dropped.
int DV_STDCALL CollectColumn(const char* name, uint8_t, uint8_t, uint16_t) {
  if (collected != nullptr) collected->emplace_back(name);
  return 1;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool QueryDesign::AddTable(void* connection, const std::string& name) {
  for (const QueryTable& table : tables_) {
    // Compared without case, so "orders" is refused once "Orders" is listed.
    if (EqualNoCase(table.name, name)) return false;
  }
  DvNumber number = 0;
  if (!IsDesignName(name) || ObjectFind(connection, name.c_str(), kDvCategoryTable, &number) != 0) {
    return false;
  }
  QueryTable table{name, {}, {}};
  // `collected` points into a local, so it is set just around the call and cleared before any
  // return. The table is moved into `tables_` only after that, and a failed enumeration leaves the
  // list unchanged.
  collected = &table.columns;
  int listed = AttributesEnumerate(connection, number, CollectColumn);
  collected = nullptr;
  if (listed == 0) return false;
  // `chosen` must stay as long as `columns`: BuildSelect indexes it by column number without a
  // check.
  table.chosen.assign(table.columns.size(), false);
  tables_.push_back(std::move(table));
  return true;
}

void QueryDesign::RemoveTable(int index) {
  if (index >= 0 && index < static_cast<int>(tables_.size())) tables_.erase(tables_.begin() + index);
}

void QueryDesign::ChooseColumn(int table, int column, bool chosen) {
  if (table < 0 || table >= static_cast<int>(tables_.size())) return;
  std::vector<bool>& flags = tables_[static_cast<size_t>(table)].chosen;
  if (column >= 0 && column < static_cast<int>(flags.size())) flags[static_cast<size_t>(column)] = chosen;
}

// Every listed table goes into FROM, even with no column chosen: with `A`.`x` chosen and nothing
// from `B`, the result is SELECT `A`.`x` FROM `A`, `B`. No join condition is written; the user
// adds one by hand.
std::string QueryDesign::BuildSelect() const {
  if (tables_.empty()) return std::string();
  std::string columns;
  std::string from;
  for (const QueryTable& table : tables_) {
    if (!from.empty()) from += ", ";
    from += QuotedName(table.name);
    for (size_t i = 0; i < table.columns.size(); ++i) {
      if (!table.chosen[i]) continue;
      if (!columns.empty()) columns += ", ";
      columns += QuotedName(table.name) + "." + QuotedName(table.columns[i]);
    }
  }
  return "SELECT " + (columns.empty() ? std::string("*") : columns) + " FROM " + from;
}

QueryDesignCheck QueryDesign::Check(void* connection, int buffer_size) const {
  // White space and comments may stand before the SELECT.
  size_t at = 0;
  // Tells a blank text from one made only of comments: "  " gives kEmptyText, "-- x" gives
  // kNotASelect.
  bool commented = false;
  while (at < text.size()) {
    if (IsSpace(text[at])) {
      ++at;
    } else if (text.compare(at, 2, "--") == 0) {
      size_t end = text.find('\n', at);
      // A comment that isn't closed swallows the rest of the text, so the loop ends and no SELECT
      // is found.
      at = end == std::string::npos ? text.size() : end + 1;
      commented = true;
    } else if (text.compare(at, 2, "/*") == 0) {
      size_t end = text.find("*/", at + 2);
      at = end == std::string::npos ? text.size() : end + 2;
      commented = true;
    } else {
      break;
    }
  }
  if (at == text.size()) return commented ? QueryDesignCheck::kNotASelect : QueryDesignCheck::kEmptyText;
  if (PrefixLengthNoCase(std::string_view(text).substr(at), "SELECT") < 0) {
    return QueryDesignCheck::kNotASelect;
  }
  // >= leaves room for the NUL that DesignQuery copies along: a text of 99 bytes fits a buffer of
  // 100, one of 100 bytes doesn't.
  if (buffer_size > 0 && text.size() >= static_cast<size_t>(buffer_size)) {
    return QueryDesignCheck::kTooLong;
  }
  DvNumber cursor = 0;
  // Opening a cursor is the test that the kernel accepts the query; no row is read and the cursor
  // is closed at once. The kernel gets the text from SELECT on, while the text kept or stored
  // still has its leading comments.
  if (CursorOpen(connection, text.c_str() + at, &cursor) != 0) {
    return QueryDesignCheck::kKernelRefused;
  }
  (void)CursorClose(connection, cursor);
  return QueryDesignCheck::kOk;
}

QueryDesignCheck QueryDesign::StoreAs(void* connection, const std::string& name) const {
  if (!IsDesignName(name)) return QueryDesignCheck::kBadName;
  DvNumber number = 0;
  // 0 means a query of this name was found. Name and existence come before the text check, so the
  // user hears of a bad name first.
  if (ObjectFind(connection, name.c_str(), kDvCategoryQuery, &number) == 0) {
    return QueryDesignCheck::kQueryExists;
  }
  QueryDesignCheck check = Check(connection, 0);
  if (check != QueryDesignCheck::kOk) return check;
  // The definition is the kernel's header, the text and its NUL.
  std::string stored(DV_DEFINITION_HEADER_LENGTH + 1, '\0');
  // The header is written into a buffer with one byte to spare, then cut to its exact length so
  // that the text follows it directly.
  if (DefinitionHeaderWrite(stored.data(), nullptr) != 0) return QueryDesignCheck::kStoreFailed;
  stored.resize(DV_DEFINITION_HEADER_LENGTH);
  stored += text;
  stored.push_back('\0');
  // The record has to exist first, because its number addresses the definition written below.
  if (ObjectCreate(connection, name.c_str(), kDvCategoryQuery, &number) != 0) {
    return QueryDesignCheck::kStoreFailed;
  }
  auto size = static_cast<uint32_t>(stored.size());
  // `size` counts header, text and NUL: "SELECT 1" takes the header length plus 9. The length is
  // set only when the write succeeded, and a failure of either removes the new record.
  if (VarPartWrite(connection, kObjectTable, number, kDvObjColDefinition, kSingleValue, 0, size,
                   stored.data()) != 0 ||
      VarLengthSet(connection, kObjectTable, number, kDvObjColDefinition, kSingleValue, size) != 0) {
    (void)RecordDelete(connection, kObjectTable, number);  // no query without its text
    return QueryDesignCheck::kStoreFailed;
  }
  return QueryDesignCheck::kOk;
}

// The texts the dialog shows for a refusal. The return after the switch covers a value that is no
// enumerator.
const char* QueryDesign::Message(QueryDesignCheck check) {
  switch (check) {
    case QueryDesignCheck::kOk: return "";
    case QueryDesignCheck::kEmptyText: return "Zadejte text dotazu.";
    case QueryDesignCheck::kNotASelect: return "Dotaz musí začínat slovem SELECT.";
    case QueryDesignCheck::kKernelRefused: return "Dotaz nelze provést. Opravte jeho text.";
    case QueryDesignCheck::kTooLong: return "Text dotazu je příliš dlouhý.";
    case QueryDesignCheck::kBadName:
      return "Jméno dotazu musí mít 1 až 31 znaků, bez zpětného apostrofu a bez mezer na krajích.";
    case QueryDesignCheck::kQueryExists: return "Dotaz tohoto jména už existuje.";
    case QueryDesignCheck::kStoreFailed: return "Dotaz se nepodařilo uložit.";
  }
  return "";
}

}  // namespace dv::viewed
