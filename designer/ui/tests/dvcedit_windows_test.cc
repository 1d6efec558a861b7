// The windows of dvcedit.dll under Wine: the library is loaded and its exports bound by
// name as the development environment does, and each dialog is driven as a user drives it
// (clicks, typed keys through the input queue), photographed and checked against what the
// model and the kernel hold afterwards.
#include <windows.h>

#include <commctrl.h>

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
using dvtest::Key;
using dvtest::ModalScript;
using dvtest::Mouse;
using dvtest::RowPoint;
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
  int(WINAPI* save)(void*, void*, char*, char*, const char*) = nullptr;
  dv::WwwObjectEditor*(WINAPI* create)() = nullptr;
  void(WINAPI* destroy)(dv::WwwObjectEditor*) = nullptr;

  template <class F>
  void Bind(F* function, const char* name) {
    *function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    EXPECT_NE(*function, nullptr) << name;
  }
  Dvcedit() {
    // A fresh library: the settings an earlier run left behind go first.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit");
    module = LoadLibraryW(L"dvcedit.dll");
    if (module == nullptr) return;
    Bind(&get_new_www_object_type, "get_new_www_object_type");
    Bind(&modify_www_object, "modify_www_object");
    Bind(&save, "SaveWWWObject");
    Bind(&create, "Create_DVCEdit");
    Bind(&destroy, "Destroy_DVCEdit");
  }
  ~Dvcedit() {
    if (module != nullptr) FreeLibrary(module);
  }
};

