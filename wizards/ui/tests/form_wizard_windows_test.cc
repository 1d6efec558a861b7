// The form wizard's catalogue sheet under Wine: dvcedit.dll is loaded and RunFormWizard bound
// by name as the environment does; the pages and dialogs are driven by messages,
// photographed, and the run's answer and the kept configurations checked afterwards.
#include <winsock2.h>
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "dvkernel.h"
#include "catalog_tree_steps.h"
#include "kernel_fixture.h"
#include "modal_script.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "wizards/framework/configuration_storage.h"
#include "wizards/ui/form_wizard_ids.h"
#include "wizards/ui/wizard_page_ids.h"

namespace {

using dvtest::Click;
using dvtest::SelectItem;
using dvtest::ModalScript;

// The script steps name their windows by these captions. A step with the sheet's caption comes
// again after each dialog or box closes, since the sheet is then in front once more.
const char kSheetCaption[] = "Form Wizard";
const char kWarningCaption[] = "Form Wizard - chyba";
const char kErrorCaption[] = "Průvodce - chyba";
// A kind of wizard that the catalogue does not offer.
constexpr int kUnknownWizardKind = 9;

// Loads the library and looks up its entry points by name. A pointer stays null when the library
// or the name is not found, so a test has to check it before the call.
struct Dvcedit {
  HMODULE module = LoadLibraryW(L"dvcedit.dll");
  // The calling convention and parameters must match the library's own: the casts below hide a
  // difference from the compiler.
  int(__cdecl* run_form_wizard)(HWND, void*) = nullptr;
  int(__cdecl* run_connectivity_test)(HWND, void*) = nullptr;
  int(WINAPI* modify_www_object)(void*, int16_t, void*, int) = nullptr;
  Dvcedit() {
    if (module == nullptr) return;
    // GetProcAddress gives a FARPROC; the step through void* keeps GCC from warning about a cast
    // between unlike function types.
    modify_www_object = reinterpret_cast<int(WINAPI*)(void*, int16_t, void*, int)>(
        reinterpret_cast<void*>(GetProcAddress(module, "modify_www_object")));
    run_form_wizard = reinterpret_cast<int(__cdecl*)(HWND, void*)>(
        reinterpret_cast<void*>(GetProcAddress(module, "RunFormWizard")));
    run_connectivity_test = reinterpret_cast<int(__cdecl*)(HWND, void*)>(
        reinterpret_cast<void*>(GetProcAddress(module, "RunConnectivityTest")));
  }
  ~Dvcedit() {
    if (module != nullptr) FreeLibrary(module);
  }
};

// Reads at most 511 characters and cuts a longer text. The buffer starts zeroed, so a window
// without text gives an empty string.
std::string TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return platform::WideToUtf8(text);
}

// The page of the sheet that shows now: its visible child dialog.
HWND CurrentPage(HWND sheet) {
  // A property sheet keeps the pages already visited as hidden child dialogs of class #32770, so
  // the class alone does not tell the current one. Each search continues after the child found
  // before.
  for (HWND child = FindWindowExW(sheet, nullptr, L"#32770", nullptr); child != nullptr;
       child = FindWindowExW(sheet, child, L"#32770", nullptr)) {
    if (IsWindowVisible(child)) return child;
  }
  return nullptr;
}


