// The profile functions on POSIX: reads parse the file afresh (or its text kept once per
// process, platform/settings_snapshot.h); writes edit it under the
// lock file "<file>.lock" and replace it atomically, keeping its mode.
#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/directories.h"
#include "platform/file_lock.h"
#include "platform/platform_limits.h"
#include "platform/profile_file.h"
#include "platform/profile_rules.h"
#include "platform/profile_text.h"
#include "platform/settings_snapshot.h"

namespace platform {
namespace {

constexpr const char kLockSuffix[] = ".lock";
constexpr unsigned kNewFileMode = 0640;

// The text of the file; empty when it is missing, unreadable or too large (the profile
// functions then give their defaults).
ProfileText Read(const std::string& path) {
  std::string text;
  bool missing = false;
  if (!ReadSettingsFile(path, kProfileFileSizeMax, &text, &missing)) text.clear();
  return ProfileText(text);
}

// The parsed file: while the settings are kept for the process, parsed once and kept with
// the generation of the text it came from.
struct ParsedProfile {
  unsigned long generation;
  std::shared_ptr<const ProfileText> profile;
};

std::shared_ptr<const ProfileText> Load(const std::string& path) {
  const unsigned long generation = SettingsGeneration();
  if (generation == 0) return std::make_shared<const ProfileText>(Read(path));
  static std::mutex mutex;
  // Never destroyed: a reader may run while the process ends.
  static auto* parsed = new std::map<std::string, ParsedProfile>();
  std::lock_guard<std::mutex> lock(mutex);
  auto found = parsed->find(path);
  if (found == parsed->end() || found->second.generation != generation) {
    ParsedProfile entry{generation, std::make_shared<const ProfileText>(Read(path))};
    found = parsed->insert_or_assign(path, std::move(entry)).first;
  }
  return found->second.profile;
}

// Edits the file under its lock: `edit` changes the text and answers whether it changed
// anything to write. A file that exists but cannot be read is not written over.
template <typename Edit>
bool Update(const std::string& file, Edit edit) {
  const std::string path = ResolveProfilePath(file);
  FileLock lock;
  if (!lock.OpenAndLock(path + kLockSuffix, kProfileLockTimeoutMs)) return false;
  std::string text;
  struct stat info;
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && !ReadWholeFile(path, &text, kProfileFileSizeMax)) return false;
  ProfileText profile(text);
  if (!edit(&profile)) return true;
  const unsigned mode = exists ? (info.st_mode & 07777) : kNewFileMode;
  const bool written = WriteFileAtomically(path, profile.Render(), mode);
  ForgetSettingsFile(path);
  return written;
}

// Trailing spaces (not tabs) of a default are dropped, as GetPrivateProfileString drops
// them.
std::string TrimDefault(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct NumberPrefix {
  const char* text;
  uint32_t base;
};
// The prefixes GetPrivateProfileInt knows, in lower case only ("0X10" reads as 0).
constexpr NumberPrefix kPrefixes[] = {{"0x", 16}, {"0o", 8}, {"0b", 2}};

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// A value read as GetPrivateProfileInt reads it: an optional sign, a base prefix or
// decimal, then the digits of that base up to the first other character. The number
// wraps modulo 2^32 and the sign negates it; no digits give 0.
int ParseProfileInt(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  uint32_t base = 10;
  for (const NumberPrefix& prefix : kPrefixes) {
    if (text.substr(0, 2) == prefix.text) {
      base = prefix.base;
      text.remove_prefix(2);
      break;
    }
  }
  uint32_t number = 0;
  for (char c : text) {
    const int digit = DigitValue(c);
    if (digit >= static_cast<int>(base)) break;
    number = number * base + static_cast<uint32_t>(digit);
  }
  return static_cast<int>(negative ? 0u - number : number);
}

}  // namespace

std::string ProfileReadString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& fallback) {
  std::string value;
  if (Load(ResolveProfilePath(file))->Find(section, key, &value)) return value;
  return TrimDefault(fallback);
}

int ProfileReadInt(const std::string& file, const std::string& section, const std::string& key,
                   int fallback) {
  std::string value;
  if (!Load(ResolveProfilePath(file))->Find(section, key, &value) || value.empty()) return fallback;
  return ParseProfileInt(value);
}

std::vector<std::string> ProfileListKeys(const std::string& file, const std::string& section) {
  return Load(ResolveProfilePath(file))->Keys(section);
}

std::vector<std::string> ProfileListSections(const std::string& file) {
  return Load(ResolveProfilePath(file))->Sections();
}

bool ProfileWriteString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
  if (!ProfileEntryAllowed(section, key, value)) return false;
  return Update(file, [&](ProfileText* profile) {
    profile->Set(section, key, value);
    return true;
  });
}

bool ProfileDeleteKey(const std::string& file, const std::string& section, const std::string& key) {
  if (!FileExists(ResolveProfilePath(file))) return true;
  return Update(file, [&](ProfileText* profile) { return profile->DeleteKey(section, key); });
}

bool ProfileDeleteSection(const std::string& file, const std::string& section) {
  if (!FileExists(ResolveProfilePath(file))) return true;
  return Update(file, [&](ProfileText* profile) { return profile->DeleteSection(section); });
}

}  // namespace platform
