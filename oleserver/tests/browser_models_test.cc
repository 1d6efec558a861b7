// The browser's rules: splitter geometry, item parameters, the toolbar, the list's order
// and images, the panel's buttons, menu and keys, the source commands and navigation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "oleserver/item_param.h"
#include "oleserver/list_order.h"
#include "oleserver/navigation.h"
#include "oleserver/source_commands.h"
#include "oleserver/source_panel_model.h"
#include "oleserver/splitter_layout.h"
#include "oleserver/toolbar_records.h"

namespace dv::ole {
namespace {

// A split window 600 x 300 with a tree of 150 and a list of 150.
SplitterLayout Split() {
  // The panes' widths are set before Resize, which then places the splitters from them: the first
  // starts at 150, the second at 150 + 6 + 150 = 306. At this width the third pane's 100 does not
  // show, because the panel takes all that is left, 312 to 600.
  SplitterLayout layout;
  layout.SetPane(0, 150);
  layout.SetPane(1, 150);
  layout.SetPane(2, 100);
  layout.Resize(600, 300);
  return layout;
}

// Full rectangle of a splitter, so the comparisons check its width and height as well as its left
// edge.
SplitRect At(int left, int height = 300) { return {left, 0, left + kSplitterWidth, height}; }

TEST(SplitterLayoutTest, PanesAndDrops) {
  SplitterLayout layout = Split();
  EXPECT_EQ(layout.splitter(0), At(150));
  EXPECT_EQ(layout.splitter(1), At(306));
  // The list starts at 155, one pixel before the right edge of the first splitter (156), while the
  // panel starts exactly at the right edge of the second (312).
  PaneLayout panes = layout.Panes();
  EXPECT_EQ(panes.tree, (PaneSpan{0, 150}));
  EXPECT_EQ(panes.list, (PaneSpan{155, 306}));
  EXPECT_EQ(panes.panel, (PaneSpan{312, 600}));

  struct Case {
    int splitter;
    int drop_x;
    // Left edges of both splitters after the drop; either one can move when the other is dragged.
    int left0, left1;
  };
  // A dropped splitter's left edge lies 2 before the drop point once that point is clamped. For
  // splitter 0 at 10000 the clamp gives 588, so it lands on 586; the same shift of 436 would put
  // splitter 1 at 742, and it is held at 600 - 6 = 594. For splitter 1 at 100 the left edge is 98,
  // and splitter 0 is pushed to 98 - 6 = 92.
  const Case cases[] = {
      {0, 0, 0, 156},      // clamped to 2: [0, 6]; splitter 1 follows
      {0, 182, 180, 336},  // 30 to the right moves splitter 1 by 30 too
      {0, 10000, 586, 594},  // splitter 1 stays inside the window after the coupled move
      {1, 10000, 150, 592},  // beyond the right edge: [width - 8, width - 2]
      {1, 0, -2, 4},         // left of splitter 0: splitter 0 is pushed before it
      {1, 100, 92, 98},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh layout, since a drop moves the splitters and would shift the
    // start of the next case.
    SplitterLayout drag = Split();
    const SplitRect& r = drag.splitter(c.splitter);
    // One pixel inside the left edge is a sure hit on the 6 wide strip. The place of the grab does
    // not enter the result: a drop at 182 gives 180 although the grab was at 151.
    ASSERT_TRUE(drag.BeginDrag(r.left + 1, 10));
    EXPECT_EQ(drag.dragging(), c.splitter);
    drag.EndDrag(c.drop_x);
    EXPECT_EQ(drag.dragging(), -1);
    EXPECT_EQ(drag.splitter(0), At(c.left0)) << c.splitter << " to " << c.drop_x;
    EXPECT_EQ(drag.splitter(1), At(c.left1)) << c.splitter << " to " << c.drop_x;
    EXPECT_LE(drag.splitter(1).right, drag.width());
  }
}

TEST(SplitterLayoutTest, TrackHitsResizeAndCancel) {
  SplitterLayout layout = Split();
  // The rectangles are half open: the left column 150 belongs to the splitter and 156 no longer
  // does. In the same way 311 and 299 are the last column and row of splitter 1, and row 300 is
  // already outside.
  EXPECT_EQ(layout.HitTest(149, 10), -1);
  EXPECT_EQ(layout.HitTest(150, 10), 0);
  EXPECT_EQ(layout.HitTest(311, 299), 1);
  EXPECT_EQ(layout.HitTest(311, 300), -1);
  // A press between the splitters starts no drag, so TrackAt has nothing to follow and answers -1.
  EXPECT_FALSE(layout.BeginDrag(400, 10));
  EXPECT_EQ(layout.TrackAt(100), -1);
  ASSERT_TRUE(layout.BeginDrag(151, 10));
  // While splitter 0 is dragged, the track is held between 2 and 588, which is the width of 600
  // less two splitters of 6. The drop uses the same limits.
  EXPECT_EQ(layout.TrackAt(-50), 2);
  EXPECT_EQ(layout.TrackAt(1000), 588);
  layout.CancelDrag();  // the capture was lost
  // After a cancel the drop is ignored and the splitter keeps the place it had before the drag.
  layout.EndDrag(400);
  EXPECT_EQ(layout.splitter(0), At(150));

  // Shrinking below a splitter moves it to the right edge; the height follows.
  layout.Resize(200, 120);
  // At a width of 200 only splitter 1 lies outside, so it goes to 200 - 6 = 194; splitter 0 ends
  // at 156 and stays. At 100 splitter 0 no longer fits either and goes to 94.
  EXPECT_EQ(layout.splitter(0), At(150, 120));
  EXPECT_EQ(layout.splitter(1), At(194, 120));
  layout.Resize(100, 120);
  EXPECT_EQ(layout.splitter(0), At(94, 120));
  // A splitter pushed out on the left gives the list its fallback start.
  SplitterLayout pushed = Split();
  ASSERT_TRUE(pushed.BeginDrag(307, 1));
  pushed.EndDrag(0);
  // The drop leaves splitter 0 at -2, with its right edge at 4. The list then starts at the fixed
  // 26 and not at 3, which the usual rule of one pixel before the right edge would give.
  EXPECT_EQ(pushed.Panes().list.left, 26);
}

TEST(ItemParamTest, KindIsBitsSixteenToTwentyThree) {
  struct Case {
    uint32_t param;
    uint16_t kind;
    uint16_t index;
    uint8_t flags;
  };
  // The low 16 bits hold the index, the next 8 the kind and the top 8 the flags. 0x70005 is
  // therefore kind 7 with index 5, and 0x13FFFE is kind 0x13 with index 0xFFFE, the parent row.
  // The last case fills the flags byte and uses a high index to show that no field spills into its
  // neighbour.
  const Case cases[] = {
      {0x320000, kKindServer, 0, 0},
      {0x310000, kKindOpenServer, 0, 0},
      {0x70005, kKindApplication, 5, 0},
      {0x13FFFE, kKindFolder, kIndexParentRow, 0},
      {0x330003, kKindCategory, 3, 0},
      {MakeObjectParam(0x83, kKindView, 17), kKindView, 17, 0x83},
      {MakeObjectParam(0xFF, kKindTable, 65533), kKindTable, 65533, 0xFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParamKind(c.param), c.kind) << std::hex << c.param;
    EXPECT_EQ(ParamIndex(c.param), c.index) << std::hex << c.param;
    EXPECT_EQ(ParamFlags(c.param), c.flags) << std::hex << c.param;
  }
  // Two parameters name the same row when kind and index agree. 0x01020009 and 0x04020009 differ
  // only in the flags, so an object whose flags change is still found; a different kind makes
  // another row even with the same index.
  EXPECT_TRUE(SameRow(MakeObjectParam(1, 2, 9), MakeObjectParam(4, 2, 9)));
  EXPECT_FALSE(SameRow(MakeObjectParam(1, 2, 9), MakeObjectParam(1, 3, 9)));
  // The new folder takes index 0xFFFF, next to the parent row's 0xFFFE, so neither value can serve
  // as the index of an ordinary folder.
  EXPECT_EQ(kNewFolderParam, 0x13FFFFu);
}

TEST(ToolbarRecordsTest, PackedRecordsWithThePressedFolderMode) {
  // Each row is one record of 13 bytes, and the closing record has the full length too. Comparing
  // the vectors checks the total length along with the bytes.
  const std::vector<uint8_t> folders_upon = {
      13, 0, 8, 0, 19, 0, 0, 0, 0x4A, 0x06, 3, 0, 0,    // local help 1610
      13, 0, 1, 0, 62, 0, 0, 0, 137, 0, 3, 0, 0,        // folder mode
      13, 0, 1, 0, 79, 0, 0, 0, 139, 0, 0x19, 0, 0,     // one level up
      13, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,           // end
  };
  EXPECT_EQ(BuildBrowserToolbar(false), folders_upon);
  std::vector<uint8_t> categories_first = folders_upon;
  // Byte 2 of the second record, which starts at offset 13. Only bit 0x80 is added to the 1
  // already there, and nothing else in the bar depends on the mode.
  categories_first[13 + 2] = 0x81;
  EXPECT_EQ(BuildBrowserToolbar(true), categories_first);
}

ListRow Object(const char* name, DvTimestamp time, uint8_t category = kKindView) {
  // Flags and index are the same for each object built here, so the order tests depend on
  // category, name and time alone.
  return {MakeObjectParam(0, category, 1), name, time};
}

TEST(ListOrderTest, SortingKeepsDotDotFoldersAndCategoriesFirst) {
  // The groups are mixed on purpose, so that the expected order can come only from the comparison
  // and not from the order of input.
  std::vector<ListRow> rows = {
      Object("beta", 200),
      {MakeItemParam(kKindCategory, kKindCursor), "Cursors", 0},
      Object("Alfa", 300),
      {MakeItemParam(kKindFolder, 4), "zeta", 0},
      Object("gama", 200),
      {kParentRowParam, "..", 0},
      {MakeItemParam(kKindCategory, kKindTable), "Tables", 0},
      {MakeItemParam(kKindFolder, 2), "Delta", 0},
      {MakeItemParam(kKindCategory, kKindView), "Views", 0},
  };
  // Sorts a copy, so each sort state starts from the same mixed rows and not from the result of
  // the previous one.
  auto sorted = [&](const SortState& sort) {
    std::vector<ListRow> copy = rows;
    // The comparison gives a negative, zero or positive number. Only a negative one may count as
    // less, since std::stable_sort needs a strict order in which equal rows are not less than each
    // other.
    std::stable_sort(copy.begin(), copy.end(), [&](const ListRow& a, const ListRow& b) {
      return CompareListItems(a, b, sort) < 0;
    });
    std::vector<std::string> names;
    for (const ListRow& row : copy) names.push_back(row.name);
    return names;
  };
  // This part stays the same under each sort state tested below: neither time nor a reversed name
  // order touches it. Folders go by name with case ignored, while the categories keep a fixed
  // order that is not alphabetical, as Cursors comes last.
  const std::vector<std::string> head = {"..", "Delta", "zeta", "Tables", "Views", "Cursors"};
  auto with = [&](std::vector<std::string> objects) {
    std::vector<std::string> all = head;
    all.insert(all.end(), objects.begin(), objects.end());
    return all;
  };
  // A fresh state sorts by ascending name.
  SortState sort;
  EXPECT_EQ(sorted(sort), with({"Alfa", "beta", "gama"}));
  sort.Click(1);  // by time, newest first; equal times by ascending name
  EXPECT_EQ(sorted(sort), with({"Alfa", "beta", "gama"}));
  // Only the time is reversed, not the names within a tie: beta and gama, both at 200, keep their
  // ascending order before Alfa at 300. Turning the whole list round would have put gama first.
  sort.Click(1);  // twice: oldest first
  EXPECT_EQ(sorted(sort), with({"beta", "gama", "Alfa"}));
  // A click flips the direction of its own column even when the list was sorted by the other one.
  // The name column was ascending at the start, so this first click on it already reverses it; the
  // time column keeps the direction it had after two clicks.
  sort.Click(0);  // by name, reversed
  EXPECT_TRUE(sort.name_reversed);
  EXPECT_FALSE(sort.newest_first);
  EXPECT_EQ(sorted(sort), with({"gama", "beta", "Alfa"}));
  sort.Click(0);
  EXPECT_EQ(sorted(sort), with({"Alfa", "beta", "gama"}));
}

TEST(ListOrderTest, InsertionPlaces) {
  SortState by_name;
  // The rows must already be in the order of the sort state passed to the search. Here the places
  // are 0 for the parent row, 1 for the folder, 2 for the category, and 3 and 4 for the objects.
  std::vector<ListRow> rows = {
      {kParentRowParam, "..", 0},
      {MakeItemParam(kKindFolder, 3), "Archive", 0},
      {MakeItemParam(kKindCategory, kKindView), "Views", 0},
      Object("alfa", 1),
      Object("Gama", 1),
  };
  struct Case {
    ListRow row;
    size_t place;
  };
  // The place is the index before which the new row goes, so 5 means at the end. An object with an
  // empty name comes before the other objects but cannot pass the folders and categories, which
  // gives 3.
  const Case cases[] = {
      {{MakeItemParam(kKindFolder, 4), "Zeta", 0}, 2},  // folders stay before categories
      {{MakeItemParam(kKindFolder, 5), "a", 0}, 1},
      {Object("Beta", 1), 4},
      {Object("ALFA", 1), 4},  // after its equal
      {Object("zz", 1), 5},
      {Object("", 1), 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindSortedPosition(rows, c.row, by_name), c.place) << c.row.name;
  }
  EXPECT_EQ(FindSortedPosition({}, Object("a", 1), by_name), 0u);
  SortState newest;
  newest.Click(1);
  std::vector<ListRow> by_time = {Object("x", 300), Object("y", 200), Object("z", 100)};
  // With the newest first, 250 falls between 300 and 200, which is place 1.
  EXPECT_EQ(FindSortedPosition(by_time, Object("w", 250), newest), 1u);
  EXPECT_EQ(FindSortedPosition(by_time, Object("a", 200), newest), 1u);  // equal time: by name

  // Sorted with case ignored: by plain character codes "Beta" would come before "alfa".
  const std::vector<std::string> names = {"alfa", "Beta", "delta"};
  EXPECT_EQ(FindNamePosition(names, "Aaa"), 0u);
  EXPECT_EQ(FindNamePosition(names, "BETA"), 2u);  // after its equal
  EXPECT_EQ(FindNamePosition(names, "Cyril"), 2u);
  EXPECT_EQ(FindNamePosition(names, "zeta"), 3u);
  EXPECT_EQ(FindNamePosition({}, "a"), 0u);
}

TEST(ListOrderTest, ObjectImages) {
  struct Case {
    int category;
    uint8_t flags;
    int image;
  };
  // For category 2 the low three bits of the flags choose the image: 0x0B has the low bits 3 and
  // so gets 16 like flags 3, and the combination 5 falls back to the plain 12. For category 0 bit
  // 1 wins over bit 2, so 1 and 3 share image 26. A category without images of its own, such as 4,
  // gives 0.
  const Case cases[] = {
      {0, 0, 22}, {0, 1, 26}, {0, 3, 26}, {0, 2, 24}, {2, 0, 12}, {2, 1, 14}, {2, 2, 18},
      {2, 3, 16}, {2, 4, 20}, {2, 5, 12}, {2, 0x0B, 16}, {3, 7, 28}, {19, 0, 30}, {4, 1, 0},
  };
  for (const Case& c : cases) {
    // The flags are cast because a uint8_t would be printed as a character.
    EXPECT_EQ(GetObjectIcon(c.category, c.flags), c.image) << c.category << "/" << int(c.flags);
  }
}

PanelContext Context(int kind, bool selected, bool tree_focus = false, bool expanded = false) {
  return {kind, selected, tree_focus, expanded};
}

// "id:shown enabled" of the buttons that show.
std::vector<std::string> Shown(const PanelContext& context) {
  // Hidden buttons are left out, so an expected list fixes which buttons show, in which order, and
  // which of them can be pressed.
  std::vector<std::string> out;
  for (const PanelButton& b : ArrangeButtons(context)) {
    if (b.shown) out.push_back(std::to_string(b.id) + (b.enabled ? "+" : "-"));
  }
  return out;
}

TEST(SourcePanelTest, ButtonsPerKind) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Shown(Context(kKindView, true)), (V{"10+", "11+", "12+"}));
  // Without a selection the first two buttons are disabled, but the third stays enabled because a
  // new view needs no existing object.
  EXPECT_EQ(Shown(Context(kKindView, false)), (V{"10-", "11-", "12+"}));
  EXPECT_EQ(Shown(Context(kKindTable, true)), (V{"13+"}));
  EXPECT_EQ(Shown(Context(kKindCursor, false)), (V{"13-"}));
  EXPECT_EQ(Shown(Context(kKindServer, true)), (V{"14+"}));
  EXPECT_EQ(Shown(Context(kKindServer, false)), (V{"14-"}));
  EXPECT_EQ(Shown(Context(kKindOpenServer, false)), (V{"15+"}));
  // Button 16 is disabled only when the tree has the focus and its item is already expanded. The
  // two folder cases below change one of these conditions each, and either change enables it
  // again.
  EXPECT_EQ(Shown(Context(kKindApplication, true, true, true)), (V{"16-"}));
  EXPECT_EQ(Shown(Context(kKindFolder, true, true, false)), (V{"16+"}));
  EXPECT_EQ(Shown(Context(kKindFolder, true, false, true)), (V{"16+"}));
  EXPECT_EQ(Shown(Context(kKindNothing, false)), (V{}));
  auto buttons = ArrangeButtons(Context(kKindView, true));
  EXPECT_EQ(buttons[2].y, 106);
  EXPECT_TRUE(buttons[0].is_default);
  EXPECT_EQ(ButtonHint(kCmdUseCopy), 20);
  EXPECT_EQ(ButtonHint(kCmdOpen), 26);
}

