// The query designer's rules: the tables a query reads with their columns, the SELECT text
// built from the columns chosen (or typed by hand), the check that the kernel can run it,
// and a new stored query written through the kernel.
#pragma once

#include <string>
#include <vector>

namespace dv::viewed {

enum class QueryDesignCheck {
  kOk,
  kEmptyText,
  kNotASelect,
  kKernelRefused,  // the kernel cannot open a cursor on the text
  kTooLong,        // the text does not fit the caller's buffer
  kBadName,
  kQueryExists,
  kStoreFailed,
};

struct QueryTable {
  std::string name;
  std::vector<std::string> columns;
  std::vector<bool> chosen;
};

class QueryDesign {
 public:
  explicit QueryDesign(std::string text) : text(std::move(text)) {}

  // Adds table `name` of the application with its columns (the name as the kernel
  // answers it is kept as typed); false when there is no such table or it is listed already.
  bool AddTable(void* connection, const std::string& name);
  void RemoveTable(int index);
  const std::vector<QueryTable>& tables() const { return tables_; }
  void ChooseColumn(int table, int column, bool chosen);

  // The SELECT of the chosen columns ("*" when none is chosen) from every table listed;
  // empty without tables. Every name is backquoted.
  std::string BuildSelect() const;

  // The text the designer hands back.
  std::string text;

  // The check of OK: a text, beginning with SELECT after white space and SQL comments ("--"
  // to the line's end, "/* ... */"), that the kernel opens a cursor on, and that fits
  // `buffer_size` bytes with its NUL (0: no buffer).
  QueryDesignCheck Check(void* connection, int buffer_size) const;
  // Checks the text, then stores it as the new query `name` (category 3): refused when the
  // name is no design name or a query has it.
  QueryDesignCheck StoreAs(void* connection, const std::string& name) const;

  static const char* Message(QueryDesignCheck check);

 private:
  std::vector<QueryTable> tables_;
};

}  // namespace dv::viewed