std::wstring Text(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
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
  } cases[] = {{"default", 0, 1},
               {"template", kTemplate, 0},
               {"selector", kSelector, 2},
               {"form wizard", kWizard, 0},
               {"cancel", IDCANCEL, -1}};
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
  ASSERT_TRUE(
      script.Run([&] { result = dvcedit_.modify_www_object(connection(), number, nullptr, 0); }));
  EXPECT_EQ(result, 1);
  // Remembered: the next Modify asks nothing and goes to the text editor at once.
  ModalScript none;
  ASSERT_TRUE(
      none.Run([&] { result = dvcedit_.modify_www_object(connection(), number, nullptr, 0); }));
  EXPECT_EQ(result, 1);
  // The lock went with each call: the object can be locked again.
  EXPECT_EQ(RecordWriteLock(connection(), 1, number), 0);
  EXPECT_EQ(RecordWriteUnlock(connection(), 1, number), 0);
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
              SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)),
                           TRUE);
              EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)), own);
              SetFocus(field);
              SendMessageW(field, EM_SETSEL, 0, 0);
              TypeKeys({'A'}, {VK_CONTROL});
            })
      .Then(kTextCaption,
            [&](HWND) {
              // Ctrl+A selected the whole text and typed nothing.
              DWORD start = 0, end = 0;
              SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                           reinterpret_cast<LPARAM>(&end));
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
      .Then(kTextCaption, [&](HWND) {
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
  while (text.size() < (1u << 20))
    text += "; komentář číslo " + std::to_string(text.size()) + "\r\n";
  dv::WwwObjectEditor* editor = LoadConnector(dvcedit_, text.c_str());
  ModalScript script;
  script.Then(kTextCaption, [&](HWND dialog) {
    HWND field = GetDlgItem(dialog, kField);
    EXPECT_EQ(static_cast<size_t>(GetWindowTextLengthW(field)), platform::Utf8ToWide(text).size());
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

// ---- The connector designer ----

constexpr int kList = 1006, kChange = 1008, kDelete = 1009, kUp = 1017, kDown = 1018;
const char kDesignerCaption[] = "Návrhář dynamických HTML stránek - [Orders]";
const char kDesignerError[] = "Návrhář - chyba";
const char kDesignerQuestion[] = "Návrhář - dotaz";

// Rows: an SQL statement, a Program with a project, the GetVariable that needs it, a comment.
const char kOrders[] =
    "SQLStatement: a\r\n+ SELECT 1\r\n"
    "Program: `p`\r\nx;\r\nEnd;\r\n"
    "GetVariable: al:=`v`\r\n"
    "; pozn\r\n";

// The kinds of the list's rows, first letters: "SPGC".
std::string Rows(HWND list) {
  std::string rows;
  int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    wchar_t text[64] = {};
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    rows.push_back(static_cast<char>(text[0] == L'k' ? 'C' : text[0]));
  }
  return rows;
}

int Selected(HWND list) {
  return static_cast<int>(
      SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void Select(HWND list, int row) {
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Presses the left button on `row` of the designer's list, the designer in front as a
// click brings it.
void Press(HWND dialog, HWND list, int row) {
  SetForegroundWindow(dialog);
  Mouse(RowPoint(list, row), MOUSEEVENTF_LEFTDOWN);
}

// The refusal message box: its text must be `expected`; OK closes it.
ModalScript::Action ExpectRefusal(const std::wstring& expected, const char* picture = nullptr) {
  return [expected, picture](HWND box) {
    if (picture != nullptr) {
      EXPECT_TRUE(dvtest::CaptureWindow(box, picture));
    }
    EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)), expected);
    Click(box, IDOK);
  };
}

TEST_F(DvceditWindowsTest, DesignerKeepsTheOrderingRuleAndMovesByDragging) {
  DvNumber number = PutObject("Orders", kOrders);
  HWND list = nullptr;
  RECT clip_before = {};
  GetClipCursor(&clip_before);
  ModalScript script;
  script
      .Then(kDesignerCaption,
            [&](HWND dialog) {
              list = GetDlgItem(dialog, kList);
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_102_designer"));
              EXPECT_EQ(Rows(list), "SPGC");
              EXPECT_EQ(Selected(list), 0);
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kUp)));
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kDown)));
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kChange)));
              // Down and Delete of the Program that the GetVariable needs are refused.
              Select(list, 1);
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kUp)));
              Click(dialog, kDown);
              Click(dialog, kDelete);
              EXPECT_EQ(Rows(list), "SPGC");
              // Up of the comment is allowed.
              Select(list, 3);
              Click(dialog, kUp);
              EXPECT_EQ(Rows(list), "SPCG");
              EXPECT_EQ(Selected(list), 2);
              EXPECT_EQ(Text(GetDlgItem(dialog, 1096)), L"Vybraná komponenta byla přesunuta.");
              // Drag the comment (row 2) onto the first row with the mouse.
              Press(dialog, list, 2);
            })
      .Then(kDesignerError,
            ExpectRefusal(
                platform::Utf8ToWide("Před komponentou GetVariable musí být aspoň jedna komponenta "
                                     "Program s nastaveným projektem!"),
                "message_designer_error"))
      .Then(kDesignerError, ExpectRefusal(platform::Utf8ToWide(
                                "Nelze smazat komponentu Program, protože před komponentou "
                                "GetVariable musí zůstat aspoň jedna komponenta Program s "
                                "nastaveným projektem!")))
      .Then(kDesignerCaption, [&](HWND) { Mouse(RowPoint(list, 1), 0); })
      .Then(kDesignerCaption, [&](HWND) { Mouse(RowPoint(list, 0), 0); })
      .Then(kDesignerCaption,
            [&](HWND dialog) {
              EXPECT_EQ(GetCapture(), list);  // the drag holds the mouse
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_102_designer_drag"));
              Mouse(RowPoint(list, 0), MOUSEEVENTF_LEFTUP);
            })
      .Then(kDesignerCaption,
            [&](HWND dialog) {
              EXPECT_EQ(Rows(list), "CSPG");
              EXPECT_EQ(Selected(list), 0);
              EXPECT_EQ(GetCapture(), nullptr);
              // The GetVariable cannot go where no Program with a project stands above.
              Press(dialog, list, 3);
            })
      .Then(kDesignerCaption, [&](HWND) { Mouse(RowPoint(list, 1), 0); })
      .Then(kDesignerCaption, [&](HWND) { Mouse(RowPoint(list, 1), MOUSEEVENTF_LEFTUP); })
      .Then(kDesignerCaption,
            [&](HWND dialog) {
              EXPECT_EQ(Rows(list), "CSPG");
              // A row dropped onto itself stays.
              Press(dialog, list, 1);
            })
      .Then(kDesignerCaption, [&](HWND) { Mouse(RowPoint(list, 1), 0); })
      .Then(kDesignerCaption, [&](HWND) { Mouse(RowPoint(list, 1), MOUSEEVENTF_LEFTUP); })
      .Then(kDesignerCaption,
            [&](HWND dialog) {
              EXPECT_EQ(Rows(list), "CSPG");
              // Esc ends a drag, and not the dialog.
              Press(dialog, list, 0);
            })
      .Then(kDesignerCaption, [&](HWND) { Mouse(RowPoint(list, 2), 0); })
      .Then(kDesignerCaption,
            [&](HWND dialog) {
              EXPECT_EQ(GetCapture(), list);
              // The keys go to the list, as after the user's press on it.
              SetForegroundWindow(dialog);
              SetFocus(list);
              TypeKeys({VK_ESCAPE});
            })
      .Then(kDesignerCaption,
            [&](HWND) {
              EXPECT_EQ(GetCapture(), nullptr);
              Mouse(RowPoint(list, 2), MOUSEEVENTF_LEFTUP);
            })
      .Then(kDesignerCaption,
            [&](HWND dialog) {
              EXPECT_EQ(Rows(list), "CSPG");
              // A drag that loses the mouse midway moves nothing and frees the cursor. (Another
              // row than the last press's: the same place soon after would be a double click.)
              Press(dialog, list, 1);
            })
      .Then(kDesignerCaption, [&](HWND) { Mouse(RowPoint(list, 2), 0); })
      .Then(kDesignerCaption,
            [&](HWND) {
              EXPECT_EQ(GetCapture(), list);
              ReleaseCapture();
              Mouse(RowPoint(list, 3), MOUSEEVENTF_LEFTUP);
            })
      .Then(kDesignerCaption,
            [&](HWND dialog) {
              EXPECT_EQ(Rows(list), "CSPG");
              RECT clip = {};
              GetClipCursor(&clip);
              EXPECT_TRUE(EqualRect(&clip, &clip_before));
              // Closing a changed connector asks first.
              PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            })
      .Then(kDesignerQuestion, [](HWND box) {
        EXPECT_TRUE(dvtest::CaptureWindow(box, "message_designer_question"));
        Click(box, IDYES);
      });
  int result = 0;
  ASSERT_TRUE(
      script.Run([&] { result = dvcedit_.modify_www_object(connection(), number, nullptr, 1); }));
  EXPECT_EQ(result, 1);
  // The new order was stored through the kernel.
  std::string stored = Stored(number).substr(46);
  EXPECT_EQ(stored.rfind("; pozn\r\nSQLStatement: a\r\n", 0), 0u) << stored;
  EXPECT_LT(stored.find("Program: `p`"), stored.find("GetVariable: al:=`v`"));
}

