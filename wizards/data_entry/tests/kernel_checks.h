// Test support for the wizards' kernel tests: counting the records of a SELECT, and citing
// request values into generated connector text as the connector cites them inside quoted
// literals.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "outside/dvkernel/dvkernel.h"

namespace dv::testing_support {

inline int CountRecords(void* connection, const std::string& sql) {
  DvNumber cursor = 0;
  EXPECT_EQ(CursorOpen(connection, sql.c_str(), &cursor), 0) << sql;
  uint32_t count = 0;
  EXPECT_EQ(RecordCountGet(connection, cursor, &count), 0);
  (void)CursorClose(connection, cursor);
  return static_cast<int>(count);
}

// Every %?NAME% of `sql` replaced by its value with the quote that encloses the citation
// doubled; a name without a value by nothing.
inline std::string CiteQuoted(std::string sql,
                              const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [name, value] : values) {
    std::string citation = "%?" + name + "%";
    for (size_t at = sql.find(citation); at != std::string::npos;) {
      char quote = at > 0 ? sql[at - 1] : '"';
      std::string doubled;
      for (char c : value) doubled += c == quote ? std::string(2, c) : std::string(1, c);
      sql.replace(at, citation.size(), doubled);
      at = sql.find(citation, at + doubled.size());
    }
  }
  for (size_t at = sql.find("%?"); at != std::string::npos; at = sql.find("%?", at)) {
    size_t end = sql.find('%', at + 2);
    if (end == std::string::npos) break;
    sql.erase(at, end + 1 - at);
  }
  return sql;
}

}  // namespace dv::testing_support