TEST(SourcePanelTest, RepeatedUpdatesChangeNothing) {
  // Update answers whether the panel has to be arranged again: it remembers the last pair of
  // values and returns false for the same pair. Forget drops that memory, so the next call counts
  // as a change even with equal values.
  PanelArrangement arrangement;
  EXPECT_TRUE(arrangement.Update(kKindView, 3));
  EXPECT_FALSE(arrangement.Update(kKindView, 3));
  EXPECT_TRUE(arrangement.Update(kKindView, 4));
  arrangement.Forget();
  EXPECT_TRUE(arrangement.Update(kKindView, 4));
}

TEST(SourcePanelTest, PopupMenus) {
  using M = std::vector<MenuEntry>;
  // The flag has the opposite sense of the "+" in the button test: it is true where an entry lacks
  // the selection it needs.
  EXPECT_EQ(ContextMenuEntries(kKindTable, true), (M{{13, false}}));
  EXPECT_EQ(ContextMenuEntries(kKindView, false), (M{{10, true}, {11, true}, {12, false}}));
  EXPECT_EQ(ContextMenuEntries(kKindCategory, false), (M{{16, false}}));
  EXPECT_EQ(ContextMenuEntries(kKindFolder, false), (M{{16, false}}));
  // The menu is stricter than the panel here: without a selection entry 15 is marked, while button
  // 15 stays enabled in the same state.
  EXPECT_EQ(ContextMenuEntries(kKindOpenServer, false), (M{{15, true}}));
  EXPECT_EQ(ContextMenuEntries(kKindServer, true), (M{{14, false}}));
  EXPECT_EQ(ContextMenuEntries(kKindNothing, true), (M{}));
}

