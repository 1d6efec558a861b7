// The form wizard's run over scripted sheets against the SQLite kernel: the catalogue, the
// wizard's pages with Back and Finish, the final sheet, and the kept configurations that a
// run stores and the next run offers.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "designer_test_support.h"
#include "dvkernel.h"
#include "kernel_fixture.h"
#include "test_wizard.h"
#include "wizards/framework/configuration_storage.h"
#include "wizards/framework/form_wizard_entry.h"
#include "wizards/framework/wizard_catalog.h"
#include "wizards/framework/wizard_sheets.h"

namespace dv {
namespace {

// Version 5.80 with the three flags set passes CommonControlsAccepted, so Run gets beyond the
// version check.
const CommonControlsVersion kGoodControls = {true, true, true, 5, 80};

FormWizard* MakeTestWizard(void* parent, void* connection, WebserverList* webservers) {
  return new dvtest::TestWizard(parent, connection, webservers, 2);
}

// Plays the user: each sheet takes the next step of its own script.
class ScriptedSheets : public WizardSheets {
 public:
  ScriptedSheets() { SetSheets(this); }
  ~ScriptedSheets() override { SetSheets(nullptr); }

  // "wizard", "saved N", "rename N NAME", or "leave".
  CatalogNode* ShowCatalogSheet(void* parent, WizardCatalog& catalog,
                                SavedConfigurationArray& configurations,
                                int start_page) override {
    log.push_back("catalogue " + std::to_string(start_page));
    for (;;) {
      // Renaming and deleting leave the sheet open and take the next step; other steps end it. A
      // script that has run out yields an empty step, which counts as leaving, so the loop cannot
      // hang.
      std::string step = Next(catalogue);
      if (step == "wizard") return Find(catalog, kCatalogWizard, 0);
      if (step.rfind("saved ", 0) == 0) return Find(catalog, kCatalogSaved, std::stoi(step.substr(6)));
      if (step.rfind("rename ", 0) == 0) {
        // One digit is read for N and the name starts at character 9: "rename 0 nová" gives node 0
        // and "nová". The node must be in the tree, since the result of Find is dereferenced.
        auto* node = static_cast<SavedConfigurationItem*>(
            Find(catalog, kCatalogSaved, std::stoi(step.substr(7, 1))));
        EXPECT_EQ(RenameConfiguration(configurations, *node, step.substr(9).c_str()),
                  RenameResult::kRenamed);
        continue;
      }
      // "delete N" is a step too, with N counted from 0 among the saved nodes.
      if (step.rfind("delete ", 0) == 0) {
        DeleteConfiguration(catalog, configurations,
                            static_cast<SavedConfigurationItem*>(
                                Find(catalog, kCatalogSaved, std::stoi(step.substr(7)))));
        continue;
      }
      return nullptr;
    }
  }
  // "back", "cancel", or "finish TITLE".
  void ShowWizardPages(FormWizard& wizard, int start) override {
    // The cast holds because the wizards in these tests come from MakeTestWizard.
    auto& test = static_cast<dvtest::TestWizard&>(wizard);
    // Logged before the step is played, so the entry shows the title the pages opened with: empty
    // for a fresh wizard, the kept one for a loaded configuration.
    log.push_back("pages " + std::to_string(start) + " [" + test.title + "]");
    std::string step = Next(pages);
    // "cancel" and an empty step match neither branch: the pages close without the wizard being
    // told anything.
    if (step == "back") test.ReturnToCatalogue();
    if (step.rfind("finish", 0) == 0) {
      // "finish Anketa" sets the title to "Anketa". A bare "finish" has 6 characters and keeps the
      // title; without the length check substr(7) would throw on it.
      if (step.size() > 7) test.title = step.substr(7);
      test.FinishPages();
    }
  }
  // "back", "end", or "keep NAME" (the keep page adds an entry the wizard saves into).
  void ShowFinalSheet(void* parent, FinalSheetState& state) override {
    log.push_back("final " + std::to_string(state.wizard->generated().Count()));
    std::string step = Next(final_sheet);
    if (step == "back") state.back = 1;
    if (step.rfind("keep ", 0) == 0) {
      auto* entry = new SavedConfiguration;
      entry->SetName(step.substr(5).c_str());
      // Type and version are not set here: Save has to put them into the entry, and the first test
      // reads them back.
      ASSERT_TRUE(state.wizard->Save(*entry));
      state.configurations->Add(entry);
    }
  }

  std::deque<std::string> catalogue, pages, final_sheet;
  std::vector<std::string> log;

