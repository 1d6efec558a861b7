// Support of the diagnostics tests: private scratch directories, DORVANE_ROOT, files, and
// fakes of the kernel access and of an error context source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cgi/diag/error_context.h"
#include "cgi/diag/kernel_access.h"

namespace dv::test {

// A fresh, empty directory for the running test (below DV_TEST_TMPDIR).
std::string ScratchDir();

// Points DORVANE_ROOT at `directory` for this process.
void SetDorvaneRoot(const std::string& directory);

std::string JoinTestPath(const std::string& a, const std::string& b);
bool WriteTestFile(const std::string& path, const std::string& contents);
// The file's bytes; with `text_mode` CR LF pairs read as LF (files written in text mode on
// Windows). Empty when the file cannot be read.
std::string ReadTestFile(const std::string& path, bool text_mode = false);
bool TestPathExists(const std::string& path);
// The names of the plain files in `directory`, sorted.
std::vector<std::string> ListTestFiles(const std::string& directory);

// A kernel whose answers the test sets.
class FakeKernel : public KernelAccess {
 public:
  int error_number = 0;
  int error_detail = 0;
  // Error detail after a failed user lookup (ObjectFind of category 1).
  int detail_after_user_lookup = 0;
  std::string error_text;
  // Objects that ObjectFind finds, by name.
  std::vector<std::string> objects;
  // The bytes of the "_wparams" definition; `var_part_fails` makes the read fail.
  std::vector<uint8_t> web_params;
  bool var_part_fails = false;
  DvTimestamp now = 4242;
  int text_number_asked = -1;

  int ErrorNumberGet(KernelConnection) override { return error_number; }
  int ErrorDetailGet(KernelConnection) override { return error_detail; }
  void ErrorTextGet(KernelConnection, int number, char* buffer, size_t size) override;
  DvResult ObjectFind(KernelConnection, const char* name, int category, DvNumber* object) override;
  DvResult VarPartRead(KernelConnection, DvNumber table, DvNumber record, int column,
                       DvNumber index, uint32_t offset, uint32_t length, void* buffer,
                       uint32_t* read) override;
  DvTimestamp CurrentTimestamp() override { return now; }
  // Writes "TS<timestamp>/<format>".
  void TimestampFormat(DvTimestamp timestamp, int format, char* buffer, size_t size) override;
};

// An error context source that answers a fixed kind.
class FixedContext : public ErrorContextSource {
 public:
  explicit FixedContext(int kind) : kind_(kind) {}
  int Kind() const override { return kind_; }

 private:
  int kind_;
};

}  // namespace dv::test
