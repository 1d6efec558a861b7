// dvcedit's editors as the host shows them under Wine: the selector editor that Modify
// opens on a selector, and the web parameters page in the host's application properties,
// both checked against what the kernel holds afterwards.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "editor_test_support.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "ui/application_properties.h"
#include "ui/host_frame.h"

namespace dvhost {
namespace {

using dvtest::Click;

// Page "WWW objekty" and dialog "Editace selektoru": the ids the tests press.
constexpr int kUseGlobal = 1162, kLevel = 1158, kDeleteLog = 1159, kLevelLabel = 1164,
              kLogGroup = 1165;
constexpr int kSubmit = 1148, kPairs = 1105, kValue = 1099, kObject = 1153, kSet = 1100,
              kDelete = 1155;
constexpr int kApplyButton = 0x3021;

// Chooses combo entry `index` as the mouse does: the selection, then its notification.
void Choose(HWND dialog, int control, int index) {
  SendDlgItemMessageW(dialog, control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, control)));
}

std::string ComboText(HWND dialog, int control) { return Text(GetDlgItem(dialog, control)); }

int ComboIndex(HWND dialog, int control, const char* text) {
  std::wstring wide = platform::Utf8ToWide(text);
  return static_cast<int>(SendDlgItemMessageW(dialog, control, CB_FINDSTRINGEXACT,
                                              static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(wide.c_str())));
}

std::string Rows(HWND list) {
  std::string rows;
  int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) rows += Cell(list, i, 0) + "=" + Cell(list, i, 1) + ";";
  return rows;
}

class HostEditorsTest : public HostApplicationTest {
 protected:
  HostEditorsTest() : HostApplicationTest("he") {}
  std::string Load(const char* name) {
    char header[47] = {};
    char* text = nullptr;
    if (dvcedit_.load(nullptr, session_->connection(), name, header, &text) == 0) return "<none>";
    std::string copy(text);
    HeapFree(GetProcessHeap(), 0, text);
    return copy;
  }
  // The stored "_wparams" bytes, "none" without the object.
  std::string WebParameters() {
    DvNumber number = DV_NO_NUMBER;
    if (ObjectFind(session_->connection(), "_wparams", 14, &number) != 0) return "none";
    uint8_t bytes[3] = {};
    uint32_t read = 0;
    if (VarPartRead(session_->connection(), 1, number, 6, 0xFFFF, 0, 3, bytes, &read) != 0 ||
        read != 3) {
      return "unreadable";
    }
    return std::to_string(bytes[0]) + std::to_string(bytes[1]) + std::to_string(bytes[2]);
  }

};

TEST_F(HostEditorsTest, SelectorEditorSetsDeletesAndStoresPairs) {
  const char kSelector[] =
      "[Submit]\r\nSubmitName=tlacitko\r\n[DVClist]\r\nUlozit=Objednavka\r\nZobrazit=Stranka\r\n"
      "Smazat=Stranka\r\nStare=Zruseny\r\n";
  dv::scratch::StoreObject(session_->connection(), "Objednavka", kDvCategoryWww,
                           "Template: Stranka\r\n", true);
  dv::scratch::StoreObject(session_->connection(), "Stranka", kDvCategoryWww,
                           "<html>stránka</html>", true);
  dv::scratch::StoreObject(session_->connection(), "Volba", kDvCategoryWww, kSelector, true);
  HostFrame frame(*session_, dvcedit_);
  ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
  const char kCaption[] = "Editace selektoru Volba";

  // Storno keeps the stored text whatever was done.
  SelectRow(frame.list(), 2);
  dvtest::ModalScript cancel;
  cancel.Then(kCaption, [](HWND dialog) {
    SetItemText(dialog, kSubmit, "jiny");
    SetItemText(dialog, kValue, "Ulozit");
    Click(dialog, kDelete);
    Click(dialog, IDCANCEL);
  });
  ASSERT_TRUE(cancel.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostModify, 0); }));
  EXPECT_EQ(Load("Volba"), kSelector);

  SelectRow(frame.list(), 2);
  dvtest::ModalScript script;
  script.Then(kCaption, [](HWND dialog) {
    HWND list = GetDlgItem(dialog, kPairs);
    EXPECT_EQ(Rows(list), "Ulozit=Objednavka;Zobrazit=Stranka;Smazat=Stranka;Stare=Zruseny;");
    EXPECT_EQ(Text(GetDlgItem(dialog, kSubmit)), "tlacitko");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kDelete)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSet)));
    // A row's object that the combo lacks is added and chosen, so OK keeps it.
    SelectRow(list, 3);
    EXPECT_EQ(Text(GetDlgItem(dialog, kValue)), "Stare");
    EXPECT_EQ(ComboText(dialog, kObject), "Zruseny");
    SelectRow(list, 0);
    EXPECT_EQ(Text(GetDlgItem(dialog, kValue)), "Ulozit");
    EXPECT_EQ(ComboText(dialog, kObject), "Objednavka");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kDelete)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kSet)));
    EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_140_selector"));
    SetItemText(dialog, kValue, "a=b");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kDelete)));
    Click(dialog, kSet);
  });
  AnswerMessage(script, "Chyba",
                "Hodnota tlačítka nesmí obsahovat znak '=', začínat znakem '[' ani začínat nebo "
                "končit mezerou.");
  script.Then(kCaption, [](HWND dialog) {
    HWND list = GetDlgItem(dialog, kPairs);
    // Another case of a listed value changes nothing; the exact value takes the object.
    SetItemText(dialog, kValue, "ZOBRAZIT");
    Choose(dialog, kObject, ComboIndex(dialog, kObject, "Objednavka"));
    Click(dialog, kSet);
    EXPECT_EQ(Cell(list, 1, 1), "Stranka");
    SetItemText(dialog, kValue, "Zobrazit");
    Click(dialog, kSet);
    EXPECT_EQ(Cell(list, 1, 1), "Objednavka");
    SetItemText(dialog, kValue, "smazat");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kDelete)));
    Click(dialog, kDelete);
    SetItemText(dialog, kValue, "Nový");
    Choose(dialog, kObject, ComboIndex(dialog, kObject, "Stranka"));
    Click(dialog, kSet);
    EXPECT_EQ(Rows(list), "Ulozit=Objednavka;Zobrazit=Objednavka;Stare=Zruseny;Nový=Stranka;");
    // The Delete key in the list deletes the pair of the typed value.
    SetItemText(dialog, kValue, "Stare");
    SetFocus(list);
    dvtest::TypeKeys({VK_DELETE});
  });
  script.Then(kCaption, [](HWND dialog) {
    EXPECT_EQ(Rows(GetDlgItem(dialog, kPairs)), "Ulozit=Objednavka;Zobrazit=Objednavka;Nový=Stranka;");
    SetItemText(dialog, kSubmit, "");
    Click(dialog, IDOK);
  });
  AnswerMessage(script, "Chyba", "Zadejte název tlačítka Submit.");
  script.Then(kCaption, [](HWND dialog) {
    SetItemText(dialog, kSubmit, "tlačítko");
    Click(dialog, IDOK);
  });
  ASSERT_TRUE(script.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostModify, 0); }));
  EXPECT_EQ(Load("Volba"),
            "[Submit]\r\nSubmitName=tlačítko\r\n[DVClist]\r\nUlozit=Objednavka\r\n"
            "Zobrazit=Objednavka\r\nNový=Stranka\r\n");
  DestroyWindow(frame.frame());
}