 private:
  static std::string Next(std::deque<std::string>& script) {
    if (script.empty()) return "";
    // Copied, because pop_front destroys the original.
    std::string step = script.front();
    script.pop_front();
    return step;
  }
  static CatalogNode* Find(WizardCatalog& catalog, int kind, int nth) {
    for (CatalogNode* node : catalog.nodes) {
      // nth drops only on nodes of the wanted kind, because && skips its right side for the
      // others. With nth 1 the first match lowers it to 0 and the second is returned; too few
      // matches give null.
      if (node->kind() == kind && nth-- == 0) return node;
    }
    return nullptr;
  }
};

class EntryTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    dvtest::RemoveWebserverListKey();  // a broken list would add its messages
    // Must precede Run, which finds the test wizard through this registration. TearDown takes it
    // out again, so it does not reach into other tests.
    RegisterWizardKind(kWizardInput, kGroupDataCollection, MakeTestWizard);
  }
  void TearDown() override {
    UnregisterWizardKind(kWizardInput);
    KernelFixture::TearDown();
  }
  int Run() { return RunFormWizardWith(nullptr, connection(), kGoodControls); }
  // Stores one configuration with a given type, version and stream.
  void Keep(int type, int version, const std::string& stream) {
    SavedConfigurationArray list;
    auto* entry = new SavedConfiguration;
    entry->SetName("uložená");
    ASSERT_TRUE(entry->SetData(reinterpret_cast<const uint8_t*>(stream.data()), stream.size()));
    entry->SetType(type);
    entry->SetVersion(version);
    list.Add(entry);
    ASSERT_TRUE(StoreSavedConfigurations(list, connection(), nullptr));
  }
  dvtest::RecordingPresentation presentation_;
  ScriptedSheets sheets_;
};

TEST_F(EntryTest, BackFromTheFirstPageReturnsToTheTreeWithTheWizardReset) {
  sheets_.catalogue = {"wizard", "wizard"};
  sheets_.pages = {"back", "finish Přihláška", "finish"};
  sheets_.final_sheet = {"back", "keep moje"};
  // The counter is shared by the wizards of the whole process, so only the difference means
  // anything.
  int resets = dvtest::TestWizard::all_resets;
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(sheets_.log, (std::vector<std::string>{
                             "catalogue 0", "pages 0 []", "catalogue 1", "pages 0 []",
                             "final 1",  // Back on the objects page: the wizard's last page
                             "pages 1 [Přihláška]", "final 1"}));
  // Only the return to the tree resets the wizard. Back from the final sheet does not, which is
  // why "pages 1 [Přihláška]" still shows the title, and the bare "finish" can keep it.
  EXPECT_EQ(dvtest::TestWizard::all_resets - resets, 1);
  // The kept answers reached the database at the end of the run.
  SavedConfigurationArray kept;
  ASSERT_EQ(LoadSavedConfigurations(kept, connection()), StorageResult::kDone);
  ASSERT_EQ(kept.Count(), 1);
  EXPECT_STREQ(kept.At(0)->name(), "moje");
  EXPECT_EQ(kept.At(0)->wizard_type(), kWizardInput);
  EXPECT_EQ(kept.At(0)->stream_version(), 1);
  EXPECT_TRUE(presentation_.messages.empty());
}

TEST_F(EntryTest, TheNextRunOffersRenamesRunsAndDeletesTheKeptConfiguration) {
  sheets_.catalogue = {"wizard"};
  sheets_.pages = {"finish Anketa"};
  sheets_.final_sheet = {"keep první"};
  ASSERT_EQ(Run(), 1);

  // Renamed and run: the pages open with the kept answers, and the new name is stored.
  sheets_.log.clear();
  sheets_.catalogue = {"rename 0 přejmenovaná", "saved 0"};
  sheets_.pages = {"cancel"};
  // Cancelling the pages does not undo the rename: a run that reached the wizard returns 1 and
  // stores the list.
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(sheets_.log, (std::vector<std::string>{"catalogue 0", "pages 0 [Anketa]"}));
  SavedConfigurationArray kept;
  ASSERT_EQ(LoadSavedConfigurations(kept, connection()), StorageResult::kDone);
  ASSERT_EQ(kept.Count(), 1);
  EXPECT_STREQ(kept.At(0)->name(), "přejmenovaná");

  // Leaving the catalogue stores nothing: the deletion there is forgotten.
  sheets_.catalogue = {"delete 0", "leave"};
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(LoadSavedConfigurations(kept, connection()), StorageResult::kDone);
  // The list already held one entry from the load above, so a count of 1 also shows that loading
  // replaces the contents instead of adding to them.
  EXPECT_EQ(kept.Count(), 1);

  // Deleted in a run that reached a wizard: the last one gone, "_fwstorage" is too.
  sheets_.catalogue = {"delete 0", "wizard"};
  sheets_.pages = {"cancel"};
  EXPECT_EQ(Run(), 1);
  DvNumber number = DV_NO_NUMBER;
  EXPECT_NE(ObjectFind(connection(), kStorageObjectName, kDvCategorySetup, &number), 0);
  EXPECT_TRUE(presentation_.messages.empty());
}