// Each test gets a fixture of its own. The configurations are stored and read back through the
// same connection() that the wizard is given, so both sides work on one database.
class FormWizardWindowsTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    // A fatal failure in SetUp keeps the test's body from running, so no test calls
    // run_form_wizard through a null pointer.
    ASSERT_NE(dvcedit_.module, nullptr) << "dvcedit.dll did not load";
    ASSERT_NE(dvcedit_.run_form_wizard, nullptr);
    // No webserver of an earlier run: the pages start empty.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                   L"SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit\\FW Webserver List");
  }
  // One kept configuration of a wizard of kind `type` (a data entry form by default), named
  // `name`, with a stream that no wizard reads.
  void KeepOne(const char* name, int type = 1) {
    // The ASSERTs leave only this helper, not the test that called it; a failed store is still
    // reported as the test's failure.
    dv::SavedConfigurationArray list;
    auto* entry = new dv::SavedConfiguration;
    entry->SetName(name);
    ASSERT_TRUE(entry->SetDescription("Přihláška na kurz"));
    entry->WriteString("x");
    entry->SetType(type);
    entry->SetVersion(1);
    list.Add(entry);
    ASSERT_TRUE(dv::StoreSavedConfigurations(list, connection(), nullptr));
  }
  // Runs the form wizard while `script` plays the user; its answer, or -1 when the script
  // did not play out.
  int RunWizard(ModalScript& script) {
    // The tests expect 0 from a run that was left, so -1 cannot be mistaken for the wizard's own
    // answer.
    int result = -1;
    // The steps are only collected until Run is called. They capture the test's locals by
    // reference, so those locals must live until Run returns.
    bool played = script.Run([&] { result = dvcedit_.run_form_wizard(nullptr, connection()); });
    EXPECT_TRUE(played);
    return played ? result : -1;
  }
  // The names of the kept configurations in the database.
  std::vector<std::string> KeptNames() {
    dv::SavedConfigurationArray kept;
    // An EXPECT, because an ASSERT returns without a value and does not compile in a function that
    // returns a vector.
    EXPECT_EQ(dv::LoadSavedConfigurations(kept, connection()), dv::StorageResult::kDone);
    std::vector<std::string> names;
    for (int i = 0; i < kept.Count(); ++i) names.push_back(kept.At(i)->name());
    return names;
  }
  // Constructed before SetUp, which can therefore check it, and destroyed after TearDown but
  // before the base class: the library is still loaded while TearDown runs.
  Dvcedit dvcedit_;
};

// The path is intro page, versions dialog, intro page again, tree page, refusal of a group, tree
// page again, Cancel. Each Then stands for one window coming up, so a changed order of dialogs
// needs the same change here.
TEST_F(FormWizardWindowsTest, TheCatalogueRefusesGroupsAndKeepsNothingWhenLeft) {
  KeepOne("Přihláška");
  ModalScript script;
  script
      .Then(kSheetCaption,
            [&](HWND sheet) {
              HWND page = CurrentPage(sheet);
              EXPECT_NE(GetDlgItem(page, IDC_INTRO_VERSIONS), nullptr);
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_145_wizard_intro"));
              // Posted, not sent: the click opens a modal dialog, and a sent message would not
              // return to this step until that dialog had closed, which is the next step's work.
              PostMessageW(GetDlgItem(page, IDC_INTRO_VERSIONS), BM_CLICK, 0, 0);
            })
      .Then("Verze průvodců",
            [&](HWND dialog) {
              HWND list = GetDlgItem(dialog, IDC_VERSIONS_LIST);
              EXPECT_EQ(ListView_GetItemCount(list), 4);
              wchar_t text[128] = {};
              // Row 0, column 1: columns count from 0, so this is the text beside the first
              // wizard's title.
              ListView_GetItemText(list, 0, 1, text, 128);
              EXPECT_EQ(platform::WideToUtf8(text),
                        "1 (controlvalue:1 FWI_col:1 FWI_selcol:2)");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_190_wizard_versions"));
              Click(dialog, IDOK);
            })
      .Then(kSheetCaption,
            [&](HWND sheet) { PropSheet_PressButton(sheet, PSBTN_NEXT); })
      .Then(kSheetCaption,
            [&](HWND sheet) {
              // Next has changed the page, so it is looked up again; the intro page found in the
              // first step is hidden now.
              HWND page = CurrentPage(sheet);
              HWND tree = GetDlgItem(page, IDC_CATALOG_TREE);
              ASSERT_NE(tree, nullptr);
              // Four groups, the four built-in wizards and the kept configuration under
              // the last group.
              EXPECT_EQ(TreeView_GetCount(tree), 9u);
              ASSERT_TRUE(SelectItem(tree, "Přihláška"));
              // This is the description that KeepOne stored, so the page has read it from the
              // database and follows the selection.
              EXPECT_EQ(TextOf(GetDlgItem(page, IDC_CATALOG_DESCRIPTION)), "Přihláška na kurz");
              ASSERT_TRUE(SelectItem(tree, "Uschované konfigurace"));
              // Expanding leaves the selection on the group, so the Finish below still meets a
              // group and not a wizard.
              TreeView_Expand(tree, TreeView_GetSelection(tree), TVE_EXPAND);
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_146_wizard_catalog"));
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
            })
      .Then(kWarningCaption,
            [&](HWND box) {
              EXPECT_TRUE(dvtest::CaptureWindow(box, "page_146_group_refused"));
              PostMessageW(box, WM_COMMAND, IDOK, 0);
            })
      .Then(kSheetCaption,
            [&](HWND sheet) {
              // The page stayed; leaving the catalogue ends the run.
              EXPECT_NE(GetDlgItem(CurrentPage(sheet), IDC_CATALOG_TREE), nullptr);
              PropSheet_PressButton(sheet, PSBTN_CANCEL);
            });
  // Cancel gives 0. The refusal itself is proved by the warning's step, without which the script
  // does not play out.
  EXPECT_EQ(RunWizard(script), 0);
  EXPECT_EQ(KeptNames(), (std::vector<std::string>{"Přihláška"}));
}

