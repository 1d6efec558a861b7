// The data display wizard under Wine, run from the catalogue as the environment runs it:
// its pages and the column format dialog driven by messages (the space bar, combo choices,
// drags past the end and between rows, buttons) over a table of the SQLite kernel,
// photographed, then the final sheet on to the generated listing and its rights; and a kept
// configuration run again with its pages filled in, generating again.
#include <winsock2.h>
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_run_fixture.h"
#include "common/value_kind.h"
#include "designer/www_object_store.h"
#include "dvkernel.h"
#include "form_wizard_test_support.h"
#include "modal_script.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "wizard_page_steps.h"
#include "wizards/data_display/fw_output.h"
#include "wizards/framework/configuration_storage.h"
#include "wizards/ui/data_display_ids.h"
#include "wizards/ui/final_sheet_ids.h"
#include "wizards/ui/form_wizard_ids.h"

namespace {

using dvtest::Below;
using dvtest::Checks;
using dvtest::ChooseCombo;
using dvtest::Click;
using dvtest::ComboIndexOf;
using dvtest::CurrentPage;
using dvtest::ExpectMessage;
using dvtest::FocusRow;
using dvtest::kFormWizardCaption;
using dvtest::kPastDragSlack;
using dvtest::ListColumn;
using dvtest::ListRowPoint;
using dvtest::ModalScript;
using dvtest::OpenFromCatalogue;
using dvtest::PastTheEnd;
using dvtest::PostClick;
using dvtest::PressMouse;
using dvtest::PressSpace;
using dvtest::SetCheck;
using dvtest::SetText;
constexpr auto TextOf = dvtest::WindowTextOf;
using Lines = std::vector<std::string>;

const char kDisplayCaption[] = "Průvodce vytvořením šablony pro zobrazení dat";
const char kErrorCaption[] = "Průvodce - chyba";
const char kRealFormatCaption[] = "Vlastnosti sloupce typu Real";
// The one WWW object the wizard generates, as the objects page names it.
const char kListingObject[] = "output1";
// The connector's condition of the price's query field: its value bound, never spliced.
const char kPriceCondition[] =
    "+ WHERE ((str2real(\"%?cena_q%\") IS NULL)OR(`cena`=str2real(\"%?cena_q%\")))";

void Capture(HWND window, const char* name) { EXPECT_TRUE(dvtest::CaptureWindow(window, name)); }

HWND DisplayList(HWND sheet) { return GetDlgItem(CurrentPage(sheet), IDC_OUTPUT_COLUMN_LIST); }

// Whether `text` holds every one of `pieces`; the missing ones are reported.
void ExpectPieces(const std::string& text, const Lines& pieces) {
  for (const std::string& piece : pieces) {
    EXPECT_NE(text.find(piece), std::string::npos) << "missing: " << piece << "\nin:\n" << text;
  }
}

// Whether the rights give every column the read right (two bits a column, 0x55 a byte of
// four); the flags byte is not looked at.
bool ReadsEveryColumn(const std::vector<uint8_t>& rights) {
  for (size_t byte = 1; byte < rights.size(); ++byte) {
    if ((rights[byte] & 0x55) != 0x55) return false;
  }
  return rights.size() == static_cast<size_t>(DV_RIGHTS_RECORD);
}

class DataDisplayCatalogueTest : public dvtest::CatalogueRunTest {
 protected:
  void SetUp() override {
    CatalogueRunTest::SetUp();
    Exec("CREATE TABLE zbozi (nazev CHAR(40), cena REAL, den DATE, ok BOOLEAN, kusy INTEGER)");
  }

