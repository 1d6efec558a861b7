// The data display wizard's pages in a wizard sheet and its column format dialog, driven by
// messages as a user would (the space bar, drags between rows, the buttons), against the
// SQLite kernel, photographed into the screenshot folder.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dvkernel.h"
#include "form_wizard_test_support.h"
#include "help_recorder.h"
#include "modal_script.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "common/value_kind.h"
#include "wizards/data_display/column_format.h"
#include "wizards/data_display/fw_output.h"
#include "wizards/data_display/output_pages.h"
#include "wizards/framework/reorder_drag.h"
#include "wizards/framework/saved_configuration.h"
#include "wizards/ui/column_check_list.h"
#include "wizards/ui/column_format_dialog.h"
#include "wizards/ui/data_display_ids.h"
#include "wizards/ui/data_display_pages.h"

namespace dv::ui {
namespace {

using Lines = std::vector<std::string>;
using platform::Utf8ToWide;
using platform::WideToUtf8;

// The scripts find a refusal box by this caption. The wizard pages and the column format dialog
// both use it, so one constant serves WarningOf and the dialog scripts.
constexpr char kErrorCaption[] = "Průvodce - chyba";

// Mouse and Space post their messages, so the list sees nothing until this runs; helpers call it
// before returning so that the next check reads the settled state.
constexpr auto Pump = dvtest::PumpMessages;

constexpr auto Text = dvtest::WindowTextOf;

// Row and column count from 0. The buffer is zeroed, so a cell that cannot be read comes back as
// an empty string, and text beyond 127 characters is cut.
std::string Cell(HWND list, int row, int column) {
  wchar_t text[128] = {};
  ListView_GetItemText(list, row, column, text, 128);
  return WideToUtf8(text);
}

Lines Column(HWND list, int column) {
  Lines cells;
  for (int row = 0; row < ListView_GetItemCount(list); ++row) cells.push_back(Cell(list, row, column));
  return cells;
}

// Follows the order of `settings.display`, the order the formats page shows, so the result can be
// compared directly with Column(list, 0).
Lines DisplayNames(const OutputSettings& settings) {
  Lines names;
  for (const FWO_selcol& column : settings.display) names.push_back(column.name);
  return names;
}

// Runs `press`, which opens one message box of the wizard; its text, after OK.
std::string WarningOf(const std::function<void()>& press) {
  // The box runs its own message loop inside `press`, so the answer has to be scripted before the
  // press. If no box appears, `shown` stays empty and Run's result is what the EXPECT checks.
  dvtest::ModalScript script;
  std::string shown;
  script.Then(kErrorCaption, [&](HWND box) {
    // 0xFFFF is the control id of the text in a standard message box (-1 in 16 bits).
    shown = Text(GetDlgItem(box, 0xFFFF));
    dvtest::Click(box, IDOK);
  });
  EXPECT_TRUE(script.Run(press));
  return shown;
}

void Choose(HWND page, int combo, const std::string& entry) {
  // CB_SELECTSTRING takes the first entry that begins with the text, so "desetinný" is enough to
  // pick a longer entry. The -1 starts the search at the top of the list.
  SendDlgItemMessageW(page, combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(Utf8ToWide(entry).c_str()));
  // Selecting by message sends the parent no CBN_SELCHANGE, so it is sent by hand; without it the
  // page would not learn of the choice and its radio buttons would not follow.
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(page, combo)));
  Pump();
}