// Reaches the catalogue from the dialog for a new object: with the Form Wizard box ticked, OK
// leads to the catalogue's intro page.
TEST_F(FormWizardWindowsTest, ANewObjectWithTheFormWizardOpensTheCatalogue) {
  ASSERT_NE(dvcedit_.modify_www_object, nullptr);
  // The control's id is written as a number here, so a new id in that dialog has to be repeated in
  // this test.
  constexpr int kFormWizardBox = 1217;  // "pro návrh použít &Form Wizard"
  bool catalogue_shown = false;
  ModalScript script;
  script
      .Then("Vyberte druh nového objektu",
            [](HWND dialog) {
              // The box is ticked before OK, since OK ends the dialog and takes the choice as it
              // stands.
              Click(dialog, kFormWizardBox);
              Click(dialog, IDOK);
            })
      .Then(kSheetCaption, [&](HWND sheet) {
        // The versions button is on the intro page, so finding it shows that the catalogue opened
        // at its start and not on the tree.
        catalogue_shown = GetDlgItem(CurrentPage(sheet), IDC_INTRO_VERSIONS) != nullptr;
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
      });
  // The call's own answer is not looked at. The ASSERT comes first because catalogue_shown means
  // nothing unless the script played out.
  ASSERT_TRUE(script.Run([&] { dvcedit_.modify_www_object(connection(), -1, nullptr, 0); }));
  EXPECT_TRUE(catalogue_shown);
}

