// SelectorEditor: the rules of the selector editor (dialog "Editace selektoru"), kept apart
// from its window: the caption, which buttons are enabled, setting and deleting pairs, the
// choice of the object in the combo of WWW objects, and the check on OK.
#pragma once

#include <string>
#include <vector>

#include "designer/selector.h"

namespace dv {

// What a "N&astavit" (set) press did.
enum class SelectorSetResult {
  kNothing,   // no button value typed
  kNoObject,  // no object chosen: the message "Vyberte konektor/šablonu, která má být volána."
  kBadValue,  // a value the selector text cannot hold ("=", a leading "[", outer blanks)
  kTooLong,   // the pair's line would be longer than dvcgi reads
  kAdded,     // a new pair at the end
  kUpdated,   // the pair of exactly that value took the new object
  kUnchanged,  // a pair differs only in case: nothing changes
};

class SelectorEditor {
 public:
  // Edits `selector` (borrowed); `objects` are the WWW objects of the combo, in its order.
  SelectorEditor(Selector& selector, std::vector<std::string> objects)
      : selector_(selector), objects_(std::move(objects)) {}

  // "Editace selektoru " and the object's name, or "(dosud beze jména)" without one.
  static std::string Caption(const char* object_name);

  // "N&astavit" is enabled when a value is typed and an object chosen.
  bool CanSet(const std::string& value, int object_index) const;
  // "S&mazat" is enabled when a pair's value equals the typed one (without regard to case).
  bool CanDelete(const std::string& value) const;

  // The pair shown for a typed value (the list's search, without regard to case); -1.
  int FindRow(const std::string& value) const;
  // The combo entry of a pair's object: the name equal to it without regard to case, never
  // a mere prefix; -1 when the combo does not hold it.
  int ObjectIndex(const std::string& object) const;
  // The entry to select for a pair's object: ObjectIndex, or a new last entry when the
  // combo lacks the name (a stored pair keeps its object on OK).
  int ShowObject(const std::string& object);
  const std::vector<std::string>& objects() const { return objects_; }

  // Sets the typed value to the chosen object (see SelectorSetResult). Shows the messages.
  SelectorSetResult Set(void* owner, const std::string& value, int object_index);
  // Deletes the pair that the list shows for the typed value; false when there is none.
  [[nodiscard]] bool Delete(const std::string& value);
  // OK: an empty submit name shows "Zadejte název tlačítka Submit." and refuses; otherwise
  // the submit name is taken.
  bool Confirm(void* owner, const std::string& submit_name);

 private:
  Selector& selector_;
  std::vector<std::string> objects_;
};

}  // namespace dv
