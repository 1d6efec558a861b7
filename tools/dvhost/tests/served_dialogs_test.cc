// Objects made in the components' dialogs through the host, on the server file that dvcgi
// serves afterwards (scripts/windows-e2e runs these under Wine against the server named in
// DV_SERVED_SERVER, then checks the pages behind lighttpd): a SELECT whose range of records
// is set in its properties dialog, a required value set in the connector's parameters, a
// selector routing two buttons to two objects, a program's variable read back, INSERTs made
// in the wizard, and statements inside transactions that are committed or rolled back.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor_test_support.h"
#include "host_session.h"
#include "host_test_support.h"
#include "modal_script.h"
#include "platform/wide_text.h"
#include "ui/host_frame.h"

namespace dvhost {
namespace {

using dvtest::Click;
using dvtest::ModalScript;

constexpr int kAddSelect = 4301;
constexpr int kSelectName = 1050, kSelectSome = 1052, kSelectFirst = 1053, kSelectCounted = 1055,
              kSelectCount = 1056;
constexpr int kSqlField = 1048;
constexpr int kParameters = 40003;
constexpr int kRequired = 1026, kRequiredName = 1027, kRequiredCount = 1028, kAdd = 1041;
constexpr int kAddGetVariable = 4304;
constexpr int kGetVariableVariable = 1039, kGetVariableAlias = 1040;
constexpr int kComponentList = 1006;
constexpr int kAddInsert = 4311;
constexpr int kAddSql = 4302, kAddTransaction = 4315;
constexpr int kTransactionKind = 1334;
constexpr int kWizardTable = 1097, kWizardSelectAll = 1102, kWizardValue = 1099,
              kWizardValues = 1105, kWizardSet = 1100;
constexpr int kSelectorPairs = 1105, kSelectorValue = 1099, kSelectorObject = 1153,
              kSelectorSet = 1100;

// Chooses the entry `text` of combo `control` as the mouse does: the selection, then its
// notification.
void Choose(HWND dialog, int control, const char* text) {
  std::wstring wide = platform::Utf8ToWide(text);
  LRESULT index = SendDlgItemMessageW(dialog, control, CB_FINDSTRINGEXACT,
                                      static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(wide.c_str()));
  ASSERT_NE(index, CB_ERR) << text;
  SendDlgItemMessageW(dialog, control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, control)));
}

// Routes the selector dialog's button value `value` to object `object`, chosen in the
// combo as the mouse does.
void Route(HWND dialog, const char* value, const char* object) {
  SetItemText(dialog, kSelectorValue, value);
  Choose(dialog, kSelectorObject, object);
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kSelectorSet))) << value;
  Click(dialog, kSelectorSet);
}

class ServedDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* server = std::getenv("DV_SERVED_SERVER");
    if (server == nullptr || *server == '\0') {
      GTEST_SKIP() << "DV_SERVED_SERVER names no server: scripts/windows-e2e runs this";
    }
    ASSERT_TRUE(session_.Open(server, "", "")) << session_.error();
    ASSERT_TRUE(session_.Select("shop")) << session_.error();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit");
    ASSERT_TRUE(dvcedit_.Load());
    frame_ = std::make_unique<HostFrame>(session_, dvcedit_);
    ASSERT_TRUE(frame_->Create(GetModuleHandleW(nullptr)));
  }
  void TearDown() override {
    if (frame_ != nullptr && frame_->frame() != nullptr) DestroyWindow(frame_->frame());
  }

  // Runs `script` on the editor of object `name`, opened from the frame's list.
  void Design(const char* name, ModalScript& script) {
    ASSERT_TRUE(SelectObject(frame_->list(), name));
    ASSERT_TRUE(script.Run([&] { SendMessageW(frame_->frame(), WM_COMMAND, kHostModify, 0); }));
  }

  HostSession session_;
  DvceditLibrary dvcedit_;
  std::unique_ptr<HostFrame> frame_;
};

