// The data entry and data display wizards as kinds of the form wizard, against the SQLite
// kernel: the catalogue offers them and keeps the input masks while it lives, their kept
// configurations go through "_fwstorage" and back into new wizards of their types, and
// their generation writes the WWW objects and the rights through the framework's records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "designer_test_support.h"
#include "dvkernel.h"
#include "kernel_fixture.h"
#include "wizards/data_display/data_wizard_kinds.h"
#include "wizards/data_display/fw_output.h"
#include "wizards/data_entry/form_fields.h"
#include "wizards/data_entry/fw_input.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/framework/configuration_storage.h"
#include "wizards/framework/wizard_catalog.h"

namespace dv {
namespace {

// Each test gets a kernel with a sequence and a table that uses it, and both wizard kinds
// registered for its duration. FillInput and FillOutput give the two wizards complete settings, so
// tests can save, store or generate without any dialog. Saved streams are compared as bytes, which
// covers each stored setting at once. Generation is judged by what the kernel holds afterwards,
// namely object texts and the role's rights, and by the messages that presentation_ collected.
class DataWizardsTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    RegisterDataWizards();
    // The sequence has to exist before the table, because the default of id000 names it.
    Exec("CREATE SEQUENCE zbozi_seq START WITH 0 INCREMENT BY 1 NOMINVALUE NOMAXVALUE CYCLE "
         "CACHE 20");
    Exec("CREATE TABLE zbozi (nazev CHAR(40), cena INTEGER, den DATE, "
         "id000 INTEGER DEFAULT zbozi_seq.NEXTVAL)");
  }
  // The registrations are made outside the fixture object, so they are taken back here before the
  // next test registers the kinds again.
  void TearDown() override {
    UnregisterWizardKind(kWizardInput);
    UnregisterWizardKind(kWizardOutput);
    KernelFixture::TearDown();
  }
  // A failed ASSERT returns from this helper only. The test itself goes on, with the statement's
  // text in the failure output.
  void Exec(const char* sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), sql, &result), 0) << sql;
  }
  // Any failure of the search comes back as DV_NO_NUMBER, so callers need to test one value.
  DvNumber Find(const char* name, int category) {
    DvNumber number = DV_NO_NUMBER;
    return ObjectFind(connection(), name, category, &number) == 0 ? number : DV_NO_NUMBER;
  }
  // The generation test grants to this role and later reads its rights back by the returned
  // number.
  DvNumber MakeRole() {
    DvNumber role = DV_NO_NUMBER;
    EXPECT_EQ(ObjectCreate(connection(), "Web_user", kDvCategoryRole, &role), 0);
    return role;
  }
  static void FillInput(InputSettings& s) {
    s.table_name = "zbozi";
    for (auto [name, type] : {std::pair{"nazev", 7}, {"cena", 4}, {"den", 11}, {"id000", 4}}) {
      s.columns.emplace_back(name, type, type == 7 ? 40 : 0, type == 7 ? 40 : 0);
      // The key column id000 gets no form field, because the sequence fills it. The generated
      // INSERT therefore lists three of the four columns.
      if (std::string(name) != "id000") s.fields.push_back(NewFormField(s.columns.back(), s.fields));
    }
    s.fields[1].condition = "cena > 0";
    s.fields[1].error_message = "Cena musí být kladná";
    // Together with the key column and the sequence below, this makes the form read the new record
    // back, by the condition `id000`=`zbozi_seq`.CURRVAL that the generation test looks for.
    s.show_inserted = 1;
    s.key_column = "id000";
    s.sequence_name = "zbozi_seq";
    s.another_record = 1;
    s.title = "Nové zboží";
  }
  static void FillOutput(OutputSettings& s) {
    s.source_name = "zbozi";
    s.source_kind = kSourceTable;
    // A positive value means pages, here of ten records.
    s.paging = 10;
    for (auto [name, type] : {std::pair{"nazev", 7}, {"cena", 4}}) {
      s.columns.emplace_back(name, type, 0, 0);
      s.display.emplace_back(s.columns.back(), true);
    }
    s.white_background = 1;
  }
  // The stream of `wizard` as its Save writes it.
  static std::string Stream(FormWizard& wizard) {
    SavedConfiguration entry;
    EXPECT_TRUE(wizard.Save(entry));
    // The length is passed explicitly, so zero bytes inside the stream are kept.
    return std::string(reinterpret_cast<const char*>(entry.data()), entry.length());
  }
  // Returns a new heap entry, which the test hands straight to a SavedConfigurationArray.
  static SavedConfiguration* Kept(FormWizard& wizard, const char* name) {
    auto* entry = new SavedConfiguration;
    entry->SetName(name);
    EXPECT_TRUE(wizard.Save(*entry));
    return entry;
  }
  // Messages gather here over a whole test, so the count after a failure also shows that earlier
  // steps reported nothing.
  dvtest::RecordingPresentation presentation_;
};