void Focus(HWND list, int row) {
  ListView_SetItemState(list, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  Pump();
}

// A control missing from the page also counts as disabled, because GetDlgItem then gives null and
// IsWindowEnabled returns zero for it.
bool Enabled(HWND page, int control) { return IsWindowEnabled(GetDlgItem(page, control)) != FALSE; }

// The pointer put at `point` of the list, then the mouse message there.
void Mouse(HWND list, UINT message, POINT point, WPARAM keys) {
  // Two coordinate systems are needed: SetCursorPos takes screen coordinates, the message carries
  // client ones. ClientToScreen overwrites its argument, hence the copy.
  POINT screen = point;
  ClientToScreen(list, &screen);
  // The real cursor moves too, so that code asking for the cursor position gets the same place as
  // the message gives.
  SetCursorPos(screen.x, screen.y);
  PostMessageW(list, message, keys, MAKELPARAM(point.x, point.y));
  Pump();
}

// The middle of the row in the list's client coordinates: a row from 20 to 38 gives y = 29. The x
// of 30 lies near the left edge, in the first column.
POINT RowPoint(HWND list, int row) {
  RECT rect = {};
  ListView_GetItemRect(list, row, &rect, LVIR_BOUNDS);
  return POINT{30, (rect.top + rect.bottom) / 2};
}

// Drags row `from` onto row `to` with the left button.
void Drag(HWND list, int from, int to) {
  POINT press = RowPoint(list, from);
  Mouse(list, WM_LBUTTONDOWN, press, MK_LBUTTON);
  // A short move away from the press comes before the jump to the target, so the drag starts from
  // row `from` and the pointer then arrives at `to` as a separate step.
  Mouse(list, WM_MOUSEMOVE, POINT{press.x, press.y + kDragSlackY}, MK_LBUTTON);
  Mouse(list, WM_MOUSEMOVE, RowPoint(list, to), MK_LBUTTON);
  // The key state is 0 here because the left button is already up when its release is reported.
  Mouse(list, WM_LBUTTONUP, RowPoint(list, to), 0);
}

// The space bar pressed and released on the focused row.
void Space(HWND list) {
  // The low word is the repeat count 1 and 0x39, the scan code of the space bar, sits in bits 16
  // to 23, which makes 0x00390001.
  PostMessageW(list, WM_KEYDOWN, VK_SPACE, 1 | (LPARAM{0x39} << 16));
  // A release also sets bits 30 and 31 (key was down, key is going up), which makes 0xC0390001.
  PostMessageW(list, WM_KEYUP, VK_SPACE, 1 | (LPARAM{0x39} << 16) | (LPARAM{3} << 30));
  Pump();
}

// A modeless wizard sheet over the wizard's four pages; destroyed at the end.
class OutputSheet {
 public:
  // The pages work on `wizard` itself, so it must outlive the sheet; each test that opens a sheet
  // declares the wizard first, and the sheet is therefore destroyed before it.
  explicit OutputSheet(FW_Output& wizard) {
    EXPECT_TRUE(DataDisplayPages(wizard, GetModuleHandleW(nullptr), &pages_));
    std::vector<HPROPSHEETPAGE> handles;
    for (PROPSHEETPAGEW& record : pages_.records) handles.push_back(CreatePropertySheetPageW(&record));
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    // With PSH_MODELESS, PropertySheetW returns at once with the sheet's window instead of looping
    // until it closes, so the test can drive the pages from its own thread. PSH_PROPSHEETPAGE is
    // not set, so `phpage` is read as an array of page handles.
    header.dwFlags = PSH_WIZARD | PSH_MODELESS;
    header.hInstance = GetModuleHandleW(nullptr);
    header.pszCaption = L"Pr\u016fvodce";
    header.nPages = static_cast<UINT>(handles.size());
    header.phpage = handles.data();
    sheet_ = reinterpret_cast<HWND>(PropertySheetW(&header));
    Pump();
  }
  ~OutputSheet() {
    // IsWindow also rejects the -1 that PropertySheetW returns on failure, which the null test
    // alone would let through.
    if (sheet_ != nullptr && IsWindow(sheet_)) DestroyWindow(sheet_);
    Pump();
  }
  HWND sheet() const { return sheet_; }
  // The handle changes with every turn of the page, so callers take it again after Next or Back.
  HWND page() const { return PropSheet_GetCurrentPageHwnd(sheet_); }
  // The columns page and the formats page use the same control id for their lists, so the lookup
  // goes through the current page. An old handle still refers to the list of the page left behind.
  HWND list() const { return GetDlgItem(page(), IDC_OUTPUT_COLUMN_LIST); }
  // For steps the page accepts. A refused step opens a message box that waits for an answer, and
  // Refusal is the method that scripts one.
  HWND Next() {
    PropSheet_PressButton(sheet_, PSBTN_NEXT);
    Pump();
    return page();
  }
  HWND Back() {
    PropSheet_PressButton(sheet_, PSBTN_BACK);
    Pump();
    return page();
  }
  // The warning that Next or Finish shows; the page stays.
  std::string Refusal(int button) {
    return WarningOf([&] {
      PropSheet_PressButton(sheet_, button);
      Pump();
    });
  }
  // After an accepted Finish a modeless sheet does not close itself: it reports a null current
  // page as the sign that its owner may destroy it, and the destructor does so. A refused Finish
  // leaves the page in place and gives false.
  bool Finish() {
    PropSheet_PressButton(sheet_, PSBTN_FINISH);
    Pump();
    return page() == nullptr;
  }

 private:
  // A member, not a local of the constructor, so that the page records last as long as the sheet.
  // The destructor's body destroys the window before the members go.
  WizardPages pages_;
  HWND sheet_ = nullptr;
};

class DataDisplayWindowsTest : public scratch::ConnectedServerTest {
 protected:
  DataDisplayWindowsTest() : ConnectedServerTest("dd", "App", "display.") {}
  void SetUp() override {
    // The base comes first, since the statements below already use connection().
    ConnectedServerTest::SetUp();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // One column each of text, real, date, Boolean and integer, so the pages meet types with and
    // without a choice of format. "kusy" is row 4, the last one.
    Exec("CREATE TABLE zbozi (nazev CHAR(40), cena REAL, den DATE, ok BOOLEAN, kusy INTEGER)");
    // The name "levne" serves twice: as a source to choose and as a name that a new query may not
    // take.
    ASSERT_NE(scratch::StoreObject(connection(), "levne", kDvCategoryQuery,
                                   "SELECT nazev, cena FROM zbozi WHERE cena < 100", false),
              DV_NO_NUMBER);
  }
  void Exec(const std::string& sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), sql.c_str(), &result), 0) << sql;
  }
};