TEST_F(DvceditWindowsTest, DesignerScrollsFiveThousandRowsWhileDragging) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "Commit;\r\n";
  dv::WwwObjectEditor* editor = dvcedit_.create();
  editor->Load(nullptr, nullptr, "\0", "Velky", text.c_str(), 1);
  HWND list = nullptr;
  int top = 0;
  auto edge = [&list](bool bottom) {
    RECT client;
    GetClientRect(list, &client);
    POINT point = {40, bottom ? client.bottom - 1 : 2};  // the lowest pixel; the header
    ClientToScreen(list, &point);
    return point;
  };
  auto wait = [](HWND) {};  // a tick for the scroll timer
  ModalScript script;
  script.Then("Návrhář dynamických HTML stránek - [Velky]", [&](HWND dialog) {
    list = GetDlgItem(dialog, kList);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5000);
    Press(dialog, list, 0);
  });
  const char* caption = "Návrhář dynamických HTML stránek - [Velky]";
  script.Then(caption, [&](HWND) { Mouse(edge(true), 0); });
  for (int i = 0; i < 12; ++i) script.Then(caption, wait);
  script.Then(caption, [&](HWND) {
    top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    EXPECT_GT(top, 0);  // scrolled down on its own
    Mouse(edge(false), 0);
  });
  for (int i = 0; i < 8; ++i) script.Then(caption, wait);
  script.Then(caption, [&](HWND dialog) {
    int now = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    EXPECT_LT(now, top);  // and back up
    EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_102_designer_5000_rows"));
    Mouse(edge(false), MOUSEEVENTF_LEFTUP);
  });
  script.Then(caption, [&](HWND dialog) {
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5000);
    int selected = Selected(list);
    EXPECT_GE(selected, 0);
    EXPECT_LT(selected, 5000);
    Click(dialog, IDOK);
  });
  int result = 0;
  ASSERT_TRUE(script.Run([&] { result = editor->EditInDesigner(nullptr, 0, 0); }));
  EXPECT_EQ(result, 1);
  dvcedit_.destroy(editor);
}