TEST_F(DataWizardsTest, TheCatalogueOffersBothAndKeepsTheMasksWhileItLives) {
  // The table of masks must be absent before the catalogue exists, or the checks below would prove
  // nothing. The inner block ends the catalogue's life before the last check.
  EXPECT_EQ(GetInputMask(0), nullptr);
  {
    WizardCatalog catalog;
    SavedConfigurationArray none;
    ASSERT_TRUE(BuildWizardCatalog(catalog, nullptr, connection(), nullptr, none));
    // The groups in order, each wizard in its own.
    std::string tree;
    // Groups become G and wizards their bracketed titles, so one string checks order and
    // membership. The expected GG at the end stands for two groups without a wizard.
    for (CatalogNode* node : catalog.nodes) {
      if (node->kind() == kCatalogWizard) {
        tree += std::string("[") + static_cast<WizardCatalogItem*>(node)->title() + "]";
      } else if (node->kind() == kCatalogGroup) {
        tree += "G";
      }
    }
    EXPECT_EQ(tree, "G[Formulář pro vstup dat]G[Šablona pro zobrazení dat]GG");
    EXPECT_NE(GetInputMask(0), nullptr);
    // A second input wizard (a kept configuration run) leaves the table to the catalogue's.
    std::unique_ptr<FormWizard> second(
        CreateWizardOfType(kWizardInput, nullptr, connection(), nullptr));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->KindId(), kWizardInput);
    // Destroying the second wizard must not take the masks away while the catalogue's own wizard
    // still uses them.
    second.reset();
    EXPECT_NE(GetInputMask(0), nullptr);
    std::unique_ptr<FormWizard> output(
        CreateWizardOfType(kWizardOutput, nullptr, connection(), nullptr));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->KindId(), kWizardOutput);
  }
  EXPECT_EQ(GetInputMask(0), nullptr);
}

