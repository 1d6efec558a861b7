// The form wizard run from the host's path under Wine: dvcedit.dll loaded and bound by name
// as the environment does, a new object made with the form wizard, the e-mail wizard chosen
// in the catalogue, its pages, the final sheet (the objects renamed with F2, the webserver
// chosen, the generation with its web user, role and rights, the HTML code delivered to a
// file, the clipboard, the source window and a failing editor, the answers kept); then a
// second run that renames the kept configuration in the catalogue, runs it, updates its
// description and deletes it on the keeping page.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "designer/ui/new_object_ids.h"
#include "catalog_tree_steps.h"
#include "dvkernel.h"
#include "form_wizard_test_support.h"
#include "kernel_fixture.h"
#include "modal_script.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "wizard_page_steps.h"
#include "wizards/framework/configuration_storage.h"
#include "wizards/ui/final_sheet_ids.h"
#include "wizards/ui/form_wizard_ids.h"
#include "wizards/ui/wizard_page_ids.h"

namespace {

using dvtest::Click;
using dvtest::ModalScript;

const char kNewObject[] = "Vyberte druh nového objektu";
const char kSheet[] = "Form Wizard";
const char kEmailSheet[] = "Formulář pro registraci e-mailů";
const char kQuestion[] = "Průvodce - dotaz";
const char kError[] = "Průvodce - chyba";
const char kInformation[] = "Průvodce - informace";
const char kSourceWindow[] = "Vygenerovaný HTML kód";
const char kSaveAs[] = "Save As";  // the common dialog's own caption

using dvtest::ChooseWebserver;
using dvtest::kWebserverListKey;
using dvtest::SelectItem;
using dvtest::SetCheck;
using dvtest::WindowTextOf;

void SetItemText(HWND dialog, int control, const char* text) {
  SetWindowTextW(GetDlgItem(dialog, control), platform::Utf8ToWide(text).c_str());
}

std::string Cell(HWND list, int row, int column) {
  wchar_t text[256] = {};
  ListView_GetItemText(list, row, column, text, 256);
  return platform::WideToUtf8(text);
}

HWND Page(HWND sheet) {
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}
HWND Item(HWND sheet, int control) {
  return GetDlgItem(Page(sheet), control);
}
void Press(HWND sheet, int button) {
  PostMessageW(sheet, PSM_PRESSBUTTON, button, 0);
}
void Answer(HWND box, int button) {
  PostMessageW(box, WM_COMMAND, button, 0);
}

// Chooses combo item `text` as the user does (the page hears of the change).
void ChooseComboText(HWND page, int control, const char* text) {
  HWND combo = GetDlgItem(page, control);
  std::wstring wide = platform::Utf8ToWide(text);
  LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(wide.c_str()));
  ASSERT_NE(index, CB_ERR) << text;
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

// Types `text` into a combo box's edit field (the page hears of the change).
void TypeComboText(HWND page, int control, const char* text) {
  HWND combo = GetDlgItem(page, control);
  SetWindowTextW(combo, platform::Utf8ToWide(text).c_str());
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(control, CBN_EDITCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

// The common save-file dialog: its file name field takes `path` and OK saves.
void ChooseFile(HWND dialog, const std::string& path, const char* shot) {
  constexpr int kFileNameEdit = 0x480, kFileNameCombo = 0x47c;
  HWND field = GetDlgItem(dialog, kFileNameEdit);
  if (field == nullptr) field = GetDlgItem(dialog, kFileNameCombo);
  ASSERT_NE(field, nullptr) << "no file name field";
  EXPECT_TRUE(dvtest::CaptureWindow(dialog, shot));
  SetWindowTextW(field, platform::Utf8ToWide(path).c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// Two paths of one file (the dialog may spell the case differently).
bool SamePath(const std::string& a, const std::string& b) {
  return CompareStringOrdinal(platform::Utf8ToWide(a).c_str(), -1, platform::Utf8ToWide(b).c_str(),
                              -1, TRUE) == CSTR_EQUAL;
}

// Adds the steps that start F2 editing of row `row` and end it with `name`.
void RenameRow(ModalScript& script, int row, const char* name) {
  script
      .Then(kSheet,
            [row](HWND sheet) {
              HWND list = Item(sheet, IDC_OBJECTS_LIST);
              ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                                    LVIS_SELECTED | LVIS_FOCUSED);
              SetFocus(list);
              PostMessageW(list, WM_KEYDOWN, VK_F2, 0);
            })
      .Then(kSheet, [name](HWND sheet) {
        HWND edit = ListView_GetEditControl(Item(sheet, IDC_OBJECTS_LIST));
        ASSERT_NE(edit, nullptr) << "F2 started no edit";
        SetWindowTextW(edit, platform::Utf8ToWide(name).c_str());
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
      });
}

// The file's bytes, through the wide API (its path is UTF-8).
std::string ReadWholeFile(const std::string& path) {
  std::FILE* file = _wfopen(platform::Utf8ToWide(path).c_str(), L"rb");
  if (file == nullptr) return "<none>";
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "<closed>";
  std::string text = "<none>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = platform::WideToUtf8(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The new web user's password, given twice.
const char kWebUserDialog[] = "Vytvoření uživatele `__web`";
void GiveWebUserPassword(HWND dialog) {
  SetItemText(dialog, IDC_WEB_PASSWORD, "tajné");
  SetItemText(dialog, IDC_WEB_PASSWORD_COPY, "tajné");
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// The steps from the host's new object dialog to page 154 of the e-mail wizard on the
// table "Odběr", or on a new table `new_table` that the generation makes.
ModalScript ToEmailObjectsPage(ModalScript script, const char* new_table = nullptr) {
  script.Then(kSheet, [](HWND sheet) { Press(sheet, PSBTN_NEXT); })
      .Then(kSheet,
            [](HWND sheet) {
              ASSERT_TRUE(SelectItem(Item(sheet, IDC_CATALOG_TREE), kEmailSheet));
              Press(sheet, PSBTN_FINISH);
            })
      .Then(kEmailSheet,
            [new_table](HWND sheet) {
              HWND page = Page(sheet);
              if (new_table != nullptr) {
                Click(page, IDC_EMAIL_NEW_TABLE);
                SetItemText(page, IDC_EMAIL_NEW_NAME, new_table);
              } else {
                ChooseComboText(page, IDC_EMAIL_TABLE, "Odběr");
                ChooseComboText(page, IDC_EMAIL_COLUMN, "adresa");
                ChooseComboText(page, IDC_EMAIL_IP_COLUMN, "odkud");
              }
              Press(sheet, PSBTN_NEXT);
            })
      .Then(kEmailSheet, [](HWND sheet) { Press(sheet, PSBTN_FINISH); });
  return script;
}

// dvcedit.dll and its export of the host's path.
struct Dvcedit {
  HMODULE module = LoadLibraryW(L"dvcedit.dll");
  int(WINAPI* modify_www_object)(void*, int16_t, void*, int) = nullptr;
  Dvcedit() {
    if (module == nullptr) return;
    modify_www_object = reinterpret_cast<int(WINAPI*)(void*, int16_t, void*, int)>(
        reinterpret_cast<void*>(GetProcAddress(module, "modify_www_object")));
  }
  ~Dvcedit() {
    if (module != nullptr) FreeLibrary(module);
  }
};

class FinalSheetWindowsTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    ASSERT_NE(dvcedit_.modify_www_object, nullptr) << "dvcedit.dll did not load";
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWebserverListKey);
    ASSERT_TRUE(
        Sql("CREATE TABLE `Odběr` (`Adresa` CHAR(254), `Odkud` CHAR(60), "
            "`Kdy` TIMESTAMP)"));
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = platform::WideToUtf8(temp) + "dvtest-stránky";
    CreateDirectoryW(platform::Utf8ToWide(folder_).c_str(), nullptr);
    page_file_ = folder_ + "\\přihláška.htm";
    DeleteFileW(platform::Utf8ToWide(page_file_).c_str());
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWebserverListKey);
    DeleteFileW(platform::Utf8ToWide(page_file_).c_str());
    RemoveDirectoryW(platform::Utf8ToWide(folder_).c_str());
    KernelFixture::TearDown();
    EXPECT_TRUE(dvtest::WriteGallery());
  }
  bool Sql(const char* text) {
    uint32_t result = 0;
    return SqlExecute(connection(), text, &result) == 0;
  }
  // The host's "new object" path: the new object dialog with the form wizard box.
  static ModalScript StartFromNewObject() {
    ModalScript script;
    script.Then(kNewObject, [](HWND dialog) {
      Click(dialog, IDC_NEW_FORM_WIZARD);
      Click(dialog, IDOK);
    });
    return script;
  }
  bool Run(ModalScript& script) {
    return script.Run([&] { dvcedit_.modify_www_object(connection(), -1, nullptr, 0); });
  }
  std::vector<std::string> KeptNames() {
    dv::SavedConfigurationArray kept;
    EXPECT_EQ(dv::LoadSavedConfigurations(kept, connection()), dv::StorageResult::kDone);
    std::vector<std::string> names;
    for (int i = 0; i < kept.Count(); ++i) names.push_back(kept.At(i)->name());
    return names;
  }
  DvNumber Find(const char* name, int category) {
    DvNumber number = DV_NO_NUMBER;
    return ObjectFind(connection(), name, category, &number) == 0 ? number : DV_NO_NUMBER;
  }
  Dvcedit dvcedit_;
  std::string folder_;
  std::string page_file_;
};

TEST_F(FinalSheetWindowsTest, AnEmailFormIsGeneratedDeliveredKeptAndItsConfigurationRunAgain) {
  DvNumber taken = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), "obsazeno", kDvCategoryWww, &taken), 0);
  ModalScript script = ToEmailObjectsPage(StartFromNewObject());
  script
      // Back on page 154 shows the wizard's pages again from the last one.
      .Then(kSheet,
            [](HWND sheet) {
              ASSERT_NE(Item(sheet, IDC_OBJECTS_LIST), nullptr);
              Press(sheet, PSBTN_BACK);
            })
      .Then(kEmailSheet,
            [](HWND sheet) {
              EXPECT_NE(Item(sheet, IDC_EMAIL_URL), nullptr);
              Press(sheet, PSBTN_FINISH);
            })
      // Page 154: the one WWW object (its records made again), and no webserver yet.
      .Then(kSheet,
            [](HWND sheet) {
              HWND list = Item(sheet, IDC_OBJECTS_LIST);
              ASSERT_NE(list, nullptr);
              EXPECT_EQ(WindowTextOf(Item(sheet, IDC_OBJECTS_SUMMARY)),
                        "HTML formuláře pro registraci e-mailu");
              ASSERT_EQ(ListView_GetItemCount(list), 1);
              EXPECT_EQ(Cell(list, 0, 0), "email1");
              EXPECT_EQ(Cell(list, 0, 1),
                        "vloží nový záznam do tabulky a sestaví HTML stránku po vložení");
              EXPECT_EQ(WindowTextOf(Item(sheet, IDC_OBJECTS_WEBSERVER)),
                        "Stiskněte tlačítko 'Vybrat...' a vyberte webserver, se kterým budou "
                        "spolupracovat vytvářené objekty.");
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_154_generated_objects"));
              Press(sheet, PSBTN_NEXT);
            })
      .Then(kError, [](HWND box) {
        EXPECT_TRUE(dvtest::CaptureWindow(box, "page_154_no_webserver"));
        Answer(box, IDOK);
      });
  // A taken name is offered for overwriting; No keeps the generated name.
  RenameRow(script, 0, "obsazeno");
  script
      .Then(kQuestion,
            [](HWND box) {
              EXPECT_TRUE(dvtest::CaptureWindow(box, "page_154_name_taken"));
              Answer(box, IDNO);
            })
      .Then(kSheet,
            [](HWND sheet) { EXPECT_EQ(Cell(Item(sheet, IDC_OBJECTS_LIST), 0, 0), "email1"); });
  RenameRow(script, 0, "přihlášky");
  script.Then(kSheet, [](HWND sheet) {
    EXPECT_EQ(Cell(Item(sheet, IDC_OBJECTS_LIST), 0, 0), "přihlášky");
    PostMessageW(Item(sheet, IDC_OBJECTS_CHOOSE), BM_CLICK, 0, 0);
  });
  ChooseWebserver(script);
  script
      .Then(kSheet,
            [](HWND sheet) {
              EXPECT_EQ(WindowTextOf(Item(sheet, IDC_OBJECTS_WEBSERVER)),
                        "Výše uvedené objekty budou spolupracovat s webserverem 127.0.0.1. Jiný "
                        "webserver vyberete tlačítkem 'Vybrat...'.");
              Press(sheet, PSBTN_NEXT);
            })
      // The web user is made first, then the dialog "Generuji" runs the steps.
      .Then(kWebUserDialog, GiveWebUserPassword)
      .Then("Generuji",
            [](HWND dialog) {
              EXPECT_EQ(WindowTextOf(GetDlgItem(dialog, IDC_GENERATING_TEXT)),
                        "Strpení, prosím,\nprovádím operace s databází ...");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_156_generating"));
            })
      // Page 155: a file, the clipboard, the source window and an editor that cannot start.
      .Then(kSheet,
            [this](HWND sheet) {
              HWND page = Page(sheet);
              ASSERT_NE(GetDlgItem(page, IDC_HTML_SAVE), nullptr);
              SetCheck(page, IDC_HTML_TEXT_WINDOW, true);
              SetCheck(page, IDC_HTML_CLIPBOARD, true);
              SetCheck(page, IDC_HTML_SAVE, false);
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_HTML_FILE)));
              SetCheck(page, IDC_HTML_SAVE, true);
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_HTML_FILE)));
              EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_HTML_FILE));
              PostMessageW(GetDlgItem(page, IDC_HTML_BROWSE), BM_CLICK, 0, 0);
            })
      .Then(kSaveAs, [this](HWND dialog) { ChooseFile(dialog, page_file_, "page_155_save_file"); })
      .Then(kSheet,
            [this](HWND sheet) {
              HWND page = Page(sheet);
              EXPECT_TRUE(SamePath(WindowTextOf(GetDlgItem(page, IDC_HTML_FILE)), page_file_));
              SetCheck(page, IDC_HTML_EDITOR, true);
              PostMessageW(GetDlgItem(page, IDC_HTML_CHOOSE_EDITOR), BM_CLICK, 0, 0);
            })
      .Then("Zvolte externí HTML editor",
            [](HWND dialog) {
              SetItemText(dialog, IDC_EDITOR_COMMAND, "nenalezeny-editor.exe %");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_172_external_editor"));
              PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            })
      .Then(kSheet,
            [](HWND sheet) {
              EXPECT_EQ(WindowTextOf(Item(sheet, IDC_HTML_EDITOR_COMMAND)),
                        "nenalezeny-editor.exe %");
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_155_html_output"));
              Press(sheet, PSBTN_NEXT);
            })
      .Then(kInformation,
            [this](HWND box) {
              // The path takes the place of the first %, without quotes and without a shell.
              std::string text = WindowTextOf(GetDlgItem(box, 0xFFFF));
              EXPECT_NE(text.find("nenalezeny-editor.exe " + page_file_), std::string::npos)
                  << text;
              Answer(box, IDOK);
            })
      // Page 173: the answers kept under a typed name.
      .Then(kSheet,
            [](HWND sheet) {
              HWND page = Page(sheet);
              ASSERT_NE(GetDlgItem(page, IDC_KEEP_YES), nullptr);
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_KEEP_NAME)));
              Click(page, IDC_KEEP_YES);
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_KEEP_NAME)));
              EXPECT_EQ(WindowTextOf(GetDlgItem(page, IDC_KEEP_STATUS)),
                        "Parametry budou uschovány pod jménem, které jste ještě nezadal(a).");
              Press(sheet, PSBTN_FINISH);
            })
      .Then(kError,
            [](HWND box) {
              EXPECT_EQ(WindowTextOf(GetDlgItem(box, 0xFFFF)), "Zadejte pojmenování parametrů.");
              Answer(box, IDOK);
            })
      .Then(kSheet, [](HWND sheet) {
        HWND page = Page(sheet);
        TypeComboText(page, IDC_KEEP_NAME, "Přihlášky");
        SetItemText(page, IDC_KEEP_DESCRIPTION, "Přihláška na kurz");
        EXPECT_EQ(WindowTextOf(GetDlgItem(page, IDC_KEEP_STATUS)),
                  "Parametry budou uschovány pod jménem \"Přihlášky\".");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_KEEP_MENU)));
        EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_173_save_parameters"));
        Press(sheet, PSBTN_FINISH);
      });
  ASSERT_TRUE(Run(script));

  // The objects, the web user in its role and the rights.
  DvNumber object = Find("přihlášky", kDvCategoryWww);
  ASSERT_NE(object, DV_NO_NUMBER);
  EXPECT_EQ(Find("email1", kDvCategoryWww), DV_NO_NUMBER);
  DvNumber user = Find("__web", kDvCategoryUser);
  DvNumber role = Find("Web_user", kDvCategoryRole);
  ASSERT_NE(user, DV_NO_NUMBER);
  ASSERT_NE(role, DV_NO_NUMBER);
  uint8_t member = 0;
  ASSERT_EQ(RoleMembershipAccess(connection(), user, role, DV_ACCESS_READ, &member), 0);
  EXPECT_EQ(member, 1);
  std::vector<uint8_t> rights(DV_RIGHTS_RECORD, 0xEE);
  ASSERT_EQ(PrivilegeAccess(connection(), role, kDvCategoryRole, 1, object, DV_ACCESS_READ,
                            rights.data()),
            0);
  std::vector<uint8_t> use_and_read(DV_RIGHTS_RECORD, 0x55);
  use_and_read[0] = 1;
  EXPECT_EQ(rights, use_and_read);
  // The page in its file, with the code on the clipboard and in the source window.
  std::string page = ReadWholeFile(page_file_);
  EXPECT_EQ(page.rfind("<html>\r\n<head><meta", 0), 0u) << page.substr(0, 80);
  EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
  EXPECT_NE(page.find("_fw_isMaskEmail"), std::string::npos);
  std::string clipboard = ClipboardText();
  EXPECT_NE(clipboard.find("_fw_isMaskEmail"), std::string::npos) << clipboard.substr(0, 80);
  EXPECT_NE(page.find(clipboard), std::string::npos);
  HWND source = FindWindowW(L"#32770", platform::Utf8ToWide(kSourceWindow).c_str());
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(GetWindow(source, GW_OWNER), nullptr);
  EXPECT_EQ(WindowTextOf(GetDlgItem(source, IDC_SOURCE_TEXT)), clipboard);
  EXPECT_TRUE(dvtest::CaptureWindow(source, "dialog_157_html_source"));
  // Resized below its least size it keeps 110 x 80 units; the buttons follow the edge.
  SetWindowPos(source, nullptr, 0, 0, 40, 40, SWP_NOMOVE | SWP_NOZORDER);
  dvtest::PumpMessages();
  RECT client = {};
  GetClientRect(source, &client);
  RECT least = {0, 0, 110, 80};
  MapDialogRect(source, &least);
  EXPECT_GE(client.right, least.right);
  EXPECT_GE(client.bottom, least.bottom);
  SetWindowPos(source, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
  dvtest::PumpMessages();
  GetClientRect(source, &client);
  RECT button = {};
  GetWindowRect(GetDlgItem(source, IDC_SOURCE_CLOSE), &button);
  MapWindowPoints(nullptr, source, reinterpret_cast<POINT*>(&button), 2);
  RECT column = {0, 0, 55, 0};
  MapDialogRect(source, &column);
  EXPECT_GE(button.left, client.right - column.right);
  EXPECT_LE(button.right, client.right);
  EXPECT_TRUE(dvtest::CaptureWindow(source, "dialog_157_html_source_resized"));
  // Saved as a page with the user's changes.
  const std::string edited = "<p>Děkujeme</p>\r\n";
  SetWindowTextW(GetDlgItem(source, IDC_SOURCE_TEXT), platform::Utf8ToWide(edited).c_str());
  const std::string source_file = folder_ + "\\zdroj.htm";
  ModalScript save;
  save.Then(kSaveAs, [&](HWND dialog) { ChooseFile(dialog, source_file, "dialog_157_save_as"); });
  ASSERT_TRUE(save.Run([&] { SendMessageW(source, WM_COMMAND, IDC_SOURCE_SAVE_AS, 0); }));
  std::string saved = ReadWholeFile(source_file);
  DeleteFileW(platform::Utf8ToWide(source_file).c_str());
  EXPECT_EQ(saved.rfind("<html>\n<head><meta", 0), 0u) << saved;
  EXPECT_NE(saved.find("<body>\n" + edited + "</body>\n</html>"), std::string::npos) << saved;
  SendMessageW(source, WM_COMMAND, IDC_SOURCE_CLOSE, 0);
  EXPECT_FALSE(IsWindow(source));
  EXPECT_EQ(KeptNames(), (std::vector<std::string>{"Přihlášky"}));

  // The next run: the kept configuration renamed in the catalogue, run, and deleted on the
  // keeping page.
  ModalScript again = StartFromNewObject();
  again.Then(kSheet, [](HWND sheet) { Press(sheet, PSBTN_NEXT); })
      .Then(kSheet,
            [](HWND sheet) {
              HWND tree = Item(sheet, IDC_CATALOG_TREE);
              ASSERT_TRUE(SelectItem(tree, "Přihlášky"));
              EXPECT_EQ(WindowTextOf(Item(sheet, IDC_CATALOG_DESCRIPTION)), "Přihláška na kurz");
              RECT rect = {};
              TreeView_GetItemRect(tree, TreeView_GetSelection(tree), &rect, TRUE);
              PostMessageW(tree, WM_RBUTTONDOWN, MK_RBUTTON,
                           MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
            })
      .ThenMenu([](HWND) { dvtest::TypeKeys({'P'}); })
      .Then("Přejmenování konfigurace",
            [](HWND dialog) {
              SetItemText(dialog, IDC_RENAME_NAME, "Kurz");
              PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            })
      .Then(kSheet,
            [](HWND sheet) {
              ASSERT_TRUE(SelectItem(Item(sheet, IDC_CATALOG_TREE), "Kurz"));
              Press(sheet, PSBTN_FINISH);
            })
      // The wizard's pages with the kept answers.
      .Then(kEmailSheet,
            [](HWND sheet) {
              HWND combo = Item(sheet, IDC_EMAIL_TABLE);
              EXPECT_EQ(WindowTextOf(combo), "Odběr");
              Press(sheet, PSBTN_NEXT);
            })
      .Then(kEmailSheet, [](HWND sheet) { Press(sheet, PSBTN_FINISH); })
      .Then(kSheet,
            [](HWND sheet) {
              // The webserver chosen in the first run is still selected.
              EXPECT_NE(WindowTextOf(Item(sheet, IDC_OBJECTS_WEBSERVER)).find("127.0.0.1"),
                        std::string::npos);
              Press(sheet, PSBTN_NEXT);
            })
      .Then(kSheet,
            [](HWND sheet) {
              HWND page = Page(sheet);
              ASSERT_NE(GetDlgItem(page, IDC_HTML_SAVE), nullptr);
              for (int box : {IDC_HTML_TEXT_WINDOW, IDC_HTML_CLIPBOARD, IDC_HTML_SAVE}) {
                SetCheck(page, box, false);
              }
              Press(sheet, PSBTN_NEXT);
            })
      .Then(kSheet,
            [](HWND sheet) {
              HWND page = Page(sheet);
              Click(page, IDC_KEEP_YES);
              ChooseComboText(page, IDC_KEEP_NAME, "Kurz");
              EXPECT_EQ(WindowTextOf(GetDlgItem(page, IDC_KEEP_DESCRIPTION)), "Přihláška na kurz");
              EXPECT_EQ(WindowTextOf(GetDlgItem(page, IDC_KEEP_STATUS)),
                        "Parametry budou uschovány pod jménem \"Kurz\", a tím budou přepsány "
                        "parametry dříve uschované pod tímto jménem.");
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_KEEP_MENU)));
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_173_kept_entry_chosen"));
              Press(sheet, PSBTN_FINISH);
            })
      // Not overwritten: the page stays.
      .Then(kQuestion,
            [](HWND box) {
              EXPECT_EQ(WindowTextOf(GetDlgItem(box, 0xFFFF)),
                        "Chcete přepsat dříve uschované parametry \"Kurz\" novými?");
              Answer(box, IDNO);
            })
      .Then(kSheet,
            [](HWND sheet) {
              HWND page = Page(sheet);
              ASSERT_NE(GetDlgItem(page, IDC_KEEP_MENU), nullptr);
              SetItemText(page, IDC_KEEP_DESCRIPTION, "Kurz pro začátečníky");
              PostMessageW(GetDlgItem(page, IDC_KEEP_MENU), BM_CLICK, 0, 0);
            })
      .ThenMenu([](HWND) { dvtest::TypeKeys({'A'}); })
      .Then(kSheet,
            [](HWND sheet) {
              // The entry took the description: chosen again, it shows it.
              HWND page = Page(sheet);
              SetItemText(page, IDC_KEEP_DESCRIPTION, "");
              ChooseComboText(page, IDC_KEEP_NAME, "Kurz");
              EXPECT_EQ(WindowTextOf(GetDlgItem(page, IDC_KEEP_DESCRIPTION)),
                        "Kurz pro začátečníky");
              PostMessageW(GetDlgItem(page, IDC_KEEP_MENU), BM_CLICK, 0, 0);
            })
      .ThenMenu([](HWND menu) {
        EXPECT_TRUE(dvtest::CaptureWindow(menu, "menu_173_kept_entry"));
        dvtest::TypeKeys({'O'});
      })
      .Then(kQuestion,
            [](HWND box) {
              EXPECT_EQ(WindowTextOf(GetDlgItem(box, 0xFFFF)),
                        "Skutečně smazat vybrané parametry?");
              Answer(box, IDYES);
            })
      .Then(kSheet, [](HWND sheet) {
        HWND page = Page(sheet);
        EXPECT_EQ(SendDlgItemMessageW(page, IDC_KEEP_NAME, CB_GETCOUNT, 0, 0), 0);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_KEEP_MENU)));
        Click(page, IDC_KEEP_NO);
        Press(sheet, PSBTN_FINISH);
      });
  ASSERT_TRUE(Run(again));
  EXPECT_TRUE(KeptNames().empty());
  // The kept answers made the form again under the wanted name.
  EXPECT_NE(Find("email1", kDvCategoryWww), DV_NO_NUMBER);
}