TEST_F(ServedDialogsTest, SelectRangeSetInTheDialogIsStored) {
  // Records 3 and 4 (counted from 0) of the products in id order: two rows from the fourth.
  const char kDesigner[] = "Návrhář dynamických HTML stránek - [Range]";
  ModalScript script;
  script.Then(kDesigner, [](HWND designer) { PostMessageW(designer, WM_COMMAND, kAddSelect, 0); })
      .Then("Vlastnosti komponenty SQLStatement - SELECT",
            [](HWND dialog) {
              SetItemText(dialog, kSelectName, "rozsah");
              Click(dialog, kSelectSome);
              SetItemText(dialog, kSelectFirst, "3");
              Click(dialog, kSelectCounted);
              SetItemText(dialog, kSelectCount, "2");
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
              Click(dialog, IDOK);
            })
      .Then("Návrh dotazu", [](HWND dialog) { Click(dialog, IDCANCEL); })
      .Then("Komponenta SQLStatement",
            [](HWND dialog) {
              SetItemText(dialog, kSqlField, "SELECT id FROM products ORDER BY id");
              Click(dialog, IDOK);
            })
      .Then(kDesigner, [](HWND designer) { Click(designer, IDOK); });
  Design("range", script);
  std::string text = LoadText(dvcedit_, session_, "range");
  EXPECT_NE(text.find("rozsah[3+2]"), std::string::npos) << text;
  EXPECT_NE(text.find("SELECT id FROM products ORDER BY id"), std::string::npos) << text;
}

TEST_F(ServedDialogsTest, RequiredValueSetInTheParametersIsStored) {
  const char kDesigner[] = "Návrhář dynamických HTML stránek - [Required]";
  ModalScript script;
  script.Then(kDesigner, [](HWND designer) { PostMessageW(designer, WM_COMMAND, kParameters, 0); })
      .Then("Parametry DVC konektoru",
            [](HWND dialog) {
              SetItemText(dialog, kRequiredName, "jmeno");
              SetItemText(dialog, kRequiredCount, "1");
              ASSERT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kAdd)));
              Click(dialog, kAdd);
              EXPECT_EQ(SendDlgItemMessageW(dialog, kRequired, LVM_GETITEMCOUNT, 0, 0), 1);
              Click(dialog, IDOK);
            })
      .Then(kDesigner, [](HWND designer) { Click(designer, IDOK); });
  Design("required", script);
  std::string text = LoadText(dvcedit_, session_, "required");
  EXPECT_NE(text.find("RequiredValues: jmeno"), std::string::npos) << text;
}

TEST_F(ServedDialogsTest, SelectorRoutesTwoButtonsToTwoObjects) {
  ModalScript script;
  script.Then("Editace selektoru Tlacitka", [](HWND dialog) {
    Route(dialog, "Ukazat", "prvni");
    Route(dialog, "Vratit", "druha");
    EXPECT_EQ(SendDlgItemMessageW(dialog, kSelectorPairs, LVM_GETITEMCOUNT, 0, 0), 2);
    Click(dialog, IDOK);
  });
  Design("tlacitka", script);
  std::string text = LoadText(dvcedit_, session_, "tlacitka");
  std::string lower = text;  // the objects as the combo names them, whatever their case
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(lower.find("submitname=tlacitko"), std::string::npos) << text;
  EXPECT_NE(lower.find("ukazat=prvni"), std::string::npos) << text;
  EXPECT_NE(lower.find("vratit=druha"), std::string::npos) << text;
}

// The program "obchod" (scripts/windows-e2e stores it) declares Qty and Item; its
// variable Item is read after the Program block under another name.
TEST_F(ServedDialogsTest, GetVariableReadsTheProgramsVariable) {
  const char kDesigner[] = "Návrhář dynamických HTML stránek - [Program]";
  ModalScript script;
  script.Then(kDesigner,
              [](HWND designer) {
                HWND list = GetDlgItem(designer, kComponentList);
                int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
                SelectRow(list, rows - 1);  // after the Program block
                PostMessageW(designer, WM_COMMAND, kAddGetVariable, 0);
              })
      .Then("Vlastnosti komponenty GetVariable",
            [](HWND dialog) {
              Choose(dialog, kGetVariableVariable, "item");
              SetItemText(dialog, kGetVariableAlias, "zbozi");
              ASSERT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
              Click(dialog, IDOK);
            })
      .Then(kDesigner, [](HWND designer) { Click(designer, IDOK); });
  Design("program", script);
  std::string text = LoadText(dvcedit_, session_, "program");
  EXPECT_NE(text.find("GetVariable: zbozi:=`item`"), std::string::npos) << text;
  EXPECT_LT(text.find("RunProgram;"), text.find("GetVariable:")) << text;
}

