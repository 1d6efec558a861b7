// The windows of dvcedit.dll under Wine: the library is loaded and its exports bound by
// name as the development environment does, and each dialog is driven as a user drives it
// (clicks, typed keys through the input queue), photographed and checked against what the
// model and the kernel hold afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/www_object_editor.h"
#include "dvkernel.h"
#include "kernel_fixture.h"
#include "modal_script.h"
#include "platform/wide_text.h"
#include "screenshot.h"

namespace {

using dvtest::Click;
using dvtest::ModalScript;
using dvtest::TypeKeys;

// Control ids the tests press (those of the dialogs' templates).
constexpr int kConnector = 1145, kTemplate = 1146, kSelector = 1147, kWizard = 1217,
              kKindGroup = 1218, kTextEditor = 1352;
constexpr int kDoNotAsk = 1168, kHint = 1169;
constexpr int kVariables = 1047, kPaste = 1049, kField = 1067, kToDesigner = 1069;

const char kNewObjectCaption[] = "Vyberte druh nového objektu";
const char kTemplateModeCaption[] = "Editace šablony";
const char kTextCaption[] = "DVC konektor";

// dvcedit.dll with the exports the tests call, bound by name.
struct Dvcedit {
  HMODULE module = nullptr;
  int(WINAPI* get_new_www_object_type)(void*) = nullptr;
  int(WINAPI* modify_www_object)(void*, int16_t, void*, int) = nullptr;
  dv::WwwObjectEditor*(WINAPI* create)() = nullptr;
  void(WINAPI* destroy)(dv::WwwObjectEditor*) = nullptr;

  template <class F>
  void Bind(F* function, const char* name) {
    *function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    EXPECT_NE(*function, nullptr) << name;
  }
  Dvcedit() {
    module = LoadLibraryW(L"dvcedit.dll");
    if (module == nullptr) return;
    Bind(&get_new_www_object_type, "get_new_www_object_type");
    Bind(&modify_www_object, "modify_www_object");
    Bind(&create, "Create_DVCEdit");
    Bind(&destroy, "Destroy_DVCEdit");
  }
  ~Dvcedit() {
    if (module != nullptr) FreeLibrary(module);
  }
};

std::wstring Text(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string TakeHeapText(char* text) {
  if (text == nullptr) return "<null>";
  std::string copy(text);
  HeapFree(GetProcessHeap(), 0, text);
  return copy;
}

class DvceditWindowsTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    ASSERT_NE(dvcedit_.module, nullptr) << "dvcedit.dll did not load";
  }
  Dvcedit dvcedit_;
};

TEST_F(DvceditWindowsTest, NewObjectDialogChoosesTheKind) {
  struct Case {
    const char* name;
    int press;  // the control pressed before OK (0: none, IDCANCEL: cancel)
    int kind;
  } cases[] = {{"default", 0, 1},        {"template", kTemplate, 0}, {"selector", kSelector, 2},
               {"form wizard", kWizard, 0}, {"cancel", IDCANCEL, -1}};
  bool photographed = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalScript script;
    script.Then(kNewObjectCaption, [&](HWND dialog) {
      EXPECT_EQ(IsDlgButtonChecked(dialog, kConnector), BST_CHECKED);
      EXPECT_EQ(IsDlgButtonChecked(dialog, kWizard), BST_UNCHECKED);
      if (!photographed) {
        EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_139_new_object"));
        photographed = true;
      }
      if (c.press == kWizard) {
        // The wizard makes the kind buttons and the text-editor box unavailable.
        Click(dialog, kWizard);
        for (int control : {kConnector, kTemplate, kSelector, kKindGroup, kTextEditor}) {
          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
        }
        Click(dialog, kWizard);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kTextEditor)));
        Click(dialog, kWizard);
      } else if (c.press != 0 && c.press != IDCANCEL) {
        Click(dialog, c.press);
      }
      Click(dialog, c.press == IDCANCEL ? IDCANCEL : IDOK);
    });
    int kind = 99;
    ASSERT_TRUE(script.Run([&] { kind = dvcedit_.get_new_www_object_type(nullptr); }));
    EXPECT_EQ(kind, c.kind);
  }
}

TEST_F(DvceditWindowsTest, TemplateModeDialogRemembersTheChoice) {
  DvNumber number = PutObject("Page", "<html><%dvc%>\r\nTemplate: Page\r\n<%/dvc%></html>");
  ModalScript script;
  script.Then(kTemplateModeCaption, [](HWND dialog) {
    EXPECT_EQ(IsDlgButtonChecked(dialog, kConnector), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kDoNotAsk), BST_INDETERMINATE);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kHint)));
    EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_144_template_mode"));
    Click(dialog, kDoNotAsk);  // undecided -> clear
    EXPECT_EQ(IsDlgButtonChecked(dialog, kDoNotAsk), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kHint)));
    Click(dialog, kDoNotAsk);  // clear -> ticked: the hint shows
    EXPECT_EQ(IsDlgButtonChecked(dialog, kDoNotAsk), BST_CHECKED);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kHint)));
    EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_144_template_mode_hint"));
    Click(dialog, kTemplate);
    Click(dialog, IDOK);
  });
  int result = 0;
  ASSERT_TRUE(script.Run([&] { result = dvcedit_.modify_www_object(connection(), number, nullptr, 0); }));
  EXPECT_EQ(result, 1);
  // Remembered: the next Modify asks nothing and goes to the text editor at once.
  ModalScript none;
  ASSERT_TRUE(none.Run([&] { result = dvcedit_.modify_www_object(connection(), number, nullptr, 0); }));
  EXPECT_EQ(result, 1);
  // The lock went with each call: the object can be locked again.
  EXPECT_EQ(RecordWriteLock(connection(), 1, number), 0);
  RecordWriteUnlock(connection(), 1, number);
}