TEST_F(DvceditWindowsTest, DesignerOnAnEmptyConnectorAndItsMenus) {
  dv::WwwObjectEditor* editor = dvcedit_.create();
  editor->Load(nullptr, nullptr, "\0", nullptr, nullptr, 1);
  const char* caption = "Návrhář dynamických HTML stránek - [beze jména]";
  HWND list = nullptr;
  ModalScript script;
  script
      .Then(caption,
            [&](HWND dialog) {
              list = GetDlgItem(dialog, kList);
              // Nothing to change, delete or move.
              for (int control : {kChange, kDelete, kUp, kDown}) {
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
              }
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1007)));
              EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1068)));  // no text button asked
              // The template command heads the "Konektor" menu.
              HMENU connector_menu = GetSubMenu(GetMenu(dialog), 0);
              EXPECT_EQ(GetMenuItemID(connector_menu, 0), 40016u);
              // The Apps key opens the create menu.
              SetForegroundWindow(dialog);
              SetFocus(list);
              TypeKeys({VK_APPS});
            })
      .ThenMenu([](HWND menu) {
        EXPECT_TRUE(dvtest::CaptureWindow(menu, "menu_designer_create"));
        TypeKeys({VK_ESCAPE});
      })
      .Then(caption,
            [&](HWND dialog) {
              // A GetVariable has no Program above it here.
              PostMessageW(dialog, WM_COMMAND, 4304, 0);
            })
      .Then(kDesignerError,
            ExpectRefusal(platform::Utf8ToWide(
                "Na toto místo nelze přidat komponentu GetVariable, protože před ní musí být "
                "aspoň jedna komponenta Program s nastaveným projektem!")))
      .Then(caption,
            [&](HWND dialog) {
              EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
              // No sample values to edit.
              PostMessageW(dialog, WM_COMMAND, 40015, 0);
            })
      .Then("Návrhář - informace",
            [](HWND box) {
              EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)),
                        platform::Utf8ToWide("Dosud nejsou nastaveny vzorové hodnoty ani jedné "
                                             "vstupní proměnné, není co editovat."));
              Click(box, IDOK);
            })
      .Then(caption,
            [&](HWND dialog) {
              // The about box.
              PostMessageW(dialog, WM_COMMAND, 40006, 0);
            })
      .Then("O Návrháři dynamických HTML stránek",
            [](HWND about) {
              EXPECT_TRUE(dvtest::CaptureWindow(about, "dialog_130_about"));
              Click(about, IDOK);
            })
      .Then(caption, [&](HWND dialog) {
        // Esc without a change ends at once, without a question.
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      });
  int result = -1;
  ASSERT_TRUE(script.Run([&] { result = editor->EditInDesigner(nullptr, 0, 1); }));
  EXPECT_EQ(result, 0);  // cancelled
  dvcedit_.destroy(editor);

  // With the template editable, "Editovat šablonu" ends the designer with its command.
  editor = dvcedit_.create();
  editor->Load(nullptr, nullptr, "\0", "Stranka", "<html><%dvc%>\r\n; x\r\n<%/dvc%></html>", 2);
  ModalScript edit_template;
  edit_template
      .Then("Návrhář dynamických HTML stránek - [Stranka]",
            [&](HWND dialog) {
              list = GetDlgItem(dialog, kList);
              // A right click on the row opens the row's menu.
              SetForegroundWindow(dialog);
              POINT point = RowPoint(list, 0);
              Mouse(point, MOUSEEVENTF_RIGHTDOWN);
              Mouse(point, MOUSEEVENTF_RIGHTUP);
            })
      .ThenMenu([](HWND menu) {
        EXPECT_TRUE(dvtest::CaptureWindow(menu, "menu_designer_component"));
        TypeKeys({VK_ESCAPE});
      })
      .Then("Návrhář dynamických HTML stránek - [Stranka]",
            [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, 40009, 0); })
      .Then("Test",
            [](HWND box) {
              // The test command types the first comment's text.
              EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)).rfind(L"GetTypeOfExpression(\"", 0), 0u);
              Click(box, IDOK);
            })
      .Then("Návrhář dynamických HTML stránek - [Stranka]",
            [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, 40016, 0); });
  ASSERT_TRUE(edit_template.Run([&] { result = editor->EditInDesigner(nullptr, 1, 1); }));
  EXPECT_EQ(result, 40016);
  dvcedit_.destroy(editor);
}

