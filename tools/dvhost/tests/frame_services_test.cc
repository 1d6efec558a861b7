// dvprezen's frame services under Wine: the MDI client and status line of a frame, the
// status text, a toolbar from its record table laid out above the client (its buttons
// command the frame; a malformed table shows none), the library's message and its Yes/No
// question answered as a user does.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dvprezen_frame.h"
#include "dvprezen_windows.h"
#include "modal_script.h"
#include "screenshot.h"

namespace dvhost {
namespace {

// Builds a real frame window on the library's window object and checks the services against it in
// the order a program would call them: MDI client, frame completion, status text, toolbar.
// ServicesFrame records the command ids it receives, which lets a simulated mouse click be
// followed from the toolbar to the frame. Toolbar makes the byte table that SetToolbar reads, and
// the test later damages a copy of it. The message boxes are tested apart, with a ModalScript
// pressing their buttons.
constexpr uint16_t kHelp = 1610;
constexpr uint16_t kFolderMode = 137;

class ServicesFrame : public DvWindowObject {
 public:
  // DefFrameWindowProc needs the MDI client's handle; it is null while the window is being
  // created, until the test stores it.
  intptr_t DefaultProcessing() override { return DefFrameWindowProc(this, client); }
  const DvMessageMap* GetMessageMap() override {
    // Static, because the caller uses the returned map after this method has ended.
    static const DvMessageMapEntry entries[] = {{WM_COMMAND, 0, OnCommand}};
    static const DvMessageMap map = {nullptr, entries, 1};
    return &map;
  }
  static intptr_t DV_STDCALL OnCommand(DvWindowObject* self) {
    // The low word of wparam is the command id; the high word, a notification code, is masked off.
    static_cast<ServicesFrame*>(self)->commands.push_back(static_cast<int>(self->wparam & 0xFFFF));
    return 0;
  }
  void* client = nullptr;
  std::vector<int> commands;
};

// Writes the rows field by field, low byte first, because copying Row would bring in the
// compiler's padding. A row takes 2 + 2 + 4 + 2 + 2 + 1 = 13 bytes, and kHelp, 1610 or 0x064A, is
// stored as 4A 06. With `pressed` the folder mode row has kind 0x81 instead of 1, which the test
// sees as a checked button.
std::vector<uint8_t> Toolbar(bool pressed) {
  struct Row {
    uint16_t kind;
    uint32_t image;
    uint16_t command;
    uint16_t flags;
  } rows[] = {{8, 19, kHelp, 3},
              {static_cast<uint16_t>(pressed ? 0x81 : 1), 62, kFolderMode, 3},
              {DVPREZEN_TOOLBAR_END, 0, 0, 0}};
  std::vector<uint8_t> bytes;
  auto put = [&bytes](uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  for (const Row& row : rows) {
    put(DVPREZEN_TOOLBAR_RECORD_SIZE, 2);
    put(row.kind, 2);
    put(row.image, 4);
    put(row.command, 2);
    put(row.flags, 2);
    put(0, 1);
  }
  return bytes;
}

// The outer height, borders included, which is the space a bar takes from the frame's client area.
int Height(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect.bottom - rect.top;
}

TEST(FrameServicesTest, FrameGetsClientStatusLineAndToolbar) {
  ASSERT_EQ(RegisterWindowObjectClass("DvServicesFrame", 0), 1);
  ServicesFrame frame;
  auto window = static_cast<HWND>(CreateChildWindow(&frame, "DvServicesFrame", "Dorvane - rámec",
                                                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 30, 30,
                                                    520, 360, nullptr, 0));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetMdiClient(nullptr), nullptr);
  // From here on DefaultProcessing passes the client along, so it is stored before the frame is
  // completed and resized.
  frame.client = GetMdiClient(window);
  ASSERT_NE(frame.client, nullptr);
  EXPECT_EQ(GetMdiClient(window), frame.client);  // made once
  ASSERT_EQ(CompleteFrameInit(window), 1);
  HWND status = GetDlgItem(window, DVPREZEN_STATUS_LINE_ID);
  ASSERT_NE(status, nullptr);

  SetStatusText("Hledám databázové servery...");
  wchar_t text[64] = {};
  SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Hledám databázové servery...");

  std::vector<uint8_t> records = Toolbar(true);
  // No frame is named here, yet the toolbar lands on `window`, as the lookup below shows.
  ASSERT_EQ(SetToolbar(nullptr, records.data(), 0), 1);
  HWND toolbar = GetDlgItem(window, DVPREZEN_TOOLBAR_ID);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 2);
  EXPECT_NE(SendMessageW(toolbar, TB_ISBUTTONCHECKED, kFolderMode, 0), 0);
  EXPECT_EQ(SendMessageW(toolbar, TB_ISBUTTONCHECKED, kHelp, 0), 0);