TEST_F(DataWizardsTest, KeptConfigurationsGoThroughStorageIntoNewWizards) {
  FW_Input input(nullptr, connection(), nullptr);
  FillInput(input.settings());
  FW_Output output(nullptr, connection(), nullptr);
  FillOutput(output.settings());

  // A configuration kept before fields had element names of their own: its one field is
  // stored in the first layout, without the name.
  auto* old = new SavedConfiguration;
  old->SetName("stará");
  old->SetType(kWizardInput);
  // The version belongs to the entry and tells the loader which layout the bytes follow.
  old->SetVersion(1);
  {
    ConfigWriter out(*old);
    out.WriteString("zbozi");
    out.WriteInt(1);
    // The name starts with a digit and holds a space, so it cannot serve as an element name
    // unchanged. The load has to derive "_2_cena" from it, which shows that the name was made and
    // not read.
    WizardColumn("2 cena", 4, 0, 0).Save(out);
    out.WriteInt(1);
    out.WriteInt(1);  // the column part's version
    out.WriteString("2 cena");
    for (int value : {4, 0, 0, 1}) out.WriteInt(value);
    out.WriteInt(1);  // the field's version
    for (int value : {0, 1, 0}) out.WriteInt(value);
    for (const char* text : {"", "", "7"}) out.WriteString(text);
    out.WriteInt(0);
    for (const char* text : {"Cena", "", ""}) out.WriteString(text);
    out.WriteInt(0);   // no possible values
    out.WriteInt(-1);  // no mask
    for (int value : {0, 1}) out.WriteInt(value);
    out.WriteString("");
    out.WriteInt(0);
    out.WriteString("");
    out.WriteString("");
    // A failed write would otherwise surface later as a puzzling failure of the load.
    ASSERT_FALSE(out.failed());
  }
  SavedConfigurationArray kept;
  kept.Add(Kept(input, "vstup zboží"));
  kept.Add(Kept(output, "výpis zboží"));
  kept.Add(old);
  ASSERT_TRUE(StoreSavedConfigurations(kept, connection(), nullptr));

  SavedConfigurationArray back;
  ASSERT_EQ(LoadSavedConfigurations(back, connection()), StorageResult::kDone);
  ASSERT_EQ(back.Count(), 3);
  // The expected streams come from the wizards that were stored, so a loaded wizard must save to
  // exactly the same bytes.
  const std::string expected[] = {Stream(input), Stream(output)};
  for (int i = 0; i < 3; ++i) {
    SavedConfiguration* entry = back.At(i);
    // The stored type alone decides which wizard class is created, so it has to survive the
    // storage as well.
    std::unique_ptr<FormWizard> wizard(
        CreateWizardOfType(entry->wizard_type(), nullptr, connection(), nullptr));
    ASSERT_NE(wizard, nullptr) << i;
    ASSERT_TRUE(wizard->Load(*entry)) << i;
    // The old entry is checked field by field, since the current layout also holds an element name
    // that its stream lacks.
    if (i < 2) {
      EXPECT_EQ(Stream(*wizard), expected[i]) << i;
    } else {
      const InputSettings& s = static_cast<FW_Input*>(wizard.get())->settings();
      ASSERT_EQ(s.fields.size(), 1u);
      EXPECT_EQ(s.fields[0].element_name, "_2_cena");
      EXPECT_EQ(s.fields[0].label, "Cena");
      EXPECT_TRUE(s.fields[0].required);
    }
  }

  // A stream of a newer layout, a cut one and damaged counts fail the load and leave the
  // wizard empty.
  struct Case {
    const char* what;
    int version;
    size_t cut;  // bytes dropped from the end
  };
  // The first case keeps all bytes and changes just the version, while the other two keep version
  // 1 and lose bytes from the end, one or half the stream.
  const Case cases[] = {{"newer", 2, 0}, {"cut", 1, 1}, {"half", 1, expected[0].size() / 2}};
  for (const Case& c : cases) {
    SavedConfiguration entry;
    ASSERT_TRUE(entry.SetData(reinterpret_cast<const uint8_t*>(expected[0].data()),
                              expected[0].size() - c.cut));
    entry.SetType(kWizardInput);
    entry.SetVersion(c.version);
    FW_Input wizard(nullptr, connection(), nullptr);
    // Filling the settings first means that the empty fields and table name below must come from
    // the failed load, not from a fresh wizard.
    FillInput(wizard.settings());
    EXPECT_FALSE(wizard.Load(entry)) << c.what;
    EXPECT_TRUE(wizard.settings().fields.empty()) << c.what;
    EXPECT_TRUE(wizard.settings().table_name.empty()) << c.what;
  }
}

