// Naming an object's referenced WWW objects.
#include "referenced_objects.h"

#include <algorithm>

namespace dvhost {

// Looks each number up in the objects, skipping those already shown. With numbers 7, 3, 7 and only
// 3 listed, as Menu, the lines are #7 and Menu.
std::string ReferencedObjectsText(const std::vector<WwwObject>& objects,
                                  const std::vector<int16_t>& numbers) {
  std::string text;
  std::vector<int16_t> shown;
  for (int16_t number : numbers) {
    if (std::find(shown.begin(), shown.end(), number) != shown.end()) continue;
    shown.push_back(number);
    auto found = std::find_if(objects.begin(), objects.end(),
                              [&](const WwwObject& object) { return object.number == number; });
    // Put before a line, not after it, so no newline trails the last name.
    if (!text.empty()) text += "\n";
    text += found != objects.end() ? found->name : "#" + std::to_string(number);
  }
  return text.empty() ? kNoReferences : text;
}

}  // namespace dvhost