  ShowWindow(window, SW_SHOW);
  // The new size makes the frame lay out its children again, so the edges below are checked after
  // a resize and not just as first created.
  SetWindowPos(window, nullptr, 0, 0, 560, 380, SWP_NOMOVE | SWP_NOZORDER);
  RECT area = {}, placed = {};
  GetClientRect(window, &area);
  GetWindowRect(static_cast<HWND>(frame.client), &placed);
  // GetWindowRect gives screen coordinates; the rectangle is mapped as two points into the frame's
  // client area, where the edges can be compared.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.top, Height(toolbar));
  EXPECT_EQ(placed.bottom, area.bottom - Height(status));
  EXPECT_EQ(placed.right, area.right);
  UpdateWindow(window);
  EXPECT_TRUE(dvtest::CaptureWindow(window, "prezen_frame_services"));

  // A click on the help button commands the frame.
  RECT button = {};
  ASSERT_NE(SendMessageW(toolbar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button)), 0);
  LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  // A toolbar button commands on release, so both messages are needed. They are sent, not posted,
  // so the command has arrived when the list is checked.
  SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(toolbar, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(frame.commands, (std::vector<int>{kHelp}));

  // A malformed table replaces the toolbar by none; null removes it and the client grows.
  std::vector<uint8_t> broken = records;
  // Changes the low byte of the second record's length and leaves the first record whole, so one
  // bad record must cost the entire toolbar.
  broken[DVPREZEN_TOOLBAR_RECORD_SIZE] = 12;
  EXPECT_EQ(SetToolbar(nullptr, broken.data(), 0), 0);
  EXPECT_EQ(GetDlgItem(window, DVPREZEN_TOOLBAR_ID), nullptr);
  // Puts a toolbar back first, so that the null table has something to remove.
  ASSERT_EQ(SetToolbar(nullptr, records.data(), 0), 1);
  EXPECT_EQ(SetToolbar(nullptr, nullptr, 0), 1);
  EXPECT_EQ(GetDlgItem(window, DVPREZEN_TOOLBAR_ID), nullptr);
  GetWindowRect(static_cast<HWND>(frame.client), &placed);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.top, 0);

  DestroyWindow(window);
}

TEST(FrameServicesTest, MessageAndQuestionBoxesAnswerAsTheUserDoes) {
  dvtest::ModalScript shown;
  shown.Then("Dorvane", [](HWND box) {
    EXPECT_TRUE(dvtest::CaptureWindow(box, "prezen_server_only_message"));
    dvtest::Click(box, IDOK);
  });
  EXPECT_TRUE(shown.Run([] { ShowMessageById(nullptr, DVPREZEN_MSG_SERVER_ONLY); }));

  struct Case {
    int button;
    int answer;
  } cases[] = {{IDYES, DVPREZEN_ANSWER_YES}, {IDNO, DVPREZEN_ANSWER_NO}};
  for (const Case& c : cases) {
    int answer = 0;
    dvtest::ModalScript asked;
    // The step may hold `c` by reference, since Run ends within this turn of the loop.
    asked.Then("Potvrzení", [&c](HWND box) {
      // Both turns show the same question, so one picture is enough.
      if (c.button == IDNO) {
        EXPECT_TRUE(dvtest::CaptureWindow(box, "prezen_confirmation"));
      }
      dvtest::Click(box, c.button);
    });
    EXPECT_TRUE(asked.Run([&answer] {
      answer = AskConfirmation(nullptr, "Opravdu odpojit server Sklad?", 3772, 7027, "JF");
    }));
    EXPECT_EQ(answer, c.answer);
  }
}

}  // namespace
}  // namespace dvhost