TEST_F(DataWizardsTest, GenerationWritesTheObjectsAndTheRights) {
  // The role is created before any generation, because the rights are granted to it.
  DvNumber role = MakeRole();
  FW_Input input(nullptr, connection(), nullptr);
  FillInput(input.settings());
  // The summary comes before Generate and already settles the object's name, input1, which the
  // form's address and the stored object then share.
  ASSERT_TRUE(input.BuildSummary(nullptr));
  EXPECT_STREQ(input.summary_caption(), "HTML formuláře pro vložení nového záznamu do tabulky");
  ASSERT_EQ(input.generated().Count(), 1);
  EXPECT_STREQ(input.generated().At(0)->name, "input1");
  ASSERT_TRUE(input.Generate(nullptr));
  ASSERT_TRUE(input.ExecuteGeneratedObjects(nullptr));

  FW_Output output(nullptr, connection(), nullptr);
  FillOutput(output.settings());
  ASSERT_TRUE(output.BuildSummary(nullptr));
  EXPECT_STREQ(output.generated().At(0)->name, "output1");
  ASSERT_TRUE(output.Generate(nullptr));
  ASSERT_TRUE(output.ExecuteGeneratedObjects(nullptr));
  // Both wizards have run by now, so this covers the input and the output generation together.
  EXPECT_TRUE(presentation_.messages.empty());

  std::string form = input.html_code().text();
  EXPECT_NE(form.find("ACTION=\"/`input1`.htd\""), std::string::npos) << form;
  std::string link = output.html_code().text();
  EXPECT_NE(link.find("/`output1`.htd"), std::string::npos) << link;

  DvNumber insert = Find("input1", kDvCategoryWww);
  DvNumber listing = Find("output1", kDvCategoryWww);
  ASSERT_NE(insert, DV_NO_NUMBER);
  ASSERT_NE(listing, DV_NO_NUMBER);
  // The text is read back from the kernel, so these checks cover what was stored and not just what
  // the wizard holds in memory.
  std::string stored = Stored(insert);
  EXPECT_NE(stored.find("+ INSERT INTO `zbozi`(`nazev`,`cena`,`den`)"), std::string::npos);
  EXPECT_NE(stored.find("`id000`=`zbozi_seq`.CURRVAL"), std::string::npos);
  EXPECT_NE(Stored(listing).find("FROM `zbozi`"), std::string::npos);

  // The role may insert and read the records, use the sequence, and read both objects.
  DvNumber table = Find("zbozi", kDvCategoryTable);
  uint8_t records[DV_RIGHTS_RECORD] = {};
  ASSERT_EQ(PrivilegeAccess(connection(), role, kDvCategoryRole, table, DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_READ, records),
            0);
  EXPECT_EQ(records[0] & DV_RIGHT_INSERT, DV_RIGHT_INSERT);
  // 0x55 is binary 01010101, the read bits of four columns. The mask lets other bits in that byte
  // be set, whereas the objects below must match exactly.
  EXPECT_EQ(records[1] & 0x55, 0x55);
  // A single object is addressed as a record: 1 takes the table's place and the object's number
  // the record's.
  for (DvNumber object : {insert, listing}) {
    uint8_t rights[DV_RIGHTS_RECORD] = {};
    ASSERT_EQ(PrivilegeAccess(connection(), role, kDvCategoryRole, 1, object, DV_ACCESS_READ,
                              rights),
              0);
    EXPECT_EQ(rights[1], 0x55);
  }

  // A table that went away fails the generation with the message of its rights.
  Exec("DROP TABLE zbozi");
  FW_Input again(nullptr, connection(), nullptr);
  FillInput(again.settings());
  // The summary still succeeds without the table. Generate is the step that fails, when it sets
  // the rights.
  ASSERT_TRUE(again.BuildSummary(nullptr));
  EXPECT_FALSE(again.Generate(nullptr));
  ASSERT_EQ(presentation_.messages.size(), 1u);
  EXPECT_NE(presentation_.messages[0].find("Nelze nastavit práva k tabulce zbozi!"),
            std::string::npos);
}

}  // namespace
}  // namespace dv
