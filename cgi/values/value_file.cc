// ValueFile: private temporary files of text and Blob values, created through the platform's
// temporary file service and read and written as raw bytes.
#include "cgi/values/value_file.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "cgi/values/values_limits.h"

namespace dv {
namespace {

bool g_fail_creation = false;

// Positions the stream; std::fseek takes a long, which on 32-bit Windows limits files to
// 2 GiB, well above the largest value (kValueLengthMax bytes are never reached in memory).
bool SeekTo(FILE* file, uint64_t offset) {
  if (offset > static_cast<uint64_t>(INT32_MAX)) return false;
  return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace

ValueFile* ValueFile::Create() {
  if (g_fail_creation) return nullptr;
  ValueFile* file = new (std::nothrow) ValueFile();
  if (file == nullptr) return nullptr;
  if (!file->file_.Create(kValueFilePrefix)) {
    delete file;
    return nullptr;
  }
  return file;
}

ValueFile::~ValueFile() {
  file_.Remove();
}

const char* ValueFile::name() const {
  return file_.path().c_str();
}

bool ValueFile::Append(const void* bytes, size_t size) {
  FILE* file = file_.file();
  if (file == nullptr) return false;
  if (size == 0) return true;
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  if (std::fwrite(bytes, 1, size, file) != size) return false;
  return std::fflush(file) == 0;
}

bool ValueFile::ReadAt(uint64_t offset, void* buffer, size_t size, size_t* read) {
  *read = 0;
  FILE* file = file_.file();
  if (file == nullptr) return false;
  if (size == 0) return true;
  if (!SeekTo(file, offset)) return false;
  size_t got = std::fread(buffer, 1, size, file);
  if (got < size && std::ferror(file)) {
    std::clearerr(file);
    return false;
  }
  std::clearerr(file);
  *read = got;
  return true;
}

bool ValueFile::ReadExactly(void* buffer, size_t size) {
  size_t read = 0;
  return ReadAt(0, buffer, size, &read) && read == size;
}

bool ValueFile::AppendFrom(ValueFile& source, uint64_t length) {
  char* block = static_cast<char*>(std::malloc(kValueFileBlock));
  if (block == nullptr) return false;
  // The length is fixed before the first write, so a file appended to itself copies its
  // former contents once.
  uint64_t offset = 0;
  bool ok = true;
  while (ok && offset < length) {
    size_t want =
        static_cast<size_t>(length - offset < kValueFileBlock ? length - offset : kValueFileBlock);
    size_t got = 0;
    ok = source.ReadAt(offset, block, want, &got) && got == want && Append(block, got);
    offset += got;
  }
  std::free(block);
  return ok;
}

void ValueFile::FailCreationForTest(bool fail) {
  g_fail_creation = fail;
}

}  // namespace dv