// The connector "Objednavka" with two form variables, loaded as the environment does.
dv::WwwObjectEditor* LoadConnector(Dvcedit& dvcedit, const char* text) {
  dv::WwwObjectEditor* editor = dvcedit.create();
  static const char kVariables[] = "jmeno\0mesto\0";
  editor->Load(nullptr, nullptr, kVariables, "Objednavka", text, 1);
  return editor;
}

TEST_F(DvceditWindowsTest, TextWindowAndItsEditControl) {
  const char kSource[] = "Template: Page\nSQLStatement: s\r\n+ SELECT 1\r\n";
  dv::WwwObjectEditor* editor = LoadConnector(dvcedit_, kSource);
  HWND field = nullptr;
  ModalScript script;
  script
      .Then(kTextCaption,
            [&](HWND dialog) {
              field = GetDlgItem(dialog, kField);
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_116_connector_text"));
              // Bare LF ends are shown as CR LF; the first form variable is selected.
              EXPECT_EQ(Text(field), L"Template: Page\r\nSQLStatement: s\r\n+ SELECT 1\r\n");
              EXPECT_EQ(SendDlgItemMessageW(dialog, kVariables, CB_GETCOUNT, 0, 0), 2);
              EXPECT_EQ(SendDlgItemMessageW(dialog, kVariables, CB_GETCURSEL, 0, 0), 0);
              EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kToDesigner)));
              // The dialog's font does not reach the control.
              HFONT own = reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0));
              SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), TRUE);
              EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)), own);
              SetFocus(field);
              SendMessageW(field, EM_SETSEL, 0, 0);
              TypeKeys({'A'}, {VK_CONTROL});
            })
      .Then(kTextCaption,
            [&](HWND) {
              // Ctrl+A selected the whole text and typed nothing.
              DWORD start = 0, end = 0;
              SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
              EXPECT_EQ(start, 0u);
              EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(field)));
              EXPECT_EQ(Text(field).size(), 45u);  // nothing typed
              SendMessageW(field, EM_SETSEL, end, end);
              TypeKeys({'A', VK_TAB});  // A after Ctrl was released types a letter; Tab a tab
            })
      .Then(kTextCaption,
            [&](HWND dialog) {
              std::wstring text = Text(field);
              EXPECT_EQ(text.substr(text.size() > 2 ? text.size() - 2 : 0), L"a\t");
              EXPECT_EQ(GetFocus(), field);
              TypeKeys({VK_TAB}, {VK_SHIFT});  // Shift+Tab moves on
            })
      .Then(kTextCaption,
            [&](HWND) {
              EXPECT_EQ(GetFocus(), GetWindow(field, GW_HWNDNEXT));
              SetFocus(field);
              TypeKeys({VK_ESCAPE});  // Esc ends the dialog as Storno
            });
  int result = -1;
  ASSERT_TRUE(script.Run([&] { result = editor->EditAsText(nullptr, 1, 0); }));
  EXPECT_EQ(result, 0);  // cancelled
  EXPECT_EQ(editor->IsModified(), 0);

  // Paste a form variable as a citation, then "Uložit".
  ModalScript save;
  save.Then(kTextCaption, [&](HWND dialog) {
    field = GetDlgItem(dialog, kField);
    SendMessageW(field, EM_SETSEL, 0, 0);
    SendDlgItemMessageW(dialog, kVariables, CB_SETCURSEL, 1, 0);
    Click(dialog, kPaste);
    EXPECT_EQ(Text(field).rfind(L"%mesto%Template: Page", 0), 0u);
    Click(dialog, IDOK);
  });
  ASSERT_TRUE(save.Run([&] { result = editor->EditAsText(nullptr, 1, 0); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(editor->IsModified(), 1);
  EXPECT_EQ(TakeHeapText(editor->WriteText()).rfind("%mesto%Template: Page", 0), 0u);
  dvcedit_.destroy(editor);
}

TEST_F(DvceditWindowsTest, TextWindowHoldsAMegabyteConnector) {
  std::string text;
  while (text.size() < (1u << 20)) text += "; komentář číslo " + std::to_string(text.size()) + "\r\n";
  dv::WwwObjectEditor* editor = LoadConnector(dvcedit_, text.c_str());
  ModalScript script;
  script.Then(kTextCaption, [&](HWND dialog) {
    HWND field = GetDlgItem(dialog, kField);
    EXPECT_EQ(static_cast<size_t>(GetWindowTextLengthW(field)),
              platform::Utf8ToWide(text).size());
    // The user types at the end: the control takes it beyond its default limit.
    int length = GetWindowTextLengthW(field);
    SendMessageW(field, EM_SETSEL, length, length);
    SendMessageW(field, WM_CHAR, L'x', 0);
    EXPECT_EQ(GetWindowTextLengthW(field), length + 1);
    Click(dialog, IDOK);
  });
  int result = 0;
  ASSERT_TRUE(script.Run([&] { result = editor->EditAsText(nullptr, 0, 0); }));
  EXPECT_EQ(result, 1);
  std::string written = TakeHeapText(editor->WriteText());
  EXPECT_EQ(written.size(), text.size() + 1);
  EXPECT_EQ(written.compare(0, text.size(), text), 0);
  dvcedit_.destroy(editor);
}

// The gallery of every picture taken, written when the program ends.
class Gallery : public ::testing::Environment {
 public:
  void TearDown() override { dvtest::WriteGallery(); }
};
const auto* const kGallery = ::testing::AddGlobalTestEnvironment(new Gallery);

}  // namespace
