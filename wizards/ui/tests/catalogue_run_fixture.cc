/*
 * Gives each test a wizard run through the DLL's export, on the connection of the kernel fixture.
 * SetUp must succeed before RunWizard, since it binds the function called there. The webserver
 * list lies in the machine's registry and outlives a process, so it is deleted both before and
 * after a test.
 */
#include "catalogue_run_fixture.h"

#include <gtest/gtest.h>

#include "dvkernel.h"
#include "wizard_page_steps.h"
#include "wizards/framework/configuration_storage.h"

namespace dvtest {

void CatalogueRunTest::SetUp() {
  KernelFixture::SetUp();
  // The webservers a run chose are the machine's: each test starts without any.
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWebserverListKey);
  module_ = LoadLibraryW(L"dvcedit.dll");
  ASSERT_NE(module_, nullptr) << "dvcedit.dll did not load";
  run_ = reinterpret_cast<int(__cdecl*)(HWND, void*)>(
      reinterpret_cast<void*>(GetProcAddress(module_, "RunFormWizard")));
  ASSERT_NE(run_, nullptr);
}

void CatalogueRunTest::TearDown() {
  // TearDown also runs after a failed SetUp, when there may be no module to free.
  if (module_ != nullptr) FreeLibrary(module_);
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWebserverListKey);
  KernelFixture::TearDown();
}

void CatalogueRunTest::Exec(const std::string& sql) {
  uint32_t result = 0;
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(SqlExecute(connection(), sql.c_str(), &result), 0) << sql;
}

bool CatalogueRunTest::Exists(const char* name, int category) {
  DvNumber number = DV_NO_NUMBER;
  return ObjectFind(connection(), name, category, &number) == 0;
}

int CatalogueRunTest::Count(const std::string& sql) {
  DvNumber cursor = 0;
  uint32_t count = 0;
  if (CursorOpen(connection(), sql.c_str(), &cursor) != 0) return -1;
  // A failed count reads as 0 rows, unlike a cursor that does not open, which gives -1.
  if (RecordCountGet(connection(), cursor, &count) != 0) count = 0;
  (void)CursorClose(connection(), cursor);
  return static_cast<int>(count);
}

void CatalogueRunTest::StoreKept(dv::SavedConfiguration* entry) {
  dv::SavedConfigurationArray list;
  list.Add(entry);
  ASSERT_TRUE(dv::StoreSavedConfigurations(list, connection(), nullptr));
}

int CatalogueRunTest::RunWizard(ModalScript& script) {
  int result = -1;
  bool played = script.Run([&] { result = run_(nullptr, connection()); });
  EXPECT_TRUE(played);
  // A result from a partly played script is discarded, so it cannot pass for a real one.
  return played ? result : -1;
}

}  // namespace dvtest
