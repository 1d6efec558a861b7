// A fixture for the form wizard's window tests that run it from the catalogue: dvcedit.dll
// loaded and RunFormWizard bound by name as the environment does, over a real SQLite server.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>
#include <vector>

#include "kernel_fixture.h"
#include "modal_script.h"
#include "wizards/framework/saved_configuration.h"

namespace dvtest {

class CatalogueRunTest : public KernelFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Exec(const std::string& sql);
  bool Exists(const char* name, int category);
  // The rows `sql` selects; -1 when the cursor cannot be opened.
  int Count(const std::string& sql);
  // Stores `entry` (taken over) as the only kept configuration of the application.
  void StoreKept(dv::SavedConfiguration* entry);
  // RunFormWizard with no parent while the script's steps run; -1 when they did not all play.
  int RunWizard(ModalScript& script);

 private:
  HMODULE module_ = nullptr;
  int(__cdecl* run_)(HWND, void*) = nullptr;
};

}  // namespace dvtest