// A built-in wizard chosen in the catalogue shows its own pages; Back on the first one
// brings the catalogue back on its tree page, for another choice.
TEST_F(FormWizardWindowsTest, AChosenWizardShowsItsPagesAndBackReturnsToTheCatalogue) {
  const char kEmailCaption[] = "Formulář pro registraci e-mailů";
  const char kSurveyCaption[] = "Anketa na Internetu";
  // One round of the loop: the title in the tree, the caption of the sheet it opens, a control
  // that tells its first page, and the picture's name.
  struct Case {
    const char* wizard;
    const char* caption;
    int first_page_control;
    const char* shot;
  };
  const Case cases[] = {
      {kEmailCaption, kEmailCaption, IDC_EMAIL_TABLE, "page_164_from_catalogue"},
      {kSurveyCaption, kSurveyCaption, IDC_SURVEY_NEW_QUESTION, "page_184_from_catalogue"},
  };
  for (const Case& c : cases) {
    // Names the wizard in every failure of this round; both rounds fail on the same lines
    // otherwise.
    SCOPED_TRACE(c.wizard);
    // Both flags start false in each round, so a step that did not run cannot pass on the round
    // before.
    bool first_page_shown = false;
    bool back_on_tree = false;
    ModalScript script;
    script.Then(kSheetCaption, [](HWND sheet) { PropSheet_PressButton(sheet, PSBTN_NEXT); })
        .Then(kSheetCaption,
              [&](HWND sheet) {
                HWND tree = GetDlgItem(CurrentPage(sheet), IDC_CATALOG_TREE);
                ASSERT_TRUE(SelectItem(tree, c.wizard));
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
              })
        .Then(c.caption,
              [&](HWND sheet) {
                first_page_shown =
                    GetDlgItem(CurrentPage(sheet), c.first_page_control) != nullptr;
                EXPECT_TRUE(dvtest::CaptureWindow(sheet, c.shot));
                // Back on the wizard's first page leaves the wizard and not the run: the next step
                // waits for the catalogue's caption again.
                PropSheet_PressButton(sheet, PSBTN_BACK);
              })
        .Then(kSheetCaption, [&](HWND sheet) {
          // The tree page, not the intro page, has to show. It is looked up from this step's sheet
          // and not from a handle kept from the earlier step.
          back_on_tree = GetDlgItem(CurrentPage(sheet), IDC_CATALOG_TREE) != nullptr;
          PropSheet_PressButton(sheet, PSBTN_CANCEL);
        });
    EXPECT_EQ(RunWizard(script), 0);
    EXPECT_TRUE(first_page_shown);
    EXPECT_TRUE(back_on_tree);
  }
  EXPECT_TRUE(dvtest::WriteGallery());
}

// The catalogue lists a configuration of kind 9 like the others; only choosing it brings the
// error. Unlike a refused group, it does not lead back to the sheet, so the script has no step
// after the box.
TEST_F(FormWizardWindowsTest, AKeptConfigurationOfAnUnknownWizardEndsTheRun) {
  KeepOne("Stará", kUnknownWizardKind);
  ModalScript script;
  script
      .Then(kSheetCaption,
            [&](HWND sheet) {
              PropSheet_PressButton(sheet, PSBTN_NEXT);
            })
      .Then(kSheetCaption,
            [&](HWND sheet) {
              HWND tree = GetDlgItem(CurrentPage(sheet), IDC_CATALOG_TREE);
              ASSERT_TRUE(SelectItem(tree, "Stará"));
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
            })
      .Then(kErrorCaption, [&](HWND box) {
        EXPECT_TRUE(dvtest::CaptureWindow(box, "form_wizard_newer_configuration"));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      });
  // The answer is 0, as after Cancel, so it does not tell the two apart; the step for the error
  // box does.
  EXPECT_EQ(RunWizard(script), 0);
  EXPECT_TRUE(dvtest::WriteGallery());
}

// The tree item whose text is `title`, selected; null when there is none.
HTREEITEM Item(HWND tree, const std::string& title) {
  // Looking an item up moves the selection to it, so a check made with this function changes what
  // the page shows as chosen.
  return SelectItem(tree, title) ? TreeView_GetSelection(tree) : nullptr;
}

