// OwnerConnection: the development environment's connection in the wizards' served tests:
// the server's owner with an application selected, opened while the wizard works and
// closed before the web server's requests come, and a reader of query answers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"

namespace dvtest {

class OwnerConnection {
 public:
  OwnerConnection() = default;
  ~OwnerConnection() { Close(); }
  OwnerConnection(const OwnerConnection&) = delete;
  OwnerConnection& operator=(const OwnerConnection&) = delete;

  void Open(const std::string& server, const char* application) {
    ASSERT_EQ(ConnectionInit(block_), 0);
    ASSERT_EQ(ServerConnect(block_, server.c_str(), -1), 0);
    open_ = true;
    ASSERT_EQ(OwnerLogin(block_), 0);
    ASSERT_EQ(ApplicationSelect(block_, application, 0), 0);
  }
  void Close() {
    // The connection is finished with either way.
    if (open_) (void)ServerDisconnect(block_);
    open_ = false;
  }
  void* handle() { return block_; }

  // The records of a SELECT whose first `columns` columns are texts, each record's columns
  // joined by `separator`.
  std::vector<std::string> Rows(const std::string& select, int columns = 1,
                                const std::string& separator = " ") {
    std::vector<std::string> rows;
    DvNumber cursor = DV_NO_NUMBER;
    EXPECT_EQ(CursorOpen(block_, select.c_str(), &cursor), 0) << select;
    uint32_t count = 0;
    if (cursor == DV_NO_NUMBER || RecordCountGet(block_, cursor, &count) != 0) return rows;
    for (uint32_t record = 0; record < count; ++record) {
      std::string row;
      for (int column = 1; column <= columns; ++column) {
        char buffer[512] = {};
        EXPECT_EQ(
            CursorAttributeRead(block_, cursor, record, column, 0xFFFF, buffer, sizeof buffer), 0);
        row += (column > 1 ? separator : "") + std::string(buffer);
      }
      rows.push_back(row);
    }
    EXPECT_EQ(CursorClose(block_, cursor), 0);
    return rows;
  }

 private:
  alignas(8) unsigned char block_[DV_CONNECTION_BLOCK_SIZE] = {};
  bool open_ = false;
};

}  // namespace dvtest
