// The settings files read once per process, when the program asked for it.
#include "platform/settings_snapshot.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>

#include "platform/directories.h"

namespace platform {
namespace {

struct KeptFile {
  bool read = false;     // the text was read
  bool missing = false;  // the file did not exist
  size_t max_size = 0;   // the limit the text was read under
  std::string text;
};

std::atomic<bool> g_keep{false};
std::atomic<unsigned long> g_generation{0};
std::mutex g_mutex;

std::map<std::string, KeptFile>& Kept() {
  // Never destroyed: a reader may run while the process ends.
  static auto* kept = new std::map<std::string, KeptFile>();
  return *kept;
}

KeptFile ReadNow(const std::string& path, size_t max_size) {
  KeptFile file;
  file.max_size = max_size;
  file.read = ReadWholeFile(path, &file.text, max_size);
  if (!file.read) {
    struct stat info;
    file.missing = stat(path.c_str(), &info) != 0 && errno == ENOENT;
    file.text.clear();
  }
  return file;
}

bool Answer(const KeptFile& file, std::string* text, bool* missing) {
  *missing = file.missing;
  if (file.read) *text = file.text;
  return file.read;
}

}  // namespace

void KeepSettingsReads(bool keep) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_keep.store(keep);
  if (!keep) Kept().clear();
  g_generation.fetch_add(1);
}

bool ReadSettingsFile(const std::string& path, size_t max_size, std::string* text, bool* missing) {
  if (!g_keep.load()) return Answer(ReadNow(path, max_size), text, missing);
  std::lock_guard<std::mutex> lock(g_mutex);
  auto found = Kept().find(path);
  if (found == Kept().end() || found->second.max_size != max_size)
    found = Kept().insert_or_assign(path, ReadNow(path, max_size)).first;
  return Answer(found->second, text, missing);
}

void ForgetSettingsFile(const std::string& path) {
  if (!g_keep.load()) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  Kept().erase(path);
  g_generation.fetch_add(1);
}

unsigned long SettingsGeneration() {
  return g_keep.load() ? g_generation.load() : 0;
}

}  // namespace platform