TEST_F(DvceditWindowsTest, ModifyReportsAnObjectItCannotRead) {
  ModalScript script;
  script.Then("Chyba", [](HWND box) {
    EXPECT_TRUE(dvtest::CaptureWindow(box, "message_error"));
    EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)),
              platform::Utf8ToWide("Chyba při čtení definice WWW objektu z databáze."));
    Click(box, IDOK);
  });
  int result = -1;
  ASSERT_TRUE(
      script.Run([&] { result = dvcedit_.modify_www_object(connection(), 999, nullptr, 1); }));
  EXPECT_EQ(result, 0);
  // A save without a name, the name prompt cancelled, stores nothing and says so.
  ModalScript save;
  save.Then("Jméno objektu", [](HWND prompt) { Click(prompt, IDCANCEL); })
      .Then("Chyba", [](HWND box) {
        EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)), L"Nelze zapsat WWW objekt.");
        Click(box, IDOK);
      });
  char empty[32] = "";
  char header[47] = {};
  ASSERT_TRUE(save.Run([&] { result = dvcedit_.save(nullptr, connection(), empty, header, "x"); }));
  EXPECT_EQ(result, 0);
}

// Every visible child of `dialog` lies whole inside its client area.
void ExpectNothingClipped(HWND dialog) {
  RECT client = {};
  GetClientRect(dialog, &client);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_GE(rect.left, client.left) << GetDlgCtrlID(child);
    EXPECT_GE(rect.top, client.top) << GetDlgCtrlID(child);
    EXPECT_LE(rect.right, client.right) << GetDlgCtrlID(child);
    EXPECT_LE(rect.bottom, client.bottom) << GetDlgCtrlID(child);
  }
}

// Sizes `dialog` far below its minimum (kept at `min_width` x `min_height` dialog units of
// client area) and far above it; the controls follow, none clipped, and `grows` grows.
void ExpectResizing(HWND dialog, int min_width, int min_height, int grows, const char* picture) {
  RECT minimum = {0, 0, min_width, min_height};
  MapDialogRect(dialog, &minimum);
  SetWindowPos(dialog, nullptr, 0, 0, 40, 40, SWP_NOZORDER | SWP_NOMOVE);
  RECT client = {};
  GetClientRect(dialog, &client);
  EXPECT_GE(client.right, minimum.right);
  EXPECT_GE(client.bottom, minimum.bottom);
  ExpectNothingClipped(dialog);
  EXPECT_TRUE(dvtest::CaptureWindow(dialog, picture));
  RECT small = {};
  GetWindowRect(GetDlgItem(dialog, grows), &small);
  SetWindowPos(dialog, nullptr, 0, 0, 900, 700, SWP_NOZORDER | SWP_NOMOVE);
  ExpectNothingClipped(dialog);
  RECT large = {};
  GetWindowRect(GetDlgItem(dialog, grows), &large);
  EXPECT_GT(large.right - large.left, small.right - small.left);
  EXPECT_GT(large.bottom - large.top, small.bottom - small.top);
}

TEST_F(DvceditWindowsTest, DesignerAndTextWindowResizeDownToTheirMinimum) {
  dv::WwwObjectEditor* editor = LoadConnector(dvcedit_, "Template: Page\r\nSQLStatement: s\r\n");
  ModalScript designer;
  designer.Then("Návrhář dynamických HTML stránek - [Objednavka]", [](HWND dialog) {
    ExpectResizing(dialog, 280, 220, kList, "dialog_102_designer_minimum");
    Click(dialog, IDOK);
  });
  ASSERT_TRUE(designer.Run([&] { (void)editor->EditInDesigner(nullptr, 0, 0); }));
  ModalScript text;
  text.Then(kTextCaption, [](HWND dialog) {
    ExpectResizing(dialog, 310, 100, kField, "dialog_116_connector_text_minimum");
    Click(dialog, IDCANCEL);
  });
  ASSERT_TRUE(text.Run([&] { (void)editor->EditAsText(nullptr, 1, 0); }));
  dvcedit_.destroy(editor);
}