TEST_F(HostEditorsTest, WebParametersPageAppliesTwiceAndCancelStoresNothing) {
  // The environment binds the page's procedure by its decorated name, at ordinal 6.
  FARPROC by_name = GetProcAddress(dvcedit_.module, "_WWWParamDlgProc@16");
  ASSERT_NE(by_name, nullptr);
  EXPECT_EQ(by_name, GetProcAddress(dvcedit_.module, MAKEINTRESOURCEA(6)));
  HostFrame frame(*session_, dvcedit_);
  ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
  auto page = [](HWND sheet) {
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  };
  dvtest::ModalScript script;
  script.Then(kApplicationPropertiesCaption, [&](HWND sheet) {
    EXPECT_TRUE(dvtest::CaptureWindow(sheet, "host_application_properties"));
    SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
    HWND params = page(sheet);
    // The defaults: the global parameters, the other controls unavailable.
    EXPECT_EQ(IsDlgButtonChecked(params, kUseGlobal), BST_CHECKED);
    for (int control : {kLevel, kDeleteLog, kLevelLabel, kLogGroup}) {
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(params, control))) << control;
    }
    EXPECT_EQ(ComboText(params, kLevel), "NORMAL");
    Click(params, kUseGlobal);
    for (int control : {kLevel, kDeleteLog, kLevelLabel, kLogGroup}) {
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(params, control))) << control;
    }
    Choose(params, kLevel, 2);
    Click(params, kDeleteLog);
    EXPECT_TRUE(dvtest::CaptureWindow(sheet, "page_143_www_params"));
    Click(sheet, kApplyButton);
    EXPECT_EQ(WebParameters(), "112");
    // The page stays open with its record: the next Apply stores again.
    Click(params, kUseGlobal);
    Click(sheet, kApplyButton);
    EXPECT_EQ(WebParameters(), "012");
    // A level must be chosen when the application has parameters of its own.
    Click(params, kUseGlobal);
    Choose(params, kLevel, -1);
    Click(sheet, kApplyButton);
  });
  AnswerMessage(script, "Chyba", "Vyberte úroveň podrobnosti logfile.");
  script.Then(kApplicationPropertiesCaption, [&](HWND sheet) {
    EXPECT_EQ(WebParameters(), "012");
    HWND params = page(sheet);
    Choose(params, kLevel, 0);
    Click(sheet, IDCANCEL);
  });
  ASSERT_TRUE(script.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostProperties, 0); }));
  EXPECT_EQ(WebParameters(), "012");  // Storno stored nothing

  // Opened again, the page shows what was stored.
  dvtest::ModalScript again;
  again.Then(kApplicationPropertiesCaption, [&](HWND sheet) {
    SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
    HWND params = page(sheet);
    EXPECT_EQ(IsDlgButtonChecked(params, kUseGlobal), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(params, kDeleteLog), BST_CHECKED);
    EXPECT_EQ(ComboText(params, kLevel), "DEBUG");
    Click(sheet, IDOK);
  });
  ASSERT_TRUE(again.Run([&] { SendMessageW(frame.frame(), WM_COMMAND, kHostProperties, 0); }));
  EXPECT_EQ(WebParameters(), "012");
  DestroyWindow(frame.frame());
}

}  // namespace
}  // namespace dvhost