// Walks the four pages forward in one sheet, first provoking the refusal on each page that has
// one. Later expectations build on the order and formats set earlier, so the steps cannot be
// rearranged.
TEST_F(DataDisplayWindowsTest, ATableSourceThroughEveryPage) {
  FW_Output wizard(nullptr, connection(), nullptr);
  OutputSheet sheet(wizard);
  HWND page = sheet.page();
  ASSERT_NE(GetDlgItem(page, IDC_OUTPUT_TABLE), nullptr);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_OUTPUT_TABLE_RADIO), BST_CHECKED);
  EXPECT_EQ(sheet.Refusal(PSBTN_NEXT), "Vyberte tabulku, ze které budou zobrazeny údaje.");
  // Choosing in a combo checks its radio.
  Choose(page, IDC_OUTPUT_QUERY, "levne");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_OUTPUT_QUERY_RADIO), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_OUTPUT_TABLE_RADIO), BST_UNCHECKED);
  Choose(page, IDC_OUTPUT_TABLE, "zbozi");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_OUTPUT_TABLE_RADIO), BST_CHECKED);
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_166_source"));

  page = sheet.Next();
  ASSERT_NE(GetDlgItem(page, IDC_OUTPUT_SELECT_ALL), nullptr) << "the columns page";
  HWND list = sheet.list();
  EXPECT_EQ(Column(list, 0), (Lines{"nazev", "cena", "den", "ok", "kusy"}));
  // No column starts out checked, so Next is refused until Select All is pressed.
  EXPECT_EQ(sheet.Refusal(PSBTN_NEXT), "Vyberte aspoň jeden sloupec zdroje dat.");
  dvtest::Click(page, IDC_OUTPUT_SELECT_ALL);
  Focus(list, 4);
  Space(list);  // "kusy" unchecked again
  EXPECT_FALSE(IsColumnRowChecked(list, 4));
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_167_columns"));

  page = sheet.Next();
  ASSERT_NE(GetDlgItem(page, IDC_OUTPUT_UP), nullptr) << "the formats page";
  list = sheet.list();
  // A reference into the live wizard: the later checks see each move and each format as soon as
  // the page stores it, without leaving the page.
  const OutputSettings& settings = wizard.settings();
  EXPECT_EQ(DisplayNames(settings), (Lines{"nazev", "cena", "den", "ok"}));
  EXPECT_EQ(Column(list, 3), (Lines{"ne", "ne", "ne", ""})) << "a Boolean has no query field";
  EXPECT_EQ(Cell(list, 2, 2), "27.12.1995") << "a new date column shows format 1";
  Focus(list, 0);
  EXPECT_FALSE(Enabled(page, IDC_OUTPUT_UP));
  EXPECT_TRUE(Enabled(page, IDC_OUTPUT_DOWN));
  Focus(list, 3);
  EXPECT_FALSE(Enabled(page, IDC_OUTPUT_PROPERTIES)) << "a Boolean without a query field";
  EXPECT_FALSE(Enabled(page, IDC_OUTPUT_DOWN));
  // A drag between rows and the buttons move the displayed columns with their rows.
  Drag(list, 0, 2);
  // Row 0 dropped on row 2 ends at index 2 and the rows between move up by one: nazev, cena, den
  // becomes cena, den, nazev.
  EXPECT_EQ(Column(list, 0), (Lines{"cena", "den", "nazev", "ok"}));
  EXPECT_EQ(DisplayNames(settings), Column(list, 0));
  // The button works on the focused row, which after the drop is still "nazev": it goes from index
  // 2 to 1, and the focus goes with it.
  dvtest::Click(page, IDC_OUTPUT_UP);
  Pump();
  EXPECT_EQ(DisplayNames(settings), (Lines{"cena", "nazev", "den", "ok"}));
  EXPECT_EQ(Column(list, 0), DisplayNames(settings));
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 1);

  // The price shown with two decimals and a query field, after one refused OK.
  Focus(list, 0);
  std::string refused;
  // Three steps for two windows: the format dialog stays open behind the refusal, so the third
  // step finds the same dialog again by its caption.
  dvtest::ModalScript script;
  script.Then("Vlastnosti sloupce typu Real",
              [&](HWND dialog) {
                EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_170_real"));
                Choose(dialog, IDC_FORMAT_COMBO, "desetinný");
                EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_FORMAT_DIGITS)));
                // An empty number of decimals is what makes the first OK fail.
                SetDlgItemTextW(dialog, IDC_FORMAT_DIGITS, L"");
                CheckDlgButton(dialog, IDC_FORMAT_QUERY_FIELD, BST_CHECKED);
                // Posted, not sent: OK opens the refusal box, and a sent message would not return
                // until that box closed, while the script must leave this step to answer it.
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
              })
      .Then(kErrorCaption,
            [&](HWND box) {
              refused = Text(GetDlgItem(box, 0xFFFF));
              dvtest::Click(box, IDOK);
            })
      .Then("Vlastnosti sloupce typu Real", [&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_FORMAT_DIGITS, L"2");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      });
  EXPECT_TRUE(script.Run([&] { dvtest::Click(page, IDC_OUTPUT_PROPERTIES); }));
  EXPECT_EQ(refused, "Zadejte, kolik číslic za desetinnou čárkou má být zobrazeno v tomto sloupci.");
  // A negative format means that many fixed decimals: the 2 typed in the dialog is stored as -2
  // and shown in the list as "desetinný .2".
  EXPECT_EQ(settings.display[0].format, -2);
  EXPECT_EQ(settings.display[0].query_field, kQueryFieldOn);
  EXPECT_EQ(Cell(list, 0, 2), "desetinný .2");
  EXPECT_EQ(Cell(list, 0, 3), "ano");
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_168_formats"));

  page = sheet.Next();
  ASSERT_NE(GetDlgItem(page, IDC_PAGING_ALL), nullptr) << "the paging page";
  EXPECT_FALSE(Enabled(page, IDC_PAGING_FIRST)) << "query fields rule out the first records";
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_PAGING_ALL), BST_CHECKED);
  EXPECT_FALSE(Enabled(page, IDC_PAGING_PAGE_SIZE));
  dvtest::Click(page, IDC_PAGING_PAGES);
  Pump();
  EXPECT_TRUE(Enabled(page, IDC_PAGING_PAGE_SIZE));
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_PAGING_ALL), BST_UNCHECKED);
  // Choosing pages moves the focus into the size box. GetFocus reports it because the sheet
  // belongs to the test's own thread.
  EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_PAGING_PAGE_SIZE));
  EXPECT_EQ(sheet.Refusal(PSBTN_FINISH),
            "Zadejte, po kolika záznamech mají být zobrazeny údaje z vybraného zdroje dat.");
  SetDlgItemTextW(page, IDC_PAGING_PAGE_SIZE, L"10");
  dvtest::Click(page, IDC_PAGING_WHITE);
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_169_paging"));
  EXPECT_TRUE(sheet.Finish());
  // The field holds the page size itself, so paging by ten records is simply 10.
  EXPECT_EQ(wizard.settings().paging, 10);
  EXPECT_EQ(wizard.settings().white_background, 1);
  EXPECT_EQ(wizard.cancelled(), 0);
  EXPECT_EQ(wizard.settings().source_name, "zbozi");
}

