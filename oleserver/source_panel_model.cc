// The rules of the browser's control panel.
#include "oleserver/source_panel_model.h"

#include "oleserver/server_limits.h"

namespace dv::ole {

namespace {

// Decides from the kind of the selection what the browser offers: buttons, popup entries and Alt
// keys. ArrangeButtons joins the fixed rule table with Shown and Enabled, and the key functions
// ask that same arrangement, so a key cannot run a command whose button is hidden or disabled. The
// popup menu has its own rules by kind. PanelArrangement is the one piece that keeps state between
// calls.
bool IsView(int kind) { return kind == kKindView; }
bool IsTableOrCursor(int kind) { return kind == kKindTable || kind == kKindCursor; }
bool IsContainer(int kind) { return kind == kKindApplication || kind == kKindFolder; }

struct ButtonRule {
  int id;
  int y;
  bool is_default;
};

// Position 40 is shared by five buttons, which works because Shown lets at most one of them appear
// for a kind. A view uses 40, 73 and 106 together.
constexpr ButtonRule kRules[kPanelButtonCount] = {
    {kCmdUseCopy, 40, true},   {kCmdUseLink, 73, false}, {kCmdNewView, 106, false},
    {kCmdDefaultView, 40, true}, {kCmdConnect, 40, true}, {kCmdDisconnect, 40, true},
    {kCmdOpen, 40, true},
};

bool Shown(int id, int kind) {
  switch (id) {
    case kCmdUseCopy:
    case kCmdUseLink:
    case kCmdNewView: return IsView(kind);
    case kCmdDefaultView: return IsTableOrCursor(kind);
    case kCmdConnect: return kind == kKindServer;
    case kCmdDisconnect: return kind == kKindOpenServer;
    case kCmdOpen: return IsContainer(kind);
    default: return false;
  }
}

bool Enabled(int id, const PanelContext& context) {
  switch (id) {
    case kCmdNewView:
    case kCmdDisconnect: return true;
    // Open is disabled only while the tree has the focus and its item is already expanded; with
    // the focus in the list it stays enabled.
    case kCmdOpen: return !context.tree_has_focus || !context.tree_item_expanded;
    default: return context.selected;
  }
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

struct KeyEntry {
  char character;
  int command;
};

// The keys: the marked letters of the captions, and the browser's own letters.
constexpr KeyEntry kKeys[] = {
    {'c', kCmdUseCopy}, {'k', kCmdUseCopy}, {'l', kCmdUseLink}, {'o', kCmdUseLink},
    {'n', kCmdNewView}, {'d', kCmdDefaultView}, {'c', kCmdConnect}, {'p', kCmdConnect},
    {'d', kCmdDisconnect}, {'o', kCmdOpen},
};

}  // namespace

std::array<PanelButton, kPanelButtonCount> ArrangeButtons(const PanelContext& context) {
  std::array<PanelButton, kPanelButtonCount> buttons;
  for (int i = 0; i < kPanelButtonCount; ++i) {
    const ButtonRule& rule = kRules[i];
    buttons[i].id = rule.id;
    buttons[i].y = rule.y;
    buttons[i].is_default = rule.is_default;
    buttons[i].shown = Shown(rule.id, context.kind);
    buttons[i].enabled = buttons[i].shown && Enabled(rule.id, context);
  }
  return buttons;
}

int ButtonHint(int button_id) { return kStringFirstHint + (button_id - kCmdUseCopy); }

// The known_ flag makes the first call, and the first after Forget, return true even for (0, 0),
// which the initial fields would otherwise match.
bool PanelArrangement::Update(int kind, int index) {
  if (known_ && kind == kind_ && index == index_) return false;
  known_ = true;
  kind_ = kind;
  index_ = index;
  return true;
}

std::vector<MenuEntry> ContextMenuEntries(int kind, bool selected) {
  bool grayed = !selected;
  if (IsTableOrCursor(kind)) return {{kCmdDefaultView, grayed}};
  if (IsView(kind)) return {{kCmdUseCopy, grayed}, {kCmdUseLink, grayed}, {kCmdNewView, false}};
  // Categories are named separately because IsContainer leaves them out, and so the panel shows no
  // button for that kind.
  if (IsContainer(kind) || kind == kKindCategory) return {{kCmdOpen, false}};
  if (kind == kKindOpenServer) return {{kCmdDisconnect, grayed}};
  if (kind == kKindServer) return {{kCmdConnect, grayed}};
  return {};
}

std::optional<int> TranslateBrowserKey(const PanelContext& context, char character) {
  char key = Lower(character);
  auto buttons = ArrangeButtons(context);
  for (const KeyEntry& entry : kKeys) {
    // A letter may stand in several entries, so the search goes on when its button is not offered:
    // 'c' gives 10 on a view and, passing that entry, 14 on a server not connected.
    if (entry.character != key) continue;
    for (const PanelButton& button : buttons) {
      if (button.id == entry.command && button.shown && button.enabled) return entry.command;
    }
  }
  return std::nullopt;
}

MenuCharAnswer AnswerMenuChar(const PanelContext& context, char character, bool maximised) {
  constexpr intptr_t kCloseMenu = 0x10000;
  std::optional<int> command = TranslateBrowserKey(context, character);
  if (command.has_value()) return {command, false, kCloseMenu};
  // With a maximised window an unmatched letter is neither forwarded nor used to close the menu.
  if (maximised) return {std::nullopt, false, 0};
  return {std::nullopt, true, kCloseMenu};
}

}  // namespace dv::ole
