// Where the object list goes: the place a list shows, the place ".." leads to, and the
// place after a change of the folder mode. The folders' parents come from the kernel's
// folder table.
#pragma once

#include <cstdint>
#include <functional>

namespace dv::ole {

// What a list shows.
enum class ListPlaceKind {
  kApplications,  // the open server's applications (list kind 49)
  kApplication,   // an application's contents (7)
  kFolder,        // a folder's contents (19)
  kCategory,      // a category's objects in a folder
};

struct ListPlace {
  ListPlaceKind kind = ListPlaceKind::kApplications;
  uint16_t folder = 0;  // kFolder, kCategory: the folder (0 the application's top level)
  int category = 2;     // kCategory; with categories first also kFolder: the current category
  bool operator==(const ListPlace&) const = default;
};

// The folder that holds `folder` (0 for a top-level folder).
using FolderParent = std::function<uint16_t(uint16_t folder)>;

// The place of ".." from `place`. With folders upon categories a folder goes up to its
// parent folder and a category to the folder that holds it, the top level to the
// application's contents; with categories first a folder goes up within its category, up
// to the category at the top level, and that category to the application's contents. The
// application's contents go to the applications, which stay.
ListPlace ParentPlace(const ListPlace& place, bool folders_upon_categories,
                      const FolderParent& parent);

// The place after the folder mode changed: a folder's contents become the views at the top
// level when categories come first; other places stay.
ListPlace PlaceAfterModeChange(const ListPlace& place, bool folders_upon_categories);

// Whether the object-event callback's new object of `category` (event 0 or 4; others are
// ignored) gets a row in the list at `place`: only a list that shows that category's
// objects does. The library makes new objects in the list's current folder.
bool ListTakesNewObject(const ListPlace& place, bool folders_upon_categories, int category,
                        int event);

}  // namespace dv::ole
