// Draining an input: to its end, up to the byte limit (the rest stays unread), and within
// the time limit when the writer neither writes nor closes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "platform/input_drain.h"

namespace platform {
namespace {

constexpr uint32_t kGenerousMs = 20000;

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    read_end = fds[0];
    write_end = fds[1];
  }
  ~Pipe() {
    CloseWriter();
    if (read_end >= 0) close(read_end);
  }
  void CloseWriter() {
    if (write_end >= 0) close(write_end);
    write_end = -1;
  }
  // Writes `count` bytes in one call per kilobyte, blocking while the pipe is full.
  void Write(size_t count) {
    std::string block(1024, 'x');
    for (size_t done = 0; done < count;) {
      size_t n = count - done < block.size() ? count - done : block.size();
      ssize_t wrote = write(write_end, block.data(), n);
      ASSERT_GT(wrote, 0);
      done += static_cast<size_t>(wrote);
    }
  }
};

TEST(InputDrain, StopsAtTheEndTheByteLimitOrTheTimeLimit) {
  struct Case {
    const char* name;
    size_t written;    // bytes the writer sends
    bool close_after;  // the writer closes its end afterwards
    uint64_t byte_limit;
    uint32_t time_limit_ms;
    DrainEnd end;
    uint64_t drained;
  };
  const Case cases[] = {
      {"nothing, closed", 0, true, 1 << 20, kGenerousMs, DrainEnd::kEndOfInput, 0},
      {"a small body", 300, true, 1 << 20, kGenerousMs, DrainEnd::kEndOfInput, 300},
      // More than a pipe holds: the writer blocks until the drain reads on.
      {"a body larger than the pipe", 1 << 20, true, 4 << 20, kGenerousMs, DrainEnd::kEndOfInput,
       1 << 20},
      {"a body over the byte limit", 5000, true, 4096, kGenerousMs, DrainEnd::kByteLimit, 4096},
      {"a writer that stays silent", 0, false, 1 << 20, 50, DrainEnd::kTimeLimit, 0},
      {"a body cut short, writer open", 700, false, 1 << 20, 50, DrainEnd::kTimeLimit, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pipe p;
    std::thread writer([&] {
      p.Write(c.written);
      if (c.close_after) p.CloseWriter();
    });
    DrainResult result = DrainDescriptor(p.read_end, c.time_limit_ms, c.byte_limit);
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.bytes, c.drained);
    writer.join();
    if (c.end == DrainEnd::kByteLimit) {
      // What lies beyond the limit is left for nobody: still in the pipe, unread.
      p.CloseWriter();
      char rest[8192];
      EXPECT_EQ(read(p.read_end, rest, sizeof(rest)), static_cast<ssize_t>(c.written - c.drained));
    }
  }
}

TEST(InputDrain, ReadsAFileToItsEndAndLeavesATerminalAlone) {
  char path[] = "/tmp/dv_drain_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  std::string body(10000, 'b');
  ASSERT_EQ(write(fd, body.data(), body.size()), static_cast<ssize_t>(body.size()));
  ASSERT_EQ(lseek(fd, 100, SEEK_SET), 100);
  DrainResult file = DrainDescriptor(fd, kGenerousMs, 1 << 20);
  EXPECT_EQ(file.end, DrainEnd::kEndOfInput);
  EXPECT_EQ(file.bytes, body.size() - 100);
  close(fd);
  unlink(path);

  EXPECT_EQ(DrainDescriptor(-1, kGenerousMs, 1 << 20).end, DrainEnd::kNotDrained);
  int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal >= 0) {
    EXPECT_EQ(DrainDescriptor(terminal, 50, 1 << 20).end, DrainEnd::kNotDrained);
    close(terminal);
  }
}

}  // namespace
}  // namespace platform