TEST(SourcePanelTest, KeysActOnlyWhereThePanelOffersTheirCommand) {
  struct Case {
    PanelContext context;
    char key;
    int command;  // 0: none
  };
  // The kind decides what a letter means: 'o' is the link for a view and Open for a folder, 'c' is
  // the copy for a view and Connect for a server, 'd' is the default view for a cursor and
  // Disconnect for the open server. A letter whose button is hidden or disabled gives no command.
  const Case cases[] = {
      {Context(kKindView, true), 'k', kCmdUseCopy},
      {Context(kKindView, true), 'K', kCmdUseCopy},
      {Context(kKindView, true), 'c', kCmdUseCopy},
      {Context(kKindView, true), 'o', kCmdUseLink},
      {Context(kKindView, true), 'l', kCmdUseLink},
      {Context(kKindView, true), 'n', kCmdNewView},
      {Context(kKindView, false), 'k', 0},  // nothing selected: disabled
      {Context(kKindView, false), 'n', kCmdNewView},
      {Context(kKindTable, true), 'k', 0},  // a table offers no copy of a view
      {Context(kKindTable, true), 'n', 0},
      {Context(kKindCursor, true), 'd', kCmdDefaultView},
      {Context(kKindServer, true), 'p', kCmdConnect},
      {Context(kKindServer, true), 'c', kCmdConnect},
      {Context(kKindOpenServer, true), 'p', 0},  // the open server has no Connect
      {Context(kKindOpenServer, true), 'd', kCmdDisconnect},
      {Context(kKindFolder, true), 'o', kCmdOpen},
      {Context(kKindApplication, true, true, true), 'o', 0},
      {Context(kKindView, true), 'x', 0},
  };
  for (const Case& c : cases) {
    std::optional<int> command = TranslateBrowserKey(c.context, c.key);
    EXPECT_EQ(command.value_or(0), c.command) << c.context.kind << " " << c.key;
  }
}

