// The second process of the SQL tests' concurrency cases:
//   dvkernel_sql_helper SERVER APP insert TABLE COUNT   inserts COUNT records one by one
//                                                       and prints "done N failed F"
//   dvkernel_sql_helper SERVER APP hold TABLE           opens a transaction, inserts one
//                                                       record, prints "holding" and waits
//                                                       until it is killed
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "dvkernel.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::printf("usage\n");
    return 2;
  }
  alignas(8) static unsigned char block[DV_CONNECTION_BLOCK_SIZE];
  if (ConnectionInit(block) != 0 || ServerConnect(block, argv[1], -1) != 0 ||
      OwnerLogin(block) != 0 || ApplicationSelect(block, argv[2], 0) != 0) {
    std::printf("refused %d\n", ErrorNumberGet(block));
    std::fflush(stdout);
    return 1;
  }
  std::string insert = std::string("INSERT INTO ") + argv[4] + " (who) VALUES (" +
                       std::to_string(static_cast<long>(std::strlen(argv[1]))) + ")";
  uint32_t result = 0;
  if (std::strcmp(argv[3], "insert") == 0 && argc == 6) {
    int count = std::atoi(argv[5]);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
      if (SqlExecute(block, insert.c_str(), &result) != 0) ++failed;
    }
    std::printf("done %d failed %d\n", count - failed, failed);
    std::fflush(stdout);
    // Cleanup: the connection is finished with either way.
    (void)ServerDisconnect(block);
    return 0;
  }
  if (std::strcmp(argv[3], "hold") == 0) {
    if (TransactionStart(block) != 0 || SqlExecute(block, insert.c_str(), &result) != 0) {
      std::printf("refused %d\n", ErrorNumberGet(block));
    } else {
      std::printf("holding\n");
    }
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  std::printf("usage\n");
  return 2;
}
