// The objects of a category in a folder, as the browser lists them.
#include "oleserver/object_enumerator.h"

#include <algorithm>
#include <cstring>

#include "oleserver/server_limits.h"

namespace dv::ole {

DvResult KernelObjectTables::CacheGet(int category, const DvObjectEntry** table) {
  return ObjectCacheGet(connection_, category, table);
}

DvResult KernelObjectTables::ListGet(int category, DvObjectEntry** list) {
  return ObjectListGet(connection_, category, 0, list);
}

ObjectEnumerator::ObjectEnumerator(void* connection, ObjectTables& tables,
                                   BrowserPrompts& prompts, bool table_filter)
    : connection_(connection), tables_(tables), prompts_(prompts), table_filter_(table_filter) {}

// Only a fetched list is freed; a cached table is merely forgotten. Both pointers are cleared, so
// a second call does nothing and Next answers null.
void ObjectEnumerator::Release() {
  if (owned_ != nullptr) (void)KernelFree(owned_);
  owned_ = nullptr;
  table_ = nullptr;
}

const DvObjectEntry* ObjectEnumerator::Start(int category, int parent_folder) {
  Release();
  category_ = category;
  parent_ = parent_folder;
  at_ = 0;
  const DvObjectEntry* cached = nullptr;
  if (tables_.CacheGet(category, &cached) == 0 && cached != nullptr) {
    // The cached table is borrowed and kept in its own order. The null owned_ is what tells
    // Matches and FolderIndex that the table is the cached one.
    table_ = cached;
    return Next();
  }
  DvObjectEntry* fetched = nullptr;
  if (tables_.ListGet(category, &fetched) != 0 || fetched == nullptr) {
    prompts_.ShowLastKernelError(connection_);
    return nullptr;
  }
  // The end of the list is an entry numbered DV_NO_NUMBER. The count leaves it out, but the copy
  // takes count + 1 entries, because Next needs it to stop.
  size_t count = 0;
  while (fetched[count].number != DV_NO_NUMBER) ++count;
  owned_ = static_cast<DvObjectEntry*>(
      KernelAlloc((count + 1) * sizeof(DvObjectEntry), kDvOwnerOleServer));
  if (owned_ == nullptr) {
    (void)KernelFree(fetched);
    prompts_.ShowOutOfMemory();
    return nullptr;
  }
  std::memcpy(owned_, fetched, (count + 1) * sizeof(DvObjectEntry));
  (void)KernelFree(fetched);
  // The end entry stays outside the sorted range and so remains last; entries with equal names
  // keep their fetched order.
  std::stable_sort(owned_, owned_ + count, [](const DvObjectEntry& a, const DvObjectEntry& b) {
    return NameCompare(a.name, b.name) < 0;
  });
  table_ = owned_;
  return Next();
}

bool ObjectEnumerator::Matches(const DvObjectEntry& entry, size_t at) const {
  if (parent_ != kAnyFolder && entry.folder != parent_) return false;
  if (category_ == kKindFolder) {
    // The cached table's first entry stands for the top level; free indexes have no name.
    if (owned_ == nullptr && at == 0) return false;
    if (entry.name[0] == '\0') return false;
  }
  // With the filter on, a table without bit 0 in its flags is passed over; other categories are
  // not affected.
  if (category_ == kKindTable && table_filter_ && (entry.flags & 1) == 0) return false;
  return true;
}

const DvObjectEntry* ObjectEnumerator::Next() {
  if (table_ == nullptr) return nullptr;
  // At the end at_ stays on the end entry, so further calls answer null again.
  for (; table_[at_].number != DV_NO_NUMBER; ++at_) {
    if (Matches(table_[at_], at_)) {
      // The place is noted for FolderIndex before at_ moves on, so the next search begins behind
      // this entry.
      last_ = at_++;
      return &table_[last_];
    }
  }
  return nullptr;
}

// Meaningful only after Start or Next has returned an entry, since Start does not reset last_. An
// entry at place 3 of the cached table gives 3; in a fetched list the sorting has moved the
// places, so the entry's own number is used.
uint16_t ObjectEnumerator::FolderIndex() const {
  if (table_ == nullptr) return kIndexNone;
  return owned_ != nullptr ? table_[last_].number : static_cast<uint16_t>(last_);
}

// Stops at the first entry found in one of the four categories. It restarts the enumerator it is
// given, so an enumeration under way there is lost along with its entries.
bool IsFolderEmpty(ObjectEnumerator& enumerator, uint16_t folder) {
  for (uint16_t category : {kKindTable, kKindView, kKindCursor, kKindFolder}) {
    if (enumerator.Start(category, folder) != nullptr) {
      enumerator.Release();
      return false;
    }
  }
  enumerator.Release();
  return true;
}

}  // namespace dv::ole