TEST(SourcePanelTest, MenuCharRunsTheCommandOrGoesToTheFrame) {
  MenuCharAnswer run = AnswerMenuChar(Context(kKindView, true), 'k', false);
  EXPECT_EQ(run.command.value_or(0), kCmdUseCopy);
  EXPECT_FALSE(run.forward_to_frame);
  // The answer is 0x10000 both when the key runs a command and when it goes to the frame. Only an
  // unknown key in a maximised browser is answered with 0 and not forwarded.
  EXPECT_EQ(run.result, 0x10000);
  MenuCharAnswer other = AnswerMenuChar(Context(kKindView, true), 'f', false);
  EXPECT_FALSE(other.command.has_value());
  EXPECT_TRUE(other.forward_to_frame);
  EXPECT_EQ(other.result, 0x10000);
  MenuCharAnswer maximised = AnswerMenuChar(Context(kKindView, true), 'f', true);
  EXPECT_FALSE(maximised.forward_to_frame);
  EXPECT_EQ(maximised.result, 0);
  // A maximised browser still runs its own keys.
  EXPECT_EQ(AnswerMenuChar(Context(kKindView, true), 'n', true).command.value_or(0), kCmdNewView);
}

TEST(SourceCommandsTest, CommandsToSlotArguments) {
  SourceSelection view{"Srv", "Shop", "Orders", kKindView};
  SourceSelection table{"Srv", "Shop", "Items", kKindTable};
  SourceSelection cursor{"Srv", "Shop", "Late", kKindCursor};
  struct Case {
    int command;
    SourceSelection selection;
    int kind, mode;
  };
  // The kind follows the selected object: 0 for a table, 2 for a view, 3 for a cursor. The mode
  // follows the command for views (copy 2, link 1, new view 0), but for the default view it
  // depends on the kind, 1 for a table and 2 for a cursor.
  const Case cases[] = {
      {kCmdUseCopy, view, 2, 2}, {kCmdUseLink, view, 2, 1}, {kCmdNewView, view, 2, 0},
      {kCmdDefaultView, table, 0, 1}, {kCmdDefaultView, cursor, 3, 2},
  };
  for (const Case& c : cases) {
    std::optional<SourceChoice> choice = SourceForCommand(c.command, c.selection);
    // ASSERT and not EXPECT, because reading an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(choice.has_value()) << c.command;
    EXPECT_EQ(*choice, (SourceChoice{"Srv", "Shop", c.selection.object, c.kind, c.mode}));
  }
  EXPECT_FALSE(SourceForCommand(kCmdConnect, view).has_value());
  // Only objects of the command's kind become sources.
  SourceSelection application{"Srv", "Shop", "Shop", kKindApplication};
  EXPECT_FALSE(SourceForCommand(kCmdDefaultView, application).has_value());
  EXPECT_FALSE(SourceForCommand(kCmdDefaultView, view).has_value());
  EXPECT_FALSE(SourceForCommand(kCmdUseCopy, table).has_value());
  EXPECT_FALSE(SourceForCommand(kCmdUseLink, cursor).has_value());

  struct Default {
    int kind;
    int command;  // 0: none
  };
  const Default defaults[] = {
      {kKindTable, kCmdDefaultView}, {kKindCursor, kCmdDefaultView}, {kKindView, kCmdUseCopy},
      {kKindOpenServer, kCmdDisconnect}, {kKindServer, kCmdConnect}, {kKindApplication, 0},
      {kKindFolder, 0}, {kKindCategory, 0},
  };
  // Containers have no default command, so the empty answer is a normal result that a caller must
  // handle.
  for (const Default& d : defaults) {
    EXPECT_EQ(DefaultCommandFor(d.kind).value_or(0), d.command) << d.kind;
  }
}

