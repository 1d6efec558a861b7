// What the host's window tests of dvcedit's editors share: a scratch application opened by
// the host with dvcedit.dll loaded, and helpers that read and drive controls as a user does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host_session.h"
#include "modal_script.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "ui/host_frame.h"

namespace dvhost {

// The window's text in UTF-8.
std::string Text(HWND window);
// Sets the text of control `control` of `dialog`.
void SetItemText(HWND dialog, int control, const char* text);
// Selects (or clears) row `row` of a list view, focused.
void SelectRow(HWND list, int row, bool select = true);
// The text of one list view cell.
std::string Cell(HWND list, int row, int column);
// Adds a step that checks the text of message box `caption` and answers it with OK.
void AnswerMessage(dvtest::ModalScript& script, const char* caption, std::string expected);

// Application "Obchod" on a scratch server of its own, opened as the owner, and the
// library; the gallery is written at the end.
class HostApplicationTest : public ::testing::Test {
 protected:
  explicit HostApplicationTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override;
  void TearDown() override;
  void* connection() { return session_->connection(); }
  // Runs `text` on the connection; true when it succeeded.
  bool Sql(const char* text);

  dv::scratch::ScratchServer scratch_;
  std::unique_ptr<HostSession> session_;
  DvceditLibrary dvcedit_;

 private:
  std::string prefix_;
};

}  // namespace dvhost
