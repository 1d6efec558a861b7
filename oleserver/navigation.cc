// Where the object list goes.
#include "oleserver/navigation.h"

#include "oleserver/server_limits.h"

namespace dv::ole {

namespace {

ListPlace Application() { return {ListPlaceKind::kApplication, 0, kKindView}; }

// Turns a parent folder number into a place. The top level is no folder place: it is the
// application's contents or, with categories first, the category at the top level.
ListPlace FolderOrTop(uint16_t folder, int category, bool folders_upon_categories) {
  if (folder != kTopFolder) return {ListPlaceKind::kFolder, folder, category};
  if (folders_upon_categories) return Application();
  return {ListPlaceKind::kCategory, kTopFolder, category};
}

}  // namespace

ListPlace ParentPlace(const ListPlace& place, bool folders_upon_categories,
                      const FolderParent& parent) {
  switch (place.kind) {
    case ListPlaceKind::kApplications: return place;
    case ListPlaceKind::kApplication: return {ListPlaceKind::kApplications, 0, place.category};
    case ListPlaceKind::kFolder:
      return FolderOrTop(parent(place.folder), place.category, folders_upon_categories);
    case ListPlaceKind::kCategory:
      // Tested before the parent is looked up, so parent is not asked about the top level here.
      if (place.folder == kTopFolder) return Application();
      if (folders_upon_categories) return {ListPlaceKind::kFolder, place.folder, place.category};
      // For a category in folder 5 that lies in folder 3, folders upon categories lead to folder
      // 5, categories first to folder 3 with the same category; were 5 a top-level folder, the
      // second would lead to the category at the top level.
      return FolderOrTop(parent(place.folder), place.category, false);
  }
  return place;
}

ListPlace PlaceAfterModeChange(const ListPlace& place, bool folders_upon_categories) {
  if (place.kind == ListPlaceKind::kFolder && !folders_upon_categories) {
    return {ListPlaceKind::kCategory, kTopFolder, kKindView};
  }
  return place;
}

bool ListTakesNewObject(const ListPlace& place, bool folders_upon_categories, int category,
                        int event) {
  if (event != 0 && event != 4) return false;
  switch (place.kind) {
    case ListPlaceKind::kCategory: return place.category == category;
    // Only with categories first is a folder's list tied to its current category.
    case ListPlaceKind::kFolder: return !folders_upon_categories && place.category == category;
    default: return false;
  }
}

}  // namespace dv::ole