TEST(SourceCommandsTest, EditAnswers) {
  struct Case {
    int answer;
    EditOutcome new_view;
    EditOutcome activated;
    bool shown;
  };
  // Zero cancels quietly, a negative answer cancels and reports the failure, and a positive one
  // accepts. The exception is 2, which means back after a new view but counts as accepted after an
  // activation.
  const Case cases[] = {
      {0, EditOutcome::kCancelled, EditOutcome::kCancelled, false},
      {1, EditOutcome::kAccepted, EditOutcome::kAccepted, false},
      {2, EditOutcome::kBack, EditOutcome::kAccepted, false},
      {5, EditOutcome::kAccepted, EditOutcome::kAccepted, false},
      {-1, EditOutcome::kCancelled, EditOutcome::kCancelled, true},  // never accepted
      {-40, EditOutcome::kCancelled, EditOutcome::kCancelled, true},
  };
  for (const Case& c : cases) {
    EditReaction after_new = AfterNewViewEdit(c.answer);
    EXPECT_EQ(after_new.outcome, c.new_view) << c.answer;
    // The browser is enabled again whatever the answer was, also after a failure; otherwise it
    // would stay locked.
    EXPECT_TRUE(after_new.enable_browser) << c.answer;
    EXPECT_EQ(after_new.show_failure, c.shown);
    EditReaction after_activation = AfterActivatedEdit(c.answer);
    EXPECT_EQ(after_activation.outcome, c.activated) << c.answer;
    EXPECT_EQ(after_activation.show_failure, c.shown);
  }
}

