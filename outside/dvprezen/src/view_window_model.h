// The rules of the served object's view window (EditViewObject): what it reads of the
// object's data source, the lines it shows of it, which buttons it offers and what each
// answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dvprezen {

// The data source as the view control hands it out in its "Dorvane View Source" format:
// "DVVS", version 1, kind, mode, then the server, the application and the object, each a
// length byte (1 to kViewSourceNameMax) and that many bytes.
inline constexpr size_t kViewSourceNameMax = 31;
inline constexpr uint8_t kViewSourceVersion = 1;

struct ViewSourceRecord {
  std::string server;
  std::string application;
  std::string object;
  int kind = 0;  // 0 table, 2 view, 3 cursor
  int mode = 0;  // 0 new view, 1 link, 2 copy
};

// Reads the record of `size` bytes; false (and `record` unchanged) for anything but one
// whole record of a known kind and mode with names free of control characters.
bool ReadViewSourceRecord(const uint8_t* bytes, size_t size, ViewSourceRecord* record);

// The lines the window shows of the source, in order: server, application, the object
// under its kind's name, the mode.
std::vector<std::string> DescribeViewSource(const ViewSourceRecord& record);

enum class ViewWindowButton { kOk, kCancel, kBack, kClose };

// Whether the window offers Back: only to the object browser's caller value.
bool ViewWindowOffersBack(int caller);

// The answer a button gives (DVPREZEN_VIEW_*): OK accepts, Cancel and the close box
// cancel, Back goes back to choosing; -1 for Back where it is not offered (the window
// stays open).
int ViewWindowAnswer(ViewWindowButton button, bool back_offered);

}  // namespace dvprezen
