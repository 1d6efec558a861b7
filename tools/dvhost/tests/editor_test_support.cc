// Shared pieces of the host's window tests of dvcedit's editors.
#include "editor_test_support.h"

#include <commctrl.h>

#include "platform/wide_text.h"
#include "screenshot.h"

namespace dvhost {

// These helpers read and drive controls through their windows, with UTF-8 on the test's side and
// UTF-16 on the window's. The fixture builds in order the server, the session, the application and
// the library, and each step asserts because the next relies on it. TearDown runs the other way
// for the session and the server.
std::string Text(HWND window) {
  // The reported length leaves out the null, hence the + 1; the resize then cuts the string to
  // what was copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return platform::WideToUtf8(text);
}

void SetItemText(HWND dialog, int control, const char* text) {
  SetWindowTextW(GetDlgItem(dialog, control), platform::Utf8ToWide(text).c_str());
}

void SelectRow(HWND list, int row, bool select) {
  LVITEMW item = {};
  // The mask names both bits, so clearing a row removes its focus as well as its selection.
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = select ? LVIS_SELECTED | LVIS_FOCUSED : 0;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::string Cell(HWND list, int row, int column) {
  // Holds 255 characters and the null; a longer cell comes back cut.
  wchar_t text[256] = {};
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return platform::WideToUtf8(text);
}

void AnswerMessage(dvtest::ModalScript& script, const char* caption, std::string expected) {
  // Captured by value, because the step runs after this function has returned.
  script.Then(caption, [expected](HWND box) {
    EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)), expected);
    dvtest::Click(box, IDOK);
  });
}

void HostApplicationTest::SetUp() {
  ASSERT_EQ(scratch_.Create(prefix_, "dvhost." + prefix_), "");
  session_ = std::make_unique<HostSession>();
  ASSERT_TRUE(session_->Open(scratch_.server(), "", ""));
  DvNumber application = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), "Obchod", 7, &application), 0);
  ASSERT_TRUE(session_->Select("Obchod"));
  ASSERT_TRUE(dvcedit_.Load());
}

void HostApplicationTest::TearDown() {
  session_.reset();  // disconnects before the server goes
  scratch_.Remove();
  dvtest::WriteGallery();
}

bool HostApplicationTest::Sql(const char* text) {
  uint32_t result = 0;
  return SqlExecute(connection(), text, &result) == 0;
}

}  // namespace dvhost