// Right-clicks the tree item `title` as the mouse does.
void RightClick(HWND tree, const std::string& title) {
  // The lookup selects the item first. Selecting opens collapsed parents, so the item has a place
  // in the window to click on.
  HTREEITEM item = Item(tree, title);
  ASSERT_NE(item, nullptr) << title;
  RECT rect = {};
  // TRUE asks for the rectangle of the text alone, in the tree's client coordinates. Its middle is
  // sure to hit the item: a text from 40 to 100 across and 32 to 48 down is clicked at (70, 40).
  TreeView_GetItemRect(tree, item, &rect, TRUE);
  PostMessageW(tree, WM_RBUTTONDOWN, MK_RBUTTON,
               MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

// Lets the page's timer run the test (handling the thread's messages) until `window` shows
// a text, for at most ten seconds.
void WaitForText(HWND window) {
  // WM_TIMER is delivered only while the thread takes messages, so sleeping alone would never let
  // the test run. Nothing is reported when the time is up; the caller's check of the text fails
  // then.
  for (int i = 0; i < 200 && GetWindowTextLengthW(window) == 0; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(50);
  }
}

// Replaces the whole text, so a field can be filled again without emptying it. The literals are
// UTF-8 and the W call takes UTF-16.
void SetText(HWND window, const char* text) {
  SetWindowTextW(window, platform::Utf8ToWide(text).c_str());
}

// Chooses item `index` of a combo box as the user does (the page hears of the change).
void ChooseComboItem(HWND page, int control, int index) {
  // CB_SETCURSEL does not send CBN_SELCHANGE to the parent, so it is sent by hand below, after the
  // selection the page will read is in place.
  SendDlgItemMessageW(page, control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(page, control)));
}

// Renames "druhá", first to a name already taken and then to "třetí", deletes "první", and leaves
// with Cancel.
TEST_F(FormWizardWindowsTest, TheTreesMenusRenameAndDeleteKeptConfigurations) {
  dv::SavedConfigurationArray list;
  for (const char* name : {"první", "druhá"}) {
    auto* entry = new dv::SavedConfiguration;
    entry->SetName(name);
    entry->WriteString("x");
    entry->SetType(1);
    entry->SetVersion(1);
    list.Add(entry);
  }
  ASSERT_TRUE(dv::StoreSavedConfigurations(list, connection(), nullptr));
  // Set in the second step and used by the later ones: the sheet and its tree stay open behind the
  // menus and boxes.
  HWND tree = nullptr;
  ModalScript script;
  script
      .Then(kSheetCaption, [&](HWND sheet) { PropSheet_PressButton(sheet, PSBTN_NEXT); })
      .Then(kSheetCaption,
            [&](HWND sheet) {
              tree = GetDlgItem(CurrentPage(sheet), IDC_CATALOG_TREE);
              RightClick(tree, "druhá");
            })
      .ThenMenu([](HWND menu) {
        EXPECT_TRUE(dvtest::CaptureWindow(menu, "menu_146_configuration"));
        // The key picks the menu item by its letter: P renames, and O in the later menu deletes
        // after a question.
        dvtest::TypeKeys({'P'});
      })
      .Then("Přejmenování konfigurace",
            [&](HWND dialog) {
              // The dialog starts with the current name.
              EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_RENAME_NAME)), "druhá");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_177_rename_configuration"));
              SetText(GetDlgItem(dialog, IDC_RENAME_NAME), "první");  // another's name
              PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            })
      .Then("Chyba", [](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); })
      .Then("Přejmenování konfigurace",
            [&](HWND dialog) {
              // The refused name brought the error box and then the dialog again; a free name is
              // accepted and leads back to the sheet.
              SetText(GetDlgItem(dialog, IDC_RENAME_NAME), "třetí");
              PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            })
      .Then(kSheetCaption,
            [&](HWND) {
              // Both lookups concern the new and the old name. The selection they leave does not
              // matter, since RightClick selects its own item.
              EXPECT_NE(Item(tree, "třetí"), nullptr);
              EXPECT_EQ(Item(tree, "druhá"), nullptr);
              RightClick(tree, "první");
            })
      .ThenMenu([](HWND) { dvtest::TypeKeys({'O'}); })
      .Then("Průvodce - dotaz", [](HWND box) { PostMessageW(box, WM_COMMAND, IDYES, 0); })
      .Then(kSheetCaption,
            [&](HWND sheet) {
              EXPECT_EQ(Item(tree, "první"), nullptr);
              EXPECT_EQ(TreeView_GetCount(tree), 9u);  // four groups, four wizards and "třetí"
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_146_after_rename_and_delete"));
              PropSheet_PressButton(sheet, PSBTN_CANCEL);
            });
  EXPECT_EQ(RunWizard(script), 0);
  // Left on the catalogue: the changes were made in memory only.
  EXPECT_EQ(KeptNames(), (std::vector<std::string>{"první", "druhá"}));
}