// The wizard's current page, and a control on it.
HWND WizardPage(HWND sheet) {
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}
HWND WizardItem(HWND sheet, int control) { return GetDlgItem(WizardPage(sheet), control); }
void WizardNext(HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0); }

// The steps that add an INSERT into `table` made in the wizard, after the designer's first
// row: every attribute chosen, each given its value from `values` (attribute, value), no
// read-back.
void AddWizardInsert(ModalScript& script, const char* designer, const char* table,
                     std::vector<std::pair<std::string, const char*>> values) {
  script
      .Then(designer,
            [](HWND window) {
              SelectRow(GetDlgItem(window, kComponentList), 0);
              PostMessageW(window, WM_COMMAND, kAddInsert, 0);
            })
      .Then("Průvodce vytvořením SQL příkazu INSERT", [](HWND sheet) { WizardNext(sheet); })
      .Then("Vyberte tabulku",
            [table](HWND sheet) {
              HWND combo = WizardItem(sheet, kWizardTable);
              std::wstring name = platform::Utf8ToWide(table);
              LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(name.c_str()));
              ASSERT_NE(index, CB_ERR) << table;
              SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
              WizardNext(sheet);
            })
      .Then("Vyberte atributy",
            [](HWND sheet) {
              Click(WizardPage(sheet), kWizardSelectAll);
              WizardNext(sheet);
            })
      .Then("Zadejte hodnoty atributů",
            [values = std::move(values)](HWND sheet) {
              HWND list = WizardItem(sheet, kWizardValues);
              int rows = static_cast<int>(values.size());
              ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), rows);
              for (int row = 0; row < rows; ++row) {
                std::string attribute = Cell(list, row, 0);
                for (const auto& [name, value] : values) {
                  if (name != attribute) continue;
                  SelectRow(list, row);
                  SetItemText(WizardPage(sheet), kWizardValue, value);
                  Click(WizardPage(sheet), kWizardSet);
                  EXPECT_EQ(Cell(list, row, 2), value) << attribute;
                }
              }
              WizardNext(sheet);
            })
      .Then("Přečíst nově vytvořený záznam?",
            [](HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0); })
      .Then(designer, [](HWND window) { Click(window, IDOK); });
}

// An INSERT made in the wizard into table "zapis" (scripts/windows-e2e creates it) whose
// Integer, Date and Char attributes take the posted form values; the connector's SELECT
// after it reads the rows back.
TEST_F(ServedDialogsTest, InsertWizardFillsIntegerDateAndCharFromTheForm) {
  ModalScript script;
  AddWizardInsert(script, "Návrhář dynamických HTML stránek - [Zapis]", "zapis",
                  {{"pocet", ":<pocet"}, {"den", ":<den"}, {"znak", "'%znak%'"}});
  Design("zapis", script);
  std::string text = LoadText(dvcedit_, session_, "zapis");
  size_t insert = text.find("INSERT INTO `zapis`");
  ASSERT_NE(insert, std::string::npos) << text;
  EXPECT_LT(insert, text.find("SELECT pocet")) << text;
  for (const char* value : {":<pocet", ":<den", "'%znak%'"}) {
    EXPECT_NE(text.find(value, insert), std::string::npos) << value << "\n" << text;
  }
}