TEST(NavigationTest, DotDotInBothModes) {
  // Folders: 3 and 4 in the top level, 5 inside 4.
  std::map<uint16_t, uint16_t> parents = {{3, 0}, {4, 0}, {5, 4}};
  // Folder 0 stands for the top level. The lambda refers to the map, so the map must outlive it.
  FolderParent parent = [&](uint16_t f) { return parents[f]; };
  using K = ListPlaceKind;
  struct Case {
    ListPlace from;
    bool folders_upon;
    ListPlace to;
  };
  // A place is its kind, its folder and its category. With folders upon categories, going up from
  // folder 4 finds parent 0 and so reaches the application; with categories first it reaches the
  // category list of the top level and keeps category 3. Reaching the application sets the
  // category back to 2, as the step from {kCategory, 0, 3} shows. With categories first a category
  // list inside folder 5 goes up like the folder itself, to folder 4.
  const Case cases[] = {
      {{K::kApplications, 0, 2}, true, {K::kApplications, 0, 2}},
      {{K::kApplication, 0, 2}, true, {K::kApplications, 0, 2}},
      {{K::kFolder, 5, 2}, true, {K::kFolder, 4, 2}},
      {{K::kFolder, 4, 2}, true, {K::kApplication, 0, 2}},
      {{K::kCategory, 5, 0}, true, {K::kFolder, 5, 0}},
      {{K::kCategory, 0, 0}, true, {K::kApplication, 0, 2}},
      {{K::kFolder, 5, 3}, false, {K::kFolder, 4, 3}},
      {{K::kFolder, 4, 3}, false, {K::kCategory, 0, 3}},
      {{K::kCategory, 0, 3}, false, {K::kApplication, 0, 2}},
      {{K::kCategory, 5, 3}, false, {K::kFolder, 4, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParentPlace(c.from, c.folders_upon, parent), c.to)
        << int(c.from.kind) << " " << c.from.folder << " " << c.folders_upon;
  }
  // Changing to categories first leaves the folder for the top level of the same category. The
  // other direction keeps the place, and an application's place stays as it is.
  EXPECT_EQ(PlaceAfterModeChange({K::kFolder, 5, 2}, false), (ListPlace{K::kCategory, 0, 2}));
  EXPECT_EQ(PlaceAfterModeChange({K::kFolder, 5, 2}, true), (ListPlace{K::kFolder, 5, 2}));
  EXPECT_EQ(PlaceAfterModeChange({K::kApplication, 0, 2}, false), (ListPlace{K::kApplication, 0, 2}));
}

TEST(NavigationTest, NewObjectsOnlyInTheListOfTheirCategory) {
  using K = ListPlaceKind;
  struct Case {
    ListPlace place;
    bool folders_upon;
    int category;
    int event;
    bool takes;
  };
  // A row is added only for events 0 and 4, and only when the object's category equals that of the
  // place. A category list takes it in both modes, a folder list only with categories first, and
  // the lists of applications and of one application take none even when the category agrees.
  const Case cases[] = {
      {{K::kCategory, 0, 2}, true, 2, 0, true},
      {{K::kCategory, 5, 2}, false, 2, 4, true},
      {{K::kCategory, 5, 2}, true, 0, 0, false},  // a table is no row of the views
      {{K::kCategory, 5, 2}, true, 2, 1, false},  // other events are ignored
      {{K::kFolder, 5, 2}, false, 2, 0, true},    // categories first: the folder shows views
      {{K::kFolder, 5, 2}, true, 2, 0, false},    // folders upon categories: category rows
      {{K::kApplication, 0, 2}, true, 2, 0, false},
      {{K::kApplications, 0, 2}, false, 2, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListTakesNewObject(c.place, c.folders_upon, c.category, c.event), c.takes)
        << int(c.place.kind) << " " << c.category << " " << c.event;
  }
}

}  // namespace
}  // namespace dv::ole