// Needs a machine where no webserver answers on 127.0.0.1. The path is missing name, filled page,
// unlike passwords, equal passwords, failed test, Cancel.
TEST_F(FormWizardWindowsTest, TheConnectivityTestOfAServerThatDoesNotListen) {
  ASSERT_NE(dvcedit_.run_connectivity_test, nullptr);
  ModalScript script;
  script
      .Then("Webserver",
            [&](HWND sheet) {
              HWND page = CurrentPage(sheet);
              // Nothing is typed yet: the name is asked for first.
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
              (void)page;
            })
      .Then(kErrorCaption,
            [&](HWND box) {
              EXPECT_TRUE(dvtest::CaptureWindow(box, "page_174_name_missing"));
              PostMessageW(box, WM_COMMAND, IDOK, 0);
            })
      .Then("Webserver",
            [&](HWND sheet) {
              HWND page = CurrentPage(sheet);
              // This name also becomes the name of the registry key that is opened at the end.
              SetText(GetDlgItem(page, IDC_WEB_NAME), "127.0.0.1");
              // The system is chosen before the client because the list of clients depends on it:
              // one for Linux here, three for WindowsNT in the last test.
              ChooseComboItem(page, IDC_WEB_OS, 5);  // Linux
              EXPECT_EQ(SendDlgItemMessageW(page, IDC_WEB_CLIENT, CB_GETCOUNT, 0, 0), 1);
              ChooseComboItem(page, IDC_WEB_CLIENT, 0);
              SetText(GetDlgItem(page, IDC_WEB_ALIAS), "/cgi-bin");
              // The first click hides the alias and the second shows it again, so the page is left
              // with the box as it was and the alias in use.
              Click(page, IDC_WEB_MAPPED);
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_WEB_ALIAS)));
              Click(page, IDC_WEB_MAPPED);
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_WEB_ALIAS)));
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_174_webserver"));
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      // The test object needs the web user: its password is asked twice.
      .Then("Vytvoření uživatele `__web`",
            [&](HWND dialog) {
              // Two unlike passwords bring the error box, and the dialog then comes back with the
              // password emptied.
              SetText(GetDlgItem(dialog, IDC_WEB_PASSWORD), "tajné");
              SetText(GetDlgItem(dialog, IDC_WEB_PASSWORD_COPY), "jiné");
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_161_web_user_password"));
              PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            })
      .Then("Chyba",
            [&](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); })
      .Then("Vytvoření uživatele `__web`",
            [&](HWND dialog) {
              EXPECT_EQ(GetWindowTextLengthW(GetDlgItem(dialog, IDC_WEB_PASSWORD)), 0);
              SetText(GetDlgItem(dialog, IDC_WEB_PASSWORD), "tajné");
              SetText(GetDlgItem(dialog, IDC_WEB_PASSWORD_COPY), "tajné");
              PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            })
      .Then("Test spojení",
            [&](HWND sheet) {
              // The test runs from the page's timer; its verdict fills the text.
              HWND result = GetDlgItem(CurrentPage(sheet), IDC_TEST_RESULT);
              WaitForText(result);
              // rfind from position 0 equal to 0 means that the text starts with this sentence;
              // what follows it is left open.
              EXPECT_EQ(TextOf(result).rfind("Nastala chyba při komunikaci s webserverem.", 0), 0u)
                  << TextOf(result);
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_175_connectivity_test"));
              PropSheet_PressButton(sheet, PSBTN_CANCEL);
            });
  int result = -1;
  ASSERT_TRUE(script.Run([&] { result = dvcedit_.run_connectivity_test(nullptr, connection()); }));
  EXPECT_EQ(result, 0);
  // The webserver stays in the list, selected, though the test failed.
  HKEY key = nullptr;
  // SetUp deleted the whole list, so a key found here was written by this run.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                          L"SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit\\FW Webserver List\\127.0.0.1", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  // The size goes in as the room in os and comes out as the bytes read, so it has to be set before
  // the call.
  DWORD os = 0, size = sizeof os;
  EXPECT_EQ(RegQueryValueExW(key, L"OS Type", nullptr, nullptr, reinterpret_cast<BYTE*>(&os), &size),
            ERROR_SUCCESS);
  // Item 5 of the combo box was chosen and 6 is stored: one more than the index.
  EXPECT_EQ(os, 6u);
  RegCloseKey(key);
  // The web user was made, and the test object is gone again.
  DvNumber number = DV_NO_NUMBER;
  // ObjectFind gives 0 when the object exists, so the user must be found and the test object must
  // not.
  EXPECT_EQ(ObjectFind(connection(), "__web", kDvCategoryUser, &number), 0);
  EXPECT_NE(ObjectFind(connection(), "_tst1", kDvCategoryWww, &number), 0);
  EXPECT_TRUE(dvtest::WriteGallery());
}