// Covers the other two kinds of source: a new query, whose name is checked for being empty and for
// being taken, and an existing query, whose formats page has one column fewer. Going back to a
// table at the end must rebuild the columns.
TEST_F(DataDisplayWindowsTest, AQuerySourceHasNoQueryFieldsAndNewQueriesAreChecked) {
  FW_Output wizard(nullptr, connection(), nullptr);
  OutputSheet sheet(wizard);
  HWND page = sheet.page();
  dvtest::Click(page, IDC_OUTPUT_NEW_QUERY_RADIO);
  Pump();
  EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_OUTPUT_NEW_QUERY));
  EXPECT_EQ(sheet.Refusal(PSBTN_NEXT), "Zadejte jméno nového dotazu.");
  SetDlgItemTextW(page, IDC_OUTPUT_NEW_QUERY, L"levne");
  EXPECT_EQ(sheet.Refusal(PSBTN_NEXT),
            "Dotaz se jménem levne už v aplikaci existuje. Zadejte jiné jméno dotazu.");
  EXPECT_EQ(sheet.page(), page);
  // Choosing in the combo also moves the radio off the new query, so the name still typed there is
  // no longer checked and Next passes.
  Choose(page, IDC_OUTPUT_QUERY, "levne");
  page = sheet.Next();
  HWND list = sheet.list();
  EXPECT_EQ(Column(list, 0), (Lines{"nazev", "cena"}));
  dvtest::Click(page, IDC_OUTPUT_SELECT_ALL);
  page = sheet.Next();
  list = sheet.list();
  HWND header = ListView_GetHeader(list);
  EXPECT_EQ(Header_GetItemCount(header), 3) << "no query field column for a query";
  Focus(list, 1);
  EXPECT_TRUE(Enabled(page, IDC_OUTPUT_PROPERTIES));
  // Back to the source: another table drops the displayed columns it lacks.
  sheet.Back();
  // The second Back: the first went from the formats to the columns, this one reaches the source
  // page.
  page = sheet.Back();
  Choose(page, IDC_OUTPUT_TABLE, "zbozi");
  page = sheet.Next();
  EXPECT_EQ(Column(sheet.list(), 0), (Lines{"nazev", "cena", "den", "ok", "kusy"}));
  EXPECT_EQ(wizard.settings().source_kind, kSourceTable);
}

