// What the browser's object-source commands hand to the served object (its operation at
// slot 34: server, application, object, kind, mode), and what the answers of the served
// object's view window (EditViewObject) lead to.
#pragma once

#include <optional>
#include <string>

namespace dv::ole {

// The modes of a data source.
inline constexpr int kModeNewView = 0;
inline constexpr int kModeLink = 1;
inline constexpr int kModeCopy = 2;

// Slots of the served object's table that the program calls.
inline constexpr int kSlotEditEnded = 27;  // with 1: an accepted edit
inline constexpr int kSlotStoreSource = 34;
inline constexpr int kSlotEditCancelled = 35;

struct SourceChoice {
  std::string server;
  std::string application;
  std::string object;
  int kind = 0;  // 0 table, 2 view, 3 cursor
  int mode = 0;
  bool operator==(const SourceChoice&) const = default;
};

// What is selected when a command runs.
struct SourceSelection {
  std::string server;       // the open server
  std::string application;  // the current application
  std::string object;       // the selected object's name
  int kind = 0;             // the selection's kind
};

// The slot-34 arguments of command 10 (copy of a view), 11 (link), 12 (new view) or
// 13 (default view of a table or cursor: mode 1 on a table, else 2); nothing for other
// commands, and nothing for 10 and 11 on anything but a view or 13 on anything but a table
// or cursor.
std::optional<SourceChoice> SourceForCommand(int command, const SourceSelection& selection);

// The command that Enter or a double click on a row of `kind` runs: 13 on a table or
// cursor, 10 on a view, 15 on the open server, 14 on a server not connected; nothing on
// other rows (their own actions open them).
std::optional<int> DefaultCommandFor(int kind);

// The answers of EditViewObject: 0 cancelled, 1 accepted, 2 back to choosing, negative a
// failure.
enum class EditOutcome {
  kAccepted,   // slot 27 with 1
  kCancelled,  // slot 35
  kBack,       // nothing: the user chooses again
};

struct EditReaction {
  EditOutcome outcome;
  bool show_failure;     // a negative answer is shown to the user
  bool enable_browser;   // the browser takes input again
};

// After a new view's window (command 12): the browser is enabled again whatever the
// answer; a failure counts as a cancel.
EditReaction AfterNewViewEdit(int answer);

// After the served object's window that the view control activated (slot 6): a positive
// answer is accepted; 0 and a failure (shown) cancel.
EditReaction AfterActivatedEdit(int answer);

}  // namespace dv::ole
