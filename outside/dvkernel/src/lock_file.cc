// Byte-range locks on the server's lock file, for record locks and client slots.
// Linux: F_OFD_SETLK (per open file description). Windows: LockFileEx/UnlockFileEx.
#include "lock_file.h"

#if defined(_WIN32)
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dv::kernel {

#if defined(_WIN32)

struct LockFile::Impl {
  HANDLE handle = INVALID_HANDLE_VALUE;
};

namespace {

OVERLAPPED At(uint64_t offset) {
  OVERLAPPED overlapped{};
  overlapped.Offset = static_cast<DWORD>(offset);
  overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return overlapped;
}

bool Lock(HANDLE handle, uint64_t offset, LockFile::Mode mode) {
  OVERLAPPED overlapped = At(offset);
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
  if (mode == LockFile::Mode::kExclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
  return LockFileEx(handle, flags, 0, 1, 0, &overlapped) != 0;
}

void Release(HANDLE handle, uint64_t offset) {
  OVERLAPPED overlapped = At(offset);
  UnlockFileEx(handle, 0, 1, 0, &overlapped);
}

}  // namespace

std::unique_ptr<LockFile> LockFile::Open(const std::string& path) {
  HANDLE handle = CreateFileW(platform::Utf8ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  std::unique_ptr<LockFile> file(new LockFile());
  file->impl_ = std::make_unique<Impl>();
  file->impl_->handle = handle;
  return file;
}

LockFile::~LockFile() {
  if (impl_ && impl_->handle != INVALID_HANDLE_VALUE) CloseHandle(impl_->handle);
}

bool LockFile::TryLock(uint64_t offset, Mode mode) {
  return Lock(impl_->handle, offset, mode);
}

bool LockFile::Convert(uint64_t offset, Mode to) {
  // Windows refuses a lock over a range this handle holds already, so the old lock is
  // given up first and taken again when the new one is refused.
  HANDLE handle = impl_->handle;
  Release(handle, offset);
  if (Lock(handle, offset, to)) return true;
  Lock(handle, offset, to == Mode::kShared ? Mode::kExclusive : Mode::kShared);
  return false;
}

void LockFile::Unlock(uint64_t offset) {
  Release(impl_->handle, offset);
}

#else

struct LockFile::Impl {
  int fd = -1;
};

namespace {

bool SetLock(int fd, uint64_t offset, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = 1;
  lock.l_pid = 0;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

std::unique_ptr<LockFile> LockFile::Open(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0660);
  if (fd < 0) return nullptr;
  std::unique_ptr<LockFile> file(new LockFile());
  file->impl_ = std::make_unique<Impl>();
  file->impl_->fd = fd;
  return file;
}

LockFile::~LockFile() {
  if (impl_ && impl_->fd >= 0) close(impl_->fd);
}

bool LockFile::TryLock(uint64_t offset, Mode mode) {
  return SetLock(impl_->fd, offset, mode == Mode::kExclusive ? F_WRLCK : F_RDLCK);
}

// Open-file-description locks convert in place, atomically.
bool LockFile::Convert(uint64_t offset, Mode to) {
  return TryLock(offset, to);
}

void LockFile::Unlock(uint64_t offset) {
  SetLock(impl_->fd, offset, F_UNLCK);
}

#endif

bool LockFile::TakeClientSlot(uint32_t max_clients) {
  for (uint32_t slot = 0; slot < max_clients; ++slot) {
    if (TryLock(kSlotBase + slot, Mode::kExclusive)) return true;
  }
  return false;
}

}  // namespace dv::kernel