  // The final sheet from its objects page on: the listing object offered, the webserver
  // chosen, the web user made, the code delivered nowhere, and the answers kept under
  // `keep` (not kept when empty).
  void GenerateOnFinalSheet(ModalScript& script, const std::string& keep, const char* shot) {
    script.Then(kFormWizardCaption, [shot](HWND sheet) {
      HWND page = CurrentPage(sheet);
      HWND list = GetDlgItem(page, IDC_OBJECTS_LIST);
      ASSERT_NE(list, nullptr) << "the objects page";
      EXPECT_EQ(TextOf(GetDlgItem(page, IDC_OBJECTS_SUMMARY)),
                "HTML tagu <A>, pomocí kterého lze zobrazit požadované údaje z databáze.");
      EXPECT_EQ(ListColumn(list, 0), (Lines{kListingObject}));
      EXPECT_EQ(ListColumn(list, 1), (Lines{"zobrazí požadované údaje"}));
      Capture(sheet, (std::string("catalogue_page_154_") + shot).c_str());
      PostMessageW(GetDlgItem(page, IDC_OBJECTS_CHOOSE), BM_CLICK, 0, 0);
    });
    dvtest::ChooseWebserver(script);
    script
        .Then(kFormWizardCaption,
              [](HWND sheet) {
                EXPECT_NE(
                    TextOf(GetDlgItem(CurrentPage(sheet), IDC_OBJECTS_WEBSERVER)).find("127.0.0.1"),
                    std::string::npos);
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
              })
        .Then("Vytvoření uživatele `__web`",
              [](HWND dialog) {
                SetText(dialog, IDC_WEB_PASSWORD, "tajné");
                SetText(dialog, IDC_WEB_PASSWORD_COPY, "tajné");
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
              })
        .Then("Generuji", [](HWND) {})
        .Then(kFormWizardCaption,
              [](HWND sheet) {
                HWND page = CurrentPage(sheet);
                ASSERT_NE(GetDlgItem(page, IDC_HTML_SAVE), nullptr) << "the HTML code page";
                for (int box : {IDC_HTML_TEXT_WINDOW, IDC_HTML_CLIPBOARD, IDC_HTML_SAVE}) {
                  SetCheck(page, box, false);
                }
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
              })
        .Then(kFormWizardCaption, [keep, shot](HWND sheet) {
          HWND page = CurrentPage(sheet);
          ASSERT_NE(GetDlgItem(page, IDC_KEEP_YES), nullptr) << "the keeping page";
          if (keep.empty()) {
            Click(page, IDC_KEEP_NO);
          } else {
            Click(page, IDC_KEEP_YES);
            HWND name = GetDlgItem(page, IDC_KEEP_NAME);
            SetWindowTextW(name, platform::Utf8ToWide(keep).c_str());
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_KEEP_NAME, CBN_EDITCHANGE),
                         reinterpret_cast<LPARAM>(name));
            SetText(page, IDC_KEEP_DESCRIPTION, "Zboží po deseti");
          }
          Capture(sheet, (std::string("catalogue_page_173_") + shot).c_str());
          PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        });
  }

  // Runs the wizard through `script` and on through the final sheet (see above); the
  // listing object's stored text, after its rights are checked.
  std::string RunThroughFinalSheet(ModalScript& script, const std::string& keep, const char* shot) {
    GenerateOnFinalSheet(script, keep, shot);
    EXPECT_EQ(RunWizard(script), 1);
    EXPECT_TRUE(ReadsEveryColumn(WebUserRecordRights("zbozi")));
    return ListingText();
  }

  // The stored definition of the listing object; empty when it does not exist.
  std::string ListingText() {
    DvNumber number = DV_NO_NUMBER;
    if (ObjectFind(connection(), kListingObject, kDvCategoryWww, &number) != 0) return "";
    std::string text, name;
    EXPECT_EQ(dv::ReadWwwObjectDefinition(connection(), number, &text, &name), 1);
    return text;
  }

  // The read rights of "Web_user" on the records of `table`, as the kernel keeps them.
  std::vector<uint8_t> WebUserRecordRights(const char* table) {
    DvNumber role = DV_NO_NUMBER, source = DV_NO_NUMBER;
    EXPECT_EQ(ObjectFind(connection(), "Web_user", kDvCategoryRole, &role), 0);
    EXPECT_EQ(ObjectFind(connection(), table, kDvCategoryTable, &source), 0);
    std::vector<uint8_t> rights(DV_RIGHTS_RECORD, 0xEE);
    EXPECT_EQ(PrivilegeAccess(connection(), role, kDvCategoryRole, source, -1, DV_ACCESS_READ,
                              rights.data()),
              0);
    return rights;
  }

  // The kept configurations' names, and the answers of the one named `name` as the wizard
  // loads them.
  Lines KeptNames() {
    dv::SavedConfigurationArray kept;
    EXPECT_EQ(dv::LoadSavedConfigurations(kept, connection()), dv::StorageResult::kDone);
    Lines names;
    for (int i = 0; i < kept.Count(); ++i) names.push_back(kept.At(i)->name());
    return names;
  }
  dv::OutputSettings KeptAnswers(const std::string& name) {
    dv::SavedConfigurationArray kept;
    EXPECT_EQ(dv::LoadSavedConfigurations(kept, connection()), dv::StorageResult::kDone);
    dv::FW_Output wizard(nullptr, connection(), nullptr);
    for (int i = 0; i < kept.Count(); ++i) {
      if (kept.At(i)->name() == name) {
        EXPECT_TRUE(wizard.Load(*kept.At(i)));
      }
    }
    return wizard.settings();
  }
};