// Holds Ctrl down on the keyboard, as the user does: pressed while a box of this thread is
// in front, whose message loop takes the key into the thread's key state, which stays down
// after the box until the key is released.
bool HoldControl() {
  bool down = false;
  ModalScript press;
  press.Then("Klávesa", [](HWND) { Key(VK_CONTROL, true); })
      .Then("Klávesa", [&down](HWND box) {
        down = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        Click(box, IDOK);
      });
  return press.Run([] { MessageBoxW(nullptr, L"Ctrl", L"Klávesa", MB_OK); }) && down;
}

TEST_F(DvceditWindowsTest, CtrlHeldDuringModifyAsksTheRememberedTemplateQuestionAgain) {
  DvNumber number = PutObject("Page", "<html><%dvc%>\r\nTemplate: Page\r\n<%/dvc%></html>");
  const char kTemplateDesigner[] = "Návrhář dynamických HTML stránek - [Page]";
  auto cancel_designer = [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); };
  int result = 0;
  auto modify = [&] { result = dvcedit_.modify_www_object(connection(), number, nullptr, 0); };
  // Whatever was remembered before, Ctrl asks: the designer, and do not ask again.
  ASSERT_TRUE(HoldControl());
  ModalScript remember;
  remember
      .Then(kTemplateModeCaption,
            [](HWND dialog) {
              Key(VK_CONTROL, false);
              Click(dialog, kDoNotAsk);  // undecided -> clear
              Click(dialog, kDoNotAsk);  // clear -> ticked
              Click(dialog, kConnector);
              Click(dialog, IDOK);
            })
      .Then(kTemplateDesigner, cancel_designer);
  ASSERT_TRUE(remember.Run(modify));
  // Without Ctrl the remembered choice goes to the designer at once.
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
  ModalScript remembered;
  remembered.Then(kTemplateDesigner, cancel_designer);
  ASSERT_TRUE(remembered.Run(modify));
  // Ctrl held again: the question comes with the remembered choice, and the text editor
  // chosen this time opens no designer.
  ASSERT_TRUE(HoldControl());
  ModalScript held;
  held.Then(kTemplateModeCaption, [](HWND dialog) {
    Key(VK_CONTROL, false);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kConnector), BST_CHECKED);
    Click(dialog, kTemplate);
    Click(dialog, IDOK);
  });
  ASSERT_TRUE(held.Run(modify));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(RecordWriteLock(connection(), 1, number), 0);
  EXPECT_EQ(RecordWriteUnlock(connection(), 1, number), 0);
}

TEST_F(DvceditWindowsTest, DragEndedByCancelModeMovesNothing) {
  dv::WwwObjectEditor* editor = LoadConnector(dvcedit_, "; jedna\r\nCommit;\r\n; tri\r\n");
  const char caption[] = "Návrhář dynamických HTML stránek - [Objednavka]";
  HWND list = nullptr;
  RECT clip_before = {};
  GetClipCursor(&clip_before);
  ModalScript script;
  script
      .Then(caption,
            [&](HWND dialog) {
              list = GetDlgItem(dialog, kList);
              ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
              Press(dialog, list, 2);
            })
      .Then(caption, [&](HWND) { Mouse(RowPoint(list, 0), 0); })
      .Then(caption,
            [&](HWND) {
              EXPECT_EQ(GetCapture(), list);
              // The system cancels the mode (a window of another program comes up).
              SendMessageW(list, WM_CANCELMODE, 0, 0);
              EXPECT_NE(GetCapture(), list);
              RECT clip = {};
              GetClipCursor(&clip);
              EXPECT_TRUE(EqualRect(&clip, &clip_before));
              Mouse(RowPoint(list, 0), MOUSEEVENTF_LEFTUP);
            })
      .Then(caption, [&](HWND dialog) {
        wchar_t text[64] = {};
        LVITEMW item = {};
        item.iSubItem = 1;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_NE(std::wstring(text).find(L"jedna"), std::wstring::npos) << text;  // nothing moved
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      });
  ASSERT_TRUE(script.Run([&] { (void)editor->EditInDesigner(nullptr, 0, 0); }));
  EXPECT_EQ(editor->IsModified(), 0);
  dvcedit_.destroy(editor);
}

// The gallery of every picture taken, written when the program ends.
class Gallery : public ::testing::Environment {
 public:
  void TearDown() override { dvtest::WriteGallery(); }
};
const auto* const kGallery = ::testing::AddGlobalTestEnvironment(new Gallery);

}  // namespace