// A webserver on 127.0.0.1:80 without the client: the test object's request is not found,
// the script folder is forbidden. Not started when the port is taken.
class WebserverWithoutClient {
 public:
  // Binds and listens before the thread starts, so started() is settled once the constructor
  // returns, and a request made right afterwards is queued.
  WebserverWithoutClient() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(80);
    // Only the loopback address is bound, so the server is not reachable from other machines.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0) {
      closesocket(listener_);
      // Marks the server as not started; the destructor then has neither a socket to close nor a
      // thread to join.
      listener_ = INVALID_SOCKET;
      return;
    }
    thread_ = std::thread([this] {
      for (;;) {
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) return;
        char buffer[4096] = {};
        // One byte is left free, so the buffer stays terminated. An empty or failed read gives an
        // empty request, which is answered with 403.
        int n = recv(client, buffer, sizeof buffer - 1, 0);
        std::string request(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        // Counted before the answer goes out, so whoever has received an answer finds its request
        // in the count. Atomic, because the test reads it from another thread.
        ++requests;
        // The space after .htd ends the path in the request line: "GET /a/b.htd HTTP/1.0" gets
        // 404, "GET /scripts/ HTTP/1.0" gets 403.
        const char* answer = request.find(".htd ") != std::string::npos
                                 ? "HTTP/1.0 404 Not Found\r\n\r\n"
                                 : "HTTP/1.0 403 Forbidden\r\n\r\n";
        send(client, answer, static_cast<int>(strlen(answer)), 0);
        closesocket(client);
      }
    });
  }
  ~WebserverWithoutClient() {
    // Closing the socket makes the waiting accept fail, which ends the thread. Joining first would
    // wait for ever.
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
    if (thread_.joinable()) thread_.join();
  }
  bool started() const { return listener_ != INVALID_SOCKET; }
  std::atomic<int> requests{0};

 private:
  SOCKET listener_ = INVALID_SOCKET;
  std::thread thread_;
};