Lines DisplayNames(const dv::OutputSettings& settings) {
  Lines names;
  for (const dv::FWO_selcol& column : settings.display) names.push_back(column.name);
  return names;
}

TEST_F(DataDisplayCatalogueTest, ATableSourceThroughEveryPageFromTheCatalogue) {
  ModalScript script;
  OpenFromCatalogue(script, dv::kOutputWizardTitle);
  // 166: no source chosen is refused; then the table.
  script
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              EXPECT_EQ(IsDlgButtonChecked(page, IDC_OUTPUT_TABLE_RADIO), BST_CHECKED);
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      .Then(kErrorCaption, ExpectMessage("Vyberte tabulku, ze které budou zobrazeny údaje."))
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              ChooseCombo(page, IDC_OUTPUT_TABLE, ComboIndexOf(page, IDC_OUTPUT_TABLE, "zbozi"));
              EXPECT_EQ(IsDlgButtonChecked(page, IDC_OUTPUT_TABLE_RADIO), BST_CHECKED);
              Capture(sheet, "catalogue_page_166_source");
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      // 167: every column checked, then "kusy" unchecked by the space bar.
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              HWND list = GetDlgItem(page, IDC_OUTPUT_COLUMN_LIST);
              EXPECT_EQ(ListColumn(list, 0), (Lines{"nazev", "cena", "den", "ok", "kusy"}));
              Click(page, IDC_OUTPUT_SELECT_ALL);
              FocusRow(list, 4);
              PressSpace(list);
            })
      .Then(kDisplayCaption,
            [](HWND sheet) {
              EXPECT_EQ(Checks(DisplayList(sheet)),
                        (std::vector<bool>{true, true, true, true, false}));
              Capture(sheet, "catalogue_page_167_columns");
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      // 168: the checked columns; the price's format and query field from dialog 170.
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              HWND list = GetDlgItem(page, IDC_OUTPUT_COLUMN_LIST);
              EXPECT_EQ(ListColumn(list, 0), (Lines{"nazev", "cena", "den", "ok"}));
              FocusRow(list, 1);
              PostClick(page, IDC_OUTPUT_PROPERTIES);
            })
      .Then(kRealFormatCaption,
            [](HWND dialog) {
              HWND combo = GetDlgItem(dialog, IDC_FORMAT_COMBO);
              ChooseCombo(
                  dialog, IDC_FORMAT_COMBO,
                  static_cast<int>(SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(L"desetinn"))));
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_FORMAT_DIGITS)));
              SetText(dialog, IDC_FORMAT_DIGITS, "2");
              Click(dialog, IDC_FORMAT_QUERY_FIELD);
              Capture(dialog, "catalogue_dialog_170_real");
              PostClick(dialog, IDOK);
            })
      // The name dragged past the end becomes the last displayed column.
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND list = DisplayList(sheet);
              EXPECT_EQ(ListColumn(list, 2)[1], "desetinný .2");
              EXPECT_EQ(ListColumn(list, 3)[1], "ano");
              Capture(sheet, "catalogue_page_168_formats");
              PressMouse(list, WM_LBUTTONDOWN, ListRowPoint(list, 0));
              PressMouse(list, WM_MOUSEMOVE, Below(ListRowPoint(list, 0), kPastDragSlack));
            })
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND list = DisplayList(sheet);
              PressMouse(list, WM_MOUSEMOVE, PastTheEnd(list));
            })
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND list = DisplayList(sheet);
              PressMouse(list, WM_LBUTTONUP, PastTheEnd(list));
            })
      // Then the Boolean dragged up onto the date's row takes its place.
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND list = DisplayList(sheet);
              EXPECT_EQ(ListColumn(list, 0), (Lines{"cena", "den", "ok", "nazev"}));
              EXPECT_EQ(ListColumn(list, 2)[0], "desetinný .2") << "the format moves with its row";
              PressMouse(list, WM_LBUTTONDOWN, ListRowPoint(list, 2));
              PressMouse(list, WM_MOUSEMOVE, Below(ListRowPoint(list, 2), -kPastDragSlack));
            })
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND list = DisplayList(sheet);
              PressMouse(list, WM_MOUSEMOVE, ListRowPoint(list, 1));
            })
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND list = DisplayList(sheet);
              PressMouse(list, WM_LBUTTONUP, ListRowPoint(list, 1));
            })
      .Then(kDisplayCaption,
            [](HWND sheet) {
              EXPECT_EQ(ListColumn(DisplayList(sheet), 0), (Lines{"cena", "ok", "den", "nazev"}));
              Capture(sheet, "catalogue_page_168_dragged");
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      // 169: pages of ten records on a white background; the query field rules out the
      // first records.
      .Then(kDisplayCaption, [](HWND sheet) {
        HWND page = CurrentPage(sheet);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PAGING_FIRST)));
        Click(page, IDC_PAGING_PAGES);
        SetText(page, IDC_PAGING_PAGE_SIZE, "10");
        Click(page, IDC_PAGING_WHITE);
        Capture(sheet, "catalogue_page_169_paging");
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
      });
  std::string listing = RunThroughFinalSheet(script, "Ceník", "listing");

  // The listing in the object's text: the connector pages by start and count, selects the
  // displayed columns in their order narrowed by the price's query field, and cites the
  // price with two decimals.
  ExpectPieces(listing, {"<%dvc%>\r\nSQLStatement: sel_1[%start%+%count%]\r\n",
                         "+ SELECT `cena`,`ok`,`den`,`nazev`\r\n+ FROM `zbozi`\r\n",
                         kPriceCondition, "<INPUT TYPE=\"TEXT\" NAME=\"cena_q\"", "<%`cena`;-2%>",
                         "<STRONG>Záznamy z tabulky zbozi</STRONG>"});
  // The answers kept as the pages left them.
  EXPECT_EQ(KeptNames(), (Lines{"Ceník"}));
  dv::OutputSettings kept = KeptAnswers("Ceník");
  EXPECT_EQ(kept.source_name, "zbozi");
  EXPECT_EQ(DisplayNames(kept), (Lines{"cena", "ok", "den", "nazev"}));
  ASSERT_FALSE(kept.display.empty());
  EXPECT_EQ(kept.display[0].format, -2);
  EXPECT_EQ(kept.display[0].query_field, dv::kQueryFieldOn);
  EXPECT_EQ(kept.paging, 10);
  EXPECT_EQ(kept.white_background, 1);
  EXPECT_TRUE(dvtest::WriteGallery());
}