TEST_F(DataDisplayWindowsTest, AKeptConfigurationRunsAgainWithItsPagesFilledIn) {
  FW_Output first(nullptr, connection(), nullptr);
  // The answers are filled in directly, as if the pages had left them, so that this test depends
  // only on saving, loading and showing them.
  OutputSettings& kept = first.settings();
  kept.source_name = "zbozi";
  kept.source_kind = kSourceTable;
  kept.paging = 10;
  kept.white_background = 1;
  kept.columns = {WizardColumn("nazev", static_cast<int>(ValueKind::kString), 40, 40),
                  WizardColumn("cena", static_cast<int>(ValueKind::kReal), 0, 0),
                  WizardColumn("den", static_cast<int>(ValueKind::kDate), 0, 0),
                  WizardColumn("ok", static_cast<int>(ValueKind::kBoolean), 0, 0),
                  WizardColumn("kusy", static_cast<int>(ValueKind::kInteger), 0, 0)};
  kept.columns[0].selected = kept.columns[1].selected = 1;
  // The reverse of the order in `columns`, so a page that rebuilt the list from the source's
  // columns would show "nazev" first and fail the check below.
  kept.display = {FWO_selcol(kept.columns[1], true), FWO_selcol(kept.columns[0], true)};
  // Stands for the accounting format with three decimals, shown as "účetní .3"; compare the
  // negative values for plain decimals, such as -2.
  kept.display[0].format = 103;
  kept.display[0].query_field = kQueryFieldOn;
  SavedConfiguration entry;
  ASSERT_TRUE(first.Save(entry));
  FW_Output again(nullptr, connection(), nullptr);
  // Loading into a second wizard shows that the entry alone carries the answers; nothing is shared
  // with `first`.
  ASSERT_TRUE(again.Load(entry));

  OutputSheet sheet(again);
  HWND page = sheet.page();
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_OUTPUT_TABLE_RADIO), BST_CHECKED);
  EXPECT_EQ(Text(GetDlgItem(page, IDC_OUTPUT_TABLE)), "zbozi");
  page = sheet.Next();
  HWND list = sheet.list();
  // An ASSERT, because the loop below reads five rows and makes sense only if they are there.
  ASSERT_EQ(Column(list, 0), (Lines{"nazev", "cena", "den", "ok", "kusy"}));
  std::vector<bool> checks;
  for (int row = 0; row < 5; ++row) checks.push_back(IsColumnRowChecked(list, row));
  EXPECT_EQ(checks, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_167_kept"));
  page = sheet.Next();
  list = sheet.list();
  EXPECT_EQ(Column(list, 0), (Lines{"cena", "nazev"})) << "the kept order";
  EXPECT_EQ(Column(list, 2), (Lines{"účetní .3", "normální"}));
  EXPECT_EQ(Column(list, 3), (Lines{"ano", "ne"}));
  page = sheet.Next();
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_PAGING_PAGES), BST_CHECKED);
  EXPECT_EQ(Text(GetDlgItem(page, IDC_PAGING_PAGE_SIZE)), "10");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_PAGING_WHITE), BST_CHECKED);
  EXPECT_TRUE(dvtest::CaptureWindow(sheet.sheet(), "page_169_kept"));
  EXPECT_TRUE(sheet.Finish());
  EXPECT_EQ(again.settings().paging, 10);
  // Passing through every page without touching anything must leave the kept order as it was.
  EXPECT_EQ(DisplayNames(again.settings()), (Lines{"cena", "nazev"}));
}

