// The view window's rules.
#include "view_window_model.h"

#include <cstring>

#include "dvprezen_frame.h"

namespace dvprezen {

namespace {

// Checks and decodes the view source record, then turns it into the lines and button answers the
// dialog uses. ReadViewSourceRecord tests the fixed head and lets ReadName walk the three names
// with a shared offset. It touches no window, so the dialog code only passes bytes in and shows
// what comes out.
constexpr char kMagic[] = "DVVS";
constexpr size_t kMagicSize = 4;
constexpr size_t kHeadSize = kMagicSize + 3;  // magic, version, kind, mode

bool KnownKind(int kind) { return kind == 0 || kind == 2 || kind == 3; }
bool KnownMode(int mode) { return mode >= 0 && mode <= 2; }

// One length-prefixed name at `*at`; moves `*at` past it.
bool ReadName(const uint8_t* bytes, size_t size, size_t* at, std::string* name) {
  if (*at >= size) return false;
  size_t length = bytes[*at];
  // The test above keeps the subtraction from wrapping. With size 10, offset 7 and length 3, two
  // bytes remain and the name is refused.
  if (length == 0 || length > kViewSourceNameMax || size - *at - 1 < length) return false;
  const uint8_t* text = bytes + *at + 1;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < 0x20 || text[i] == 0x7F) return false;
  }
  name->assign(reinterpret_cast<const char*>(text), length);
  *at += 1 + length;
  return true;
}

const char* KindName(int kind) {
  switch (kind) {
    case 2: return "Pohled";
    case 3: return "Kurzor";
    default: return "Tabulka";
  }
}

const char* ModeName(int mode) {
  switch (mode) {
    case 1: return "odkaz na objekt";
    case 2: return "kopie objektu";
    default: return "nový pohled";
  }
}

}  // namespace

bool ReadViewSourceRecord(const uint8_t* bytes, size_t size, ViewSourceRecord* record) {
  if (bytes == nullptr || size < kHeadSize || std::memcmp(bytes, kMagic, kMagicSize) != 0 ||
      bytes[kMagicSize] != kViewSourceVersion) {
    return false;
  }
  ViewSourceRecord read;
  read.kind = bytes[kMagicSize + 1];
  read.mode = bytes[kMagicSize + 2];
  if (!KnownKind(read.kind) || !KnownMode(read.mode)) return false;
  size_t at = kHeadSize;
  // The names must end exactly at `size`, so trailing bytes fail too; the shortest record is 7 + 3
  // * 2 = 13 bytes. Decoding into a local leaves *record untouched on failure.
  if (!ReadName(bytes, size, &at, &read.server) ||
      !ReadName(bytes, size, &at, &read.application) ||
      !ReadName(bytes, size, &at, &read.object) || at != size) {
    return false;
  }
  *record = read;
  return true;
}

std::vector<std::string> DescribeViewSource(const ViewSourceRecord& record) {
  return {"Server: " + record.server, "Aplikace: " + record.application,
          std::string(KindName(record.kind)) + ": " + record.object,
          std::string("Zdroj dat: ") + ModeName(record.mode)};
}

bool ViewWindowOffersBack(int caller) { return caller == DVPREZEN_VIEW_FROM_BROWSER; }

int ViewWindowAnswer(ViewWindowButton button, bool back_offered) {
  switch (button) {
    case ViewWindowButton::kOk: return DVPREZEN_VIEW_ACCEPTED;
    // -1 is no answer: the caller keeps the dialog open.
    case ViewWindowButton::kBack: return back_offered ? DVPREZEN_VIEW_BACK : -1;
    case ViewWindowButton::kCancel:
    case ViewWindowButton::kClose: break;
  }
  return DVPREZEN_VIEW_CANCELLED;
}

}  // namespace dvprezen