// The text of `text` outside its quoted literals ('...' or "...", a doubled quote inside).
std::string OutsideQuotes(const std::string& text) {
  std::string outside;
  char quote = '\0';
  for (char c : text) {
    if (quote != '\0') {
      if (c == quote) quote = '\0';  // a doubled quote closes and reopens
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else {
      outside += c;
    }
  }
  return outside;
}

// The INSERT into table "vklady" (scripts/windows-e2e creates it and posts values meant to
// break out of the statement to it): its String from a quoted literal, its Integer from a
// host parameter, and no form value cited outside quotes anywhere in the stored text.
TEST_F(ServedDialogsTest, InsertWizardCitesTheFormOnlyInsideQuotes) {
  ModalScript script;
  AddWizardInsert(script, "Návrhář dynamických HTML stránek - [Vklad]", "vklady",
                  {{"kdo", "\"%kdo%\""}, {"kolik", ":<kolik"}});
  Design("vklad", script);
  std::string text = LoadText(dvcedit_, session_, "vklad");
  size_t insert = text.find("INSERT INTO `vklady`");
  ASSERT_NE(insert, std::string::npos) << text;
  EXPECT_NE(text.find("\"%kdo%\"", insert), std::string::npos) << text;
  EXPECT_NE(text.find(":<kolik", insert), std::string::npos) << text;
  EXPECT_EQ(OutsideQuotes(text).find('%'), std::string::npos) << text;
}

// Rows inserted into table "transakce" (scripts/windows-e2e creates it) by statements in a
// transaction made of the designer's transaction controls: committed, rolled back, and cut
// short by a failing statement before its commit.
TEST_F(ServedDialogsTest, TransactionControlsAroundTheStatements) {
  struct Step {
    int command;       // kAddTransaction or kAddSql
    const char* text;  // the transaction's kind, or the statement
  };
  struct Case {
    const char* object;
    const char* designer;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"potvrdit",
       "Návrhář dynamických HTML stránek - [Potvrdit]",
       {{kAddTransaction, "Start_transaction"},
        {kAddSql, "INSERT INTO transakce (slovo) VALUES ('potvrzeno')"},
        {kAddTransaction, "Commit"}}},
      {"odvolat",
       "Návrhář dynamických HTML stránek - [Odvolat]",
       {{kAddTransaction, "Start_transaction"},
        {kAddSql, "INSERT INTO transakce (slovo) VALUES ('odvolano')"},
        {kAddTransaction, "Roll_back"}}},
      {"selhat",
       "Návrhář dynamických HTML stránek - [Selhat]",
       {{kAddTransaction, "Start_transaction"},
        {kAddSql, "INSERT INTO transakce (slovo) VALUES ('selhalo')"},
        {kAddSql, "INSERT INTO transakce (neni) VALUES ('selhalo')"},
        {kAddTransaction, "Commit"}}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.object);
    ModalScript script;
    for (const Step& step : item.steps) {
      script.Then(item.designer, [command = step.command](HWND designer) {
        HWND list = GetDlgItem(designer, kComponentList);
        SelectRow(list, static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) - 1);
        PostMessageW(designer, WM_COMMAND, command, 0);
      });
      if (step.command == kAddTransaction) {
        script.Then("Řízení průběhu transakce", [kind = step.text](HWND dialog) {
          Choose(dialog, kTransactionKind, kind);
          Click(dialog, IDOK);
        });
      } else {
        script.Then("Komponenta SQLStatement", [sql = step.text](HWND dialog) {
          SetItemText(dialog, kSqlField, sql);
          Click(dialog, IDOK);
        });
      }
    }
    script.Then(item.designer, [](HWND designer) { Click(designer, IDOK); });
    Design(item.object, script);
    std::string text = LoadText(dvcedit_, session_, item.object);
    size_t at = text.find("DeclareVariable: krok");
    ASSERT_NE(at, std::string::npos) << text;
    for (const Step& step : item.steps) {
      std::string line = step.command == kAddTransaction ? std::string(step.text) + ";\r\n"
                                                         : "+ " + std::string(step.text) + "\r\n";
      size_t found = text.find(line, at);
      ASSERT_NE(found, std::string::npos) << line << "\n" << text;
      at = found + line.size();
    }
  }
}

}  // namespace
}  // namespace dvhost
