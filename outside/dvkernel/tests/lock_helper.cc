// The second process of the conformance suite's lock tests: connects to a server, takes
// one record lock and reports on standard output, then waits until it is killed.
//   dvkernel_lock_helper SERVER TABLE RECORD read|write
// prints "locked" or "refused N" (N the kernel's error number).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "dvkernel.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::printf("usage\n");
    return 2;
  }
  alignas(8) static unsigned char block[DV_CONNECTION_BLOCK_SIZE];
  if (ConnectionInit(block) != 0 || ServerConnect(block, argv[1], -1) != 0) {
    std::printf("refused %d\n", ErrorNumberGet(block));
    std::fflush(stdout);
    return 1;
  }
  DvNumber table = static_cast<DvNumber>(std::atoi(argv[2]));
  DvNumber record = static_cast<DvNumber>(std::atoi(argv[3]));
  DvResult result = std::strcmp(argv[4], "write") == 0 ? RecordWriteLock(block, table, record)
                                                       : RecordReadLock(block, table, record);
  if (result != 0) {
    std::printf("refused %d\n", result);
  } else {
    std::printf("locked\n");
  }
  std::fflush(stdout);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
