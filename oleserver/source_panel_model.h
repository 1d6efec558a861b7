// The rules of the browser's control panel: which of its seven buttons show and are
// enabled for the current selection, the entries of its popup menu, and the Alt keys,
// which act only where the panel offers their command.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace dv::ole {

// What the panel arranges its buttons for.
struct PanelContext {
  int kind = -1;                 // the selection's kind (for a category row, the list's)
  bool selected = false;         // a row or item is selected
  bool tree_has_focus = false;
  bool tree_item_expanded = false;  // the selected tree item is expanded
};

struct PanelButton {
  int id = 0;
  int y = 0;
  bool shown = false;
  bool enabled = false;
  bool is_default = false;
};

inline constexpr int kPanelButtonCount = 7;
inline constexpr int kPanelButtonX = 10;
inline constexpr int kPanelButtonWidth = 140;
inline constexpr int kPanelButtonHeight = 23;

// The buttons 10 to 16 in id order.
std::array<PanelButton, kPanelButtonCount> ArrangeButtons(const PanelContext& context);

// The button's caption string (its id) and its status-line hint string (20 to 26).
int ButtonHint(int button_id);

// Remembers the last arrangement, so that a repeated update for the same kind and index
// changes nothing.
class PanelArrangement {
 public:
  // True when the buttons must be arranged again for (kind, index).
  bool Update(int kind, int index);
  // Forgets the last arrangement (a tab change).
  void Forget() { known_ = false; }

 private:
  bool known_ = false;
  int kind_ = 0;
  int index_ = 0;
};

struct MenuEntry {
  int command;
  bool grayed;
  bool operator==(const MenuEntry&) const = default;
};

// The popup menu's entries for `kind`: tables and cursors 13; views 10, 11, 12;
// applications, folders and categories 16; the open server 15; other servers 14.
std::vector<MenuEntry> ContextMenuEntries(int kind, bool selected);

// The command of Alt + `character` for the panel of `context`, when a shown and enabled
// button offers it: the captions' marked letters (c, l, n, d, c, d, o) and k, o, n on a
// view, p on a server that is not connected.
std::optional<int> TranslateBrowserKey(const PanelContext& context, char character);

// What the browser answers to WM_MENUCHAR (Alt + a letter).
struct MenuCharAnswer {
  std::optional<int> command;  // the command to run
  bool forward_to_frame;       // the frame gets WM_SYSCOMMAND SC_KEYMENU with the letter
  intptr_t result;             // the message's result: 0x10000 closes the menu
};
MenuCharAnswer AnswerMenuChar(const PanelContext& context, char character, bool maximised);

}  // namespace dv::ole