TEST_F(DataDisplayWindowsTest, TheFormatDialogPerType) {
  struct Case {
    const char* what;
    int type;
    int query_field;
    const char* caption;
    // Zero for an integer, which has no formats to choose from; its combo is then disabled and
    // only the query field box is left to set.
    int entries;  // in the combo
    bool combo_enabled;
    bool query_box;
    const char* shot;
  } cases[] = {
      {"a date", static_cast<int>(ValueKind::kDate), kQueryFieldOff, "Vlastnosti sloupce typu Date",
       6, true, true, "dialog_170_date"},
      {"a timestamp of a query", static_cast<int>(ValueKind::kTimestamp), kQueryFieldNone,
       "Vlastnosti sloupce typu Timestamp", 18, true, false, "dialog_170_timestamp"},
      {"an integer", static_cast<int>(ValueKind::kInteger), kQueryFieldOff,
       "Vlastnosti sloupce typu Integer", 0, false, true, "dialog_170_integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FWO_selcol column;
    column.name = "sloupec";
    column.type = c.type;
    column.format = DefaultFormat(c.type);
    column.query_field = c.query_field;
    // Starts at a value no combo can report, so a step that never ran is not mistaken for the
    // integer's expected 0 entries.
    int entries = -1;
    bool enabled = false, box = false;
    std::vector<std::pair<int, int>> popups;
    dvtest::ModalScript script;
    script.Then(c.caption, [&](HWND dialog) {
      HWND combo = GetDlgItem(dialog, IDC_FORMAT_COMBO);
      entries = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
      enabled = IsWindowEnabled(combo) != FALSE;
      box = IsWindowVisible(GetDlgItem(dialog, IDC_FORMAT_QUERY_FIELD)) != FALSE;
      EXPECT_TRUE(dvtest::CaptureWindow(dialog, c.shot));
      // F1 over OK and the context menu over Storno ask their pop-up topics.
      g_popup_topics.clear();
      HELPINFO help{};
      help.cbSize = sizeof(help);
      help.iContextType = HELPINFO_WINDOW;
      help.iCtrlId = IDOK;
      help.hItemHandle = GetDlgItem(dialog, IDOK);
      // Both help messages are sent, not posted, so their topics are already recorded when
      // `g_popup_topics` is copied below.
      SendMessageW(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
      SendMessageW(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)),
                   0);
      popups = g_popup_topics;
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    int result = 0;
    EXPECT_TRUE(script.Run([&] { result = AskColumnFormat(nullptr, GetModuleHandleW(nullptr), column); }));
    // AskColumnFormat gives 1 after OK and 2 after Cancel.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(enabled, c.combo_enabled);
    EXPECT_EQ(box, c.query_box);
    // Pairs of control id and help topic, in the order asked: F1 on OK first, then the context
    // menu on Storno.
    EXPECT_EQ(popups, (std::vector<std::pair<int, int>>{{IDOK, 3050}, {IDCANCEL, 3051}}));
  }
  // A Boolean without a query field opens no dialog.
  FWO_selcol flag;
  flag.type = static_cast<int>(ValueKind::kBoolean);
  flag.query_field = kQueryFieldNone;
  // The same result as a cancelled dialog. No script is set up here, so a dialog that did open
  // would have nobody to close it.
  EXPECT_EQ(AskColumnFormat(nullptr, GetModuleHandleW(nullptr), flag), 2);

  // Cancel after a refused OK keeps the query field that OK took.
  FWO_selcol money;
  money.type = static_cast<int>(ValueKind::kMoney);
  // The dialog shows the stored -3 as "3" in the digits box, without the sign.
  money.format = -3;
  money.query_field = kQueryFieldOff;
  std::string refused;
  dvtest::ModalScript script;
  script.Then("Vlastnosti sloupce typu Money",
              [&](HWND dialog) {
                EXPECT_EQ(Text(GetDlgItem(dialog, IDC_FORMAT_DIGITS)), "3");
                // Zero decimals is refused with a different message from an empty box: the number
                // has to be positive.
                SetDlgItemTextW(dialog, IDC_FORMAT_DIGITS, L"0");
                CheckDlgButton(dialog, IDC_FORMAT_QUERY_FIELD, BST_CHECKED);
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
              })
      .Then(kErrorCaption,
            [&](HWND box) {
              refused = Text(GetDlgItem(box, 0xFFFF));
              dvtest::Click(box, IDOK);
            })
      .Then("Vlastnosti sloupce typu Money",
            [&](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  int result = 0;
  EXPECT_TRUE(script.Run([&] { result = AskColumnFormat(nullptr, GetModuleHandleW(nullptr), money); }));
  EXPECT_EQ(result, 2);
  EXPECT_EQ(refused, "Počet číslic za desetinnou čárkou musí být kladný!");
  EXPECT_EQ(money.query_field, kQueryFieldOn);
  // Unlike the query field, the format is untouched by the refused OK: the typed 0 never replaces
  // -3.
  EXPECT_EQ(money.format, -3);
  EXPECT_TRUE(dvtest::WriteGallery());
}

}  // namespace
}  // namespace dv::ui