TEST_F(EntryTest, AKeptConfigurationThatCannotBeLoadedGivesOneMessage) {
  // The length is given because the text contains zero bytes and would otherwise end after "Ti".
  // The 7 bytes are the title, its terminator and the count in four bytes, low byte first;
  // substr(0, 5) below cuts the count in half.
  const std::string good("Ti\0\x05\0\0\0", 7);  // title "Ti", count 5
  const struct {
    int type;
    int version;
    std::string stream;
    const char* message;
  } cases[] = {
      {4, 1, good, "Průvodce - chyba: Vybraný uschovaný formulář/šablona byl vytvořen pomocí"},
      {9, 1, good, "Průvodce - chyba: Vybraný uschovaný formulář/šablona byl vytvořen pomocí"},
      {1, 2, good, "Čtení uložené konfigurace - chyba: Konfigurace, kterou se snažím přečíst"},
      {1, 1, good.substr(0, 5), "Čtení uložené konfigurace - chyba: Vybraná uschovaná konfigurace je poškozená"},
  };
  // The first three rows carry a good stream, so the type or the version alone is refused. The
  // last row has an accepted type and version and fails on its data.
  for (const auto& c : cases) {
    Keep(c.type, c.version, c.stream);
    presentation_.messages.clear();
    sheets_.log.clear();
    sheets_.catalogue = {"saved 0"};
    EXPECT_EQ(Run(), 0) << c.type;
    ASSERT_EQ(presentation_.messages.size(), 1u) << c.type;
    EXPECT_EQ(presentation_.messages[0].rfind(c.message, 0), 0u) << presentation_.messages[0];
    // The refusal ends the run: no page opens and the catalogue is not shown again.
    EXPECT_EQ(sheets_.log, (std::vector<std::string>{"catalogue 0"}));
  }
}

TEST_F(EntryTest, ADamagedStoreEndsTheRunAndStaysUntouched) {
  DvNumber number = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), kStorageObjectName, kDvCategorySetup, &number), 0);
  const char damaged[] = "\x01\x00\x00\x00";
  // Exactly 4 bytes are written, without the literal's terminator; the length check at the end
  // relies on it.
  ASSERT_EQ(VarPartWrite(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, 4, damaged), 0);
  sheets_.catalogue = {"wizard"};
  EXPECT_EQ(Run(), 0);
  // The store is read before the catalogue is shown, so the scripted step is not used up.
  EXPECT_TRUE(sheets_.log.empty());
  ASSERT_EQ(presentation_.messages.size(), 1u);
  EXPECT_EQ(presentation_.messages[0].rfind("Průvodce - chyba: Seznam uschovaných parametrů", 0),
            0u);
  uint32_t length = 0;
  ASSERT_EQ(VarLengthGet(connection(), 1, number, kDvObjColDefinition, 0xFFFF, &length), 0);
  EXPECT_EQ(length, 4u);
}

TEST(CommonControlsTest, TheVersionRule) {
  // The limit is 4.72 with the major number compared first: 6.0 passes in spite of its minor 0,
  // and 3.99 fails in spite of its 99. The flags outweigh the numbers, so 9.9 from a failed call
  // is refused.
  const struct {
    CommonControlsVersion version;
    bool accepted;
  } cases[] = {
      {{true, true, true, 5, 80}, true},   {{true, true, true, 6, 0}, true},
      {{true, true, true, 4, 72}, true},   {{true, true, true, 4, 71}, false},
      {{true, true, true, 4, 70}, false},  {{true, true, true, 3, 99}, false},
      {{true, false, false, 0, 0}, false},  // no DllGetVersion: 4.0
      {{true, true, false, 9, 9}, false},   // the call failed
      {{false, true, true, 6, 0}, false},   // not loaded
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommonControlsAccepted(c.version), c.accepted)
        << c.version.major << "." << c.version.minor;
  }
  dvtest::RecordingPresentation presentation;
  // No connection is passed, as the refusal has to come before the kernel is needed.
  EXPECT_EQ(RunFormWizardWith(nullptr, nullptr, {true, true, true, 4, 70}), 0);
  ASSERT_EQ(presentation.messages.size(), 1u);
  EXPECT_EQ(presentation.messages[0].rfind("Form Wizard - chyba: Nelze spustit Form Wizard", 0),
            0u);
}

}  // namespace
}  // namespace dv