// Goes through a test that misses the client, an install folder that does not exist, a folder
// picked in the browser, the copy, and the second test.
TEST_F(FormWizardWindowsTest, AMissingClientIsCopiedIntoTheScriptFolderAndTestedAgain) {
  WebserverWithoutClient web;
  if (!web.started()) GTEST_SKIP() << "port 80 is taken";
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // GetTempPathW ends the path with a backslash, so the folder's name follows directly.
  std::string folder = platform::WideToUtf8(temp) + "dvtest-scripts";
  // The result is not looked at: a folder left by an earlier run will do as well.
  CreateDirectoryW(platform::Utf8ToWide(folder).c_str(), nullptr);
  std::wstring target = platform::Utf8ToWide(folder + "\\dvcgi.exe");
  // Removes a copy from an earlier run, so that the file found at the end was put there by this
  // one.
  DeleteFileW(target.c_str());
  // The web user exists already: no password is asked.
  ASSERT_EQ(UserCreate(connection(), "__web", "", "", "", "", "", nullptr), 0);
  ModalScript script;
  script
      .Then("Webserver",
            [&](HWND sheet) {
              HWND page = CurrentPage(sheet);
              SetText(GetDlgItem(page, IDC_WEB_NAME), "127.0.0.1");
              ChooseComboItem(page, IDC_WEB_OS, 1);  // WindowsNT
              EXPECT_EQ(SendDlgItemMessageW(page, IDC_WEB_CLIENT, CB_GETCOUNT, 0, 0), 3);
              ChooseComboItem(page, IDC_WEB_CLIENT, 0);
              SetText(GetDlgItem(page, IDC_WEB_ALIAS), "/scripts");
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      .Then("Test spojení",
            [&](HWND sheet) {
              HWND result = GetDlgItem(CurrentPage(sheet), IDC_TEST_RESULT);
              WaitForText(result);
              // The server answers but the client is missing, so the verdict asks for Next, which
              // leads to the install page and not to an error.
              EXPECT_NE(TextOf(result).find("Stiskněte tlačítko Další (Next)."), std::string::npos)
                  << TextOf(result);
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      .Then("Instalace Internet klienta",
            [&](HWND sheet) {
              HWND page = CurrentPage(sheet);
              EXPECT_EQ(TextOf(GetDlgItem(page, IDC_INSTALL_TEXT)),
                        "Internet klient CGI (Windows) (binární soubor dvcgi.exe) není "
                        "nainstalován u webserveru 127.0.0.1.");
              // This folder is not created by the test, so Next brings the error box and the page
              // stays.
              SetText(GetDlgItem(page, IDC_INSTALL_FOLDER), (folder + "-none").c_str());
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      .Then(kErrorCaption, [](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); })
      .Then("Instalace Internet klienta",
            [&](HWND sheet) {
              // The picker opens on the typed folder and gives it back on OK.
              HWND page = CurrentPage(sheet);
              SetText(GetDlgItem(page, IDC_INSTALL_FOLDER), folder.c_str());
              PostMessageW(GetDlgItem(page, IDC_INSTALL_BROWSE), BM_CLICK, 0, 0);
            })
      .Then("Browse for Folder", [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); })
      .Then("Instalace Internet klienta",
            [&](HWND sheet) {
              HWND page = CurrentPage(sheet);
              // Compared without regard to case, as Windows treats paths, since the picker may
              // return other letters' case. Success is CSTR_EQUAL, which is not 0.
              EXPECT_EQ(CompareStringOrdinal(
                            platform::Utf8ToWide(TextOf(GetDlgItem(page, IDC_INSTALL_FOLDER)))
                                .c_str(),
                            -1, platform::Utf8ToWide(folder).c_str(), -1, TRUE),
                        CSTR_EQUAL);
              EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_176_client_install"));
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      .Then("Test spojení", [&](HWND sheet) {
        // Tested again after the copy.
        HWND result = GetDlgItem(CurrentPage(sheet), IDC_TEST_RESULT);
        WaitForText(result);
        // Only that a verdict came is checked: the server gives its fixed answers whether or not
        // the file was copied.
        EXPECT_GT(GetWindowTextLengthW(result), 0);
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
      });
  int result = -1;
  ASSERT_TRUE(script.Run([&] { result = dvcedit_.run_connectivity_test(nullptr, connection()); }));
  EXPECT_EQ(result, 0);
  EXPECT_NE(GetFileAttributesW(target.c_str()), INVALID_FILE_ATTRIBUTES);
  // Two tests of two requests make 4, so the count also shows that the second test really asked
  // the server.
  EXPECT_EQ(web.requests, 4);  // two requests per test
  DeleteFileW(target.c_str());
}

}  // namespace
