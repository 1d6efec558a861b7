// A longest-common-subsequence diff over lines; pages of the guide are short.
#include "text_diff.h"

#include <algorithm>
#include <vector>

namespace dv::docs {
namespace {

// Gives the lines without their breaks, and none for an empty text. "a\n" gives "a", while "a"
// gives the marked form, so the two compare as different lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "\\ (no newline at the end)");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string LineDiff(const std::string& shown, const std::string& got) {
  std::vector<std::string> a = Lines(shown);
  std::vector<std::string> b = Lines(got);
  // common[i][j]: the length of the longest common subsequence of a[i..] and b[j..].
  std::vector<std::vector<size_t>> common(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
  // Runs from the end because each cell needs its neighbours at i + 1 and j + 1. The extra row and
  // column of zeros stand for a side with no lines left.
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                  : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::string diff;
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      diff += "  " + a[i++] + "\n";
      ++j;
    } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
      // A tie takes the shown line first: "x" against "y" gives "- x", then "+ y".
      diff += "- " + a[i++] + "\n";
    } else {
      diff += "+ " + b[j++] + "\n";
    }
  }
  return diff;
}

}  // namespace dv::docs