// The question a common dialog asks over itself (its caption is the dialog's business):
// a timer watches for the message box, keeps its text and a screenshot, gives it `answer`
// and, after No, leaves the dialog too.
struct DialogQuestion {
  HWND dialog = nullptr;
  int answer = IDYES;
  std::string shot;
  std::string text;
  bool answered = false;
};
DialogQuestion question_watch;

BOOL CALLBACK FindQuestionBox(HWND window, LPARAM found) {
  wchar_t type[16] = {};
  GetClassNameW(window, type, 16);
  if (window == question_watch.dialog || !IsWindowVisible(window) || !IsWindowEnabled(window) ||
      std::wstring(type) != L"#32770" || GetDlgItem(window, 0xFFFF) == nullptr) {
    return TRUE;
  }
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void CALLBACK WatchQuestion(HWND, UINT, UINT_PTR timer, DWORD) {
  DialogQuestion& watch = question_watch;
  if (watch.answered) {
    // After No the dialog is back; the user leaves it.
    if (!IsWindowEnabled(watch.dialog)) return;
    KillTimer(nullptr, timer);
    PostMessageW(watch.dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindQuestionBox, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return;
  watch.text = WindowTextOf(GetDlgItem(box, 0xFFFF));
  EXPECT_TRUE(dvtest::CaptureWindow(box, watch.shot.c_str()));
  watch.answered = true;
  if (watch.answer == IDYES) KillTimer(nullptr, timer);
  PostMessageW(box, WM_COMMAND, watch.answer, 0);
}

// OK in the save-file dialog on `path`, with the question about the existing file
// answered `answer`.
void ChooseExistingFile(HWND dialog, const std::string& path, int answer, const char* shot) {
  question_watch = DialogQuestion();
  question_watch.dialog = dialog;
  question_watch.answer = answer;
  question_watch.shot = shot;
  SetTimer(nullptr, 0, 100, WatchQuestion);
  ChooseFile(dialog, path, (std::string(shot) + "_dialog").c_str());
}

// Page 155 saving into a page file that exists: the save-file dialog asks; Yes replaces the
// file whole with the new page, No keeps its bytes, and the page then asks for a file name
// again rather than losing the code, and goes on without the file when the user wants.
TEST_F(FinalSheetWindowsTest, AnExistingPageFileIsReplacedWholeOnlyAfterYes) {
  DvNumber web_user = DV_NO_NUMBER;
  ASSERT_EQ(UserCreate(connection(), "__web", "", "", "", "", "", &web_user), 0);
  const std::string old_page = "<p>stará stránka, delší než cokoli, co by v souboru zbylo</p>\r\n";
  const struct {
    int answer;
    const char* shot;
  } cases[] = {
      {IDYES, "page_155_replace_file_yes"},
      {IDNO, "page_155_replace_file_no"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWebserverListKey);
    std::FILE* file = _wfopen(platform::Utf8ToWide(page_file_).c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(old_page.data(), 1, old_page.size(), file);
    std::fclose(file);
    ModalScript script = ToEmailObjectsPage(StartFromNewObject());
    script.Then(kSheet, [](HWND sheet) {
      PostMessageW(Item(sheet, IDC_OBJECTS_CHOOSE), BM_CLICK, 0, 0);
    });
    ChooseWebserver(script);
    script.Then(kSheet, [](HWND sheet) { Press(sheet, PSBTN_NEXT); })
        .Then("Generuji", [](HWND) {})
        .Then(kSheet,
              [](HWND sheet) {
                HWND page = Page(sheet);
                ASSERT_NE(GetDlgItem(page, IDC_HTML_SAVE), nullptr);
                for (int box : {IDC_HTML_TEXT_WINDOW, IDC_HTML_CLIPBOARD, IDC_HTML_EDITOR}) {
                  SetCheck(page, box, false);
                }
                SetCheck(page, IDC_HTML_SAVE, true);
                PostMessageW(GetDlgItem(page, IDC_HTML_BROWSE), BM_CLICK, 0, 0);
              })
        .Then(kSaveAs, [&](HWND dialog) {
          ChooseExistingFile(dialog, page_file_, c.answer, c.shot);
        });
    if (c.answer == IDNO) {
      // Back in the dialog, which the user leaves; the field stays empty, and Next asks for
      // a name and stays until the file box is cleared.
      script.Then(kSheet,
                [](HWND sheet) {
                  EXPECT_EQ(WindowTextOf(Item(sheet, IDC_HTML_FILE)), "");
                  Press(sheet, PSBTN_NEXT);
                })
          .Then(kError,
                [](HWND box) {
                  EXPECT_EQ(WindowTextOf(GetDlgItem(box, 0xFFFF)),
                            "Zadejte název souboru, do kterého má být uložen vygenerovaný HTML "
                            "kód.");
                  EXPECT_TRUE(dvtest::CaptureWindow(box, "page_155_no_file_name"));
                  Answer(box, IDOK);
                })
          .Then(kSheet, [](HWND sheet) {
            HWND page = Page(sheet);
            ASSERT_NE(GetDlgItem(page, IDC_HTML_SAVE), nullptr) << "the page did not stay";
            SetCheck(page, IDC_HTML_SAVE, false);
          });
    } else {
      script.Then(kSheet, [this](HWND sheet) {
        EXPECT_TRUE(SamePath(WindowTextOf(Item(sheet, IDC_HTML_FILE)), page_file_));
      });
    }
    script.Then(kSheet, [](HWND sheet) { Press(sheet, PSBTN_NEXT); })
        .Then(kSheet, [](HWND sheet) {
          ASSERT_NE(Item(sheet, IDC_KEEP_YES), nullptr) << "page 173 not reached";
          Press(sheet, PSBTN_FINISH);
        });
    ASSERT_TRUE(Run(script));
    EXPECT_TRUE(question_watch.answered);
    EXPECT_FALSE(question_watch.text.empty());
    std::string page = ReadWholeFile(page_file_);
    if (c.answer == IDNO) {
      EXPECT_EQ(page, old_page);
      continue;
    }
    // Replaced whole: the new page from its head to its end, nothing of the old bytes.
    EXPECT_EQ(page.rfind("<html>\r\n<head><meta", 0), 0u) << page.substr(0, 80);
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(page.find("_fw_isMaskEmail"), std::string::npos);
    EXPECT_EQ(page.find("stará"), std::string::npos);
    const std::string end = "</body>\r\n</html>\r\n";
    ASSERT_GT(page.size(), end.size());
    EXPECT_EQ(page.substr(page.size() - end.size()), end);
  }
}

// A generation that the kernel refuses in its middle: the e-mail wizard has made its new
// table when the page, renamed onto an object another session is writing, cannot be
// written. The user reads the kernel's reason, nothing of the generation is left, page 154
// stays with Back and Next, and the next try makes everything.
TEST_F(FinalSheetWindowsTest, AGenerationRefusedByTheKernelLeavesNothingAndIsTriedAgain) {
  const std::string held_text = "<p>rozepsáno jinde</p>";
  DvNumber held = PutObject("obsazeno", held_text);
  const std::string held_stored = Stored(held);
  dv::scratch::ConnectionBlock other;
  ASSERT_EQ(dv::scratch::ConnectAsOwner(other.handle(), server_, "App"), "");
  ASSERT_EQ(RecordWriteLock(other.handle(), 1, held), 0);
  // The kernel's refusal of the lock, as the user is to read it.
  ASSERT_NE(RecordWriteLock(connection(), 1, held), 0);
  const std::string refusal = "Chyba " + std::to_string(ErrorNumberGet(connection())) + ": ";
  const char kTable[] = "Zájemci";
  std::string message;
  bool table_during_failure = true, object_during_failure = true, back_offered = false;
  ModalScript script = ToEmailObjectsPage(StartFromNewObject(), kTable);
  script.Then(kSheet, [](HWND sheet) {
    PostMessageW(Item(sheet, IDC_OBJECTS_CHOOSE), BM_CLICK, 0, 0);
  });
  ChooseWebserver(script);
  RenameRow(script, 0, "obsazeno");
  script.Then(kQuestion, [](HWND box) { Answer(box, IDYES); })
      .Then(kSheet, [](HWND sheet) { Press(sheet, PSBTN_NEXT); })
      .Then(kWebUserDialog, GiveWebUserPassword)
      .Then("Chyba",
            [&](HWND box) {
              message = WindowTextOf(GetDlgItem(box, 0xFFFF));
              EXPECT_TRUE(dvtest::CaptureWindow(box, "page_154_generation_refused"));
              Answer(box, IDOK);
            })
      .Then(kSheet,
            [&](HWND sheet) {
              // Still page 154, its name kept; nothing of the generation in the database.
              HWND list = Item(sheet, IDC_OBJECTS_LIST);
              ASSERT_NE(list, nullptr) << "the run did not stay on page 154";
              EXPECT_EQ(Cell(list, 0, 0), "obsazeno");
              constexpr int kBackButton = 0x3023;
              back_offered = IsWindowEnabled(GetDlgItem(sheet, kBackButton)) != 0;
              table_during_failure = Find(kTable, kDvCategoryTable) != DV_NO_NUMBER;
              object_during_failure = Stored(held) != held_stored;
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_154_after_refusal"));
              // The other session is done; the user tries again.
              ASSERT_EQ(RecordWriteUnlock(other.handle(), 1, held), 0);
              Press(sheet, PSBTN_NEXT);
            })
      .Then("Generuji", [](HWND) {})
      .Then(kSheet,
            [](HWND sheet) {
              HWND page = Page(sheet);
              ASSERT_NE(GetDlgItem(page, IDC_HTML_SAVE), nullptr) << "page 155 not reached";
              for (int box : {IDC_HTML_TEXT_WINDOW, IDC_HTML_CLIPBOARD, IDC_HTML_SAVE}) {
                SetCheck(page, box, false);
              }
              Press(sheet, PSBTN_NEXT);
            })
      .Then(kSheet, [](HWND sheet) { Press(sheet, PSBTN_FINISH); });
  ASSERT_TRUE(Run(script));
  (void)ServerDisconnect(other.handle());
  EXPECT_EQ(message.rfind(refusal, 0), 0u) << message;
  EXPECT_GT(message.size(), refusal.size());
  EXPECT_TRUE(back_offered);
  EXPECT_FALSE(table_during_failure);
  EXPECT_FALSE(object_during_failure);
  // The second try: the table, and the held object overwritten with the form.
  EXPECT_NE(Find(kTable, kDvCategoryTable), DV_NO_NUMBER);
  EXPECT_NE(Stored(held), held_stored);
  EXPECT_NE(Stored(held).find("Zájemci"), std::string::npos);
}

// Ends the edit of a new answer with `text`; another Insert adds the next one.
void EndAnswerEdit(HWND sheet, const char* text, bool another) {
  HWND list = Item(sheet, IDC_SURVEY_ANSWERS);
  HWND edit = ListView_GetEditControl(list);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, platform::Utf8ToWide(text).c_str());
  SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  if (another) PostMessageW(list, WM_KEYDOWN, VK_INSERT, 0);
}

// A wizard whose answers are never kept ends on the HTML code page with Finish.
TEST_F(FinalSheetWindowsTest, ASurveyEndsOnTheHtmlCodePageAndIsNotOfferedForKeeping) {
  DvNumber web_user = DV_NO_NUMBER;
  ASSERT_EQ(UserCreate(connection(), "__web", "", "", "", "", "", &web_user), 0);
  const char kSurveySheet[] = "Anketa na Internetu";
  bool html_page_finishes = false;
  ModalScript script = StartFromNewObject();
  script.Then(kSheet, [](HWND sheet) { Press(sheet, PSBTN_NEXT); })
      .Then(kSheet,
            [&](HWND sheet) {
              ASSERT_TRUE(SelectItem(Item(sheet, IDC_CATALOG_TREE), kSurveySheet));
              Press(sheet, PSBTN_FINISH);
            })
      .Then(kSurveySheet,
            [](HWND sheet) {
              Click(Page(sheet), IDC_SURVEY_NEW_QUESTION);
              Press(sheet, PSBTN_NEXT);
            })
      .Then(kSurveySheet,
            [](HWND sheet) {
              HWND page = Page(sheet);
              SetItemText(page, IDC_SURVEY_TITLE, "Oběd");
              SetItemText(page, IDC_SURVEY_QUESTION_TEXT, "Co si dáte?");
              HWND list = GetDlgItem(page, IDC_SURVEY_ANSWERS);
              SetFocus(list);
              PostMessageW(list, WM_KEYDOWN, VK_INSERT, 0);
            })
      .Then(kSurveySheet, [](HWND sheet) { EndAnswerEdit(sheet, "Polévka", true); })
      .Then(kSurveySheet, [](HWND sheet) { EndAnswerEdit(sheet, "Knedlík", false); })
      .Then(kSurveySheet, [](HWND sheet) { Press(sheet, PSBTN_FINISH); })
      .Then(kSheet, [](HWND sheet) {
        ASSERT_NE(Item(sheet, IDC_OBJECTS_LIST), nullptr);
        EXPECT_GT(ListView_GetItemCount(Item(sheet, IDC_OBJECTS_LIST)), 0);
        PostMessageW(Item(sheet, IDC_OBJECTS_CHOOSE), BM_CLICK, 0, 0);
      });
  ChooseWebserver(script);
  script.Then(kSheet, [](HWND sheet) { Press(sheet, PSBTN_NEXT); }).Then(kSheet, [&](HWND sheet) {
    HWND page = Page(sheet);
    ASSERT_NE(GetDlgItem(page, IDC_HTML_SAVE), nullptr);
    constexpr int kNextButton = 0x3024, kFinishButton = 0x3025;
    html_page_finishes = IsWindowVisible(GetDlgItem(sheet, kFinishButton)) &&
                         IsWindowEnabled(GetDlgItem(sheet, kFinishButton)) &&
                         !IsWindowVisible(GetDlgItem(sheet, kNextButton));
    EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_155_survey_finish"));
    for (int box : {IDC_HTML_TEXT_WINDOW, IDC_HTML_CLIPBOARD, IDC_HTML_SAVE}) {
      SetCheck(page, box, false);
    }
    Press(sheet, PSBTN_FINISH);
  });
  ASSERT_TRUE(Run(script));
  EXPECT_TRUE(html_page_finishes);
  EXPECT_TRUE(KeptNames().empty());
}

}  // namespace