TEST_F(DataDisplayCatalogueTest, AKeptConfigurationRunsAgainWithItsPagesFilledIn) {
  dv::FW_Output first(nullptr, connection(), nullptr);
  dv::OutputSettings& kept = first.settings();
  kept.source_name = "zbozi";
  kept.source_kind = dv::kSourceTable;
  kept.paging = 10;
  kept.white_background = 1;
  auto column = [](const char* name, dv::ValueKind kind, int length) {
    return dv::WizardColumn(name, static_cast<int>(kind), length, length);
  };
  kept.columns = {column("nazev", dv::ValueKind::kString, 40),
                  column("cena", dv::ValueKind::kReal, 0), column("den", dv::ValueKind::kDate, 0),
                  column("ok", dv::ValueKind::kBoolean, 0),
                  column("kusy", dv::ValueKind::kInteger, 0)};
  kept.columns[0].selected = kept.columns[1].selected = 1;
  kept.display = {dv::FWO_selcol(kept.columns[1], true), dv::FWO_selcol(kept.columns[0], true)};
  kept.display[0].format = 103;
  kept.display[0].query_field = dv::kQueryFieldOn;
  auto* entry = new dv::SavedConfiguration;
  entry->SetName("Ceník");
  ASSERT_TRUE(entry->SetDescription("Zboží po deseti"));
  ASSERT_TRUE(first.Save(*entry));
  StoreKept(entry);

  ModalScript script;
  OpenFromCatalogue(script, "Ceník");
  script
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND page = CurrentPage(sheet);
              EXPECT_EQ(IsDlgButtonChecked(page, IDC_OUTPUT_TABLE_RADIO), BST_CHECKED);
              EXPECT_EQ(TextOf(GetDlgItem(page, IDC_OUTPUT_TABLE)), "zbozi");
              Capture(sheet, "catalogue_page_166_kept");
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      .Then(kDisplayCaption,
            [](HWND sheet) {
              EXPECT_EQ(Checks(DisplayList(sheet)),
                        (std::vector<bool>{true, true, false, false, false}));
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      .Then(kDisplayCaption,
            [](HWND sheet) {
              HWND list = DisplayList(sheet);
              EXPECT_EQ(ListColumn(list, 0), (Lines{"cena", "nazev"})) << "the kept order";
              EXPECT_EQ(ListColumn(list, 2), (Lines{"účetní .3", "normální"}));
              EXPECT_EQ(ListColumn(list, 3), (Lines{"ano", "ne"}));
              Capture(sheet, "catalogue_page_168_kept");
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      .Then(kDisplayCaption, [](HWND sheet) {
        HWND page = CurrentPage(sheet);
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_PAGING_PAGES), BST_CHECKED);
        EXPECT_EQ(TextOf(GetDlgItem(page, IDC_PAGING_PAGE_SIZE)), "10");
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_PAGING_WHITE), BST_CHECKED);
        Capture(sheet, "catalogue_page_169_kept");
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
      });
  std::string listing = RunThroughFinalSheet(script, "", "kept");

  // Generated again from the kept answers: their order, the accounting format with three
  // decimals and the price's query field.
  ExpectPieces(listing, {"SQLStatement: sel_1[%start%+%count%]\r\n",
                         "+ SELECT `cena`,`nazev`\r\n+ FROM `zbozi`\r\n", kPriceCondition,
                         "<%`cena`;103%>"});
  EXPECT_EQ(KeptNames(), (Lines{"Ceník"})) << "the kept answers stay as they were";
  EXPECT_TRUE(dvtest::WriteGallery());
}

}  // namespace
