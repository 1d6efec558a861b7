// A small wizard of the tests' own: one page with two answers (a title and a number), one
// generated template, and both answers in its parameter stream.
#pragma once

#include <string>

#include "wizards/framework/form_wizard.h"

namespace dvtest {

class TestWizard : public dv::FormWizard {
 public:
  TestWizard(void* parent, void* connection, dv::WebserverList* webservers, int pages = 1)
      : FormWizard(parent, connection, pages, "Zkušební průvodce",
                   "Jedna stránka, jedna šablona", webservers) {}

  bool CreatePages() override { return true; }
  bool Generate(void* owner) override;
  bool BuildSummary(void* owner) override;
  void Reset() override;
  int KindId() const override { return dv::kWizardInput; }
  int StreamVersion() const override { return 1; }
  bool Load(dv::SavedConfiguration& entry) override;
  bool Save(dv::SavedConfiguration& entry) override;

  // The answers of its page.
  std::string title;
  int count = 0;
  int resets = 0;
  static int all_resets;  // of every test wizard, for runs that destroy theirs
};

// Removes the webserver list's registry key (on Windows the machine's, which every test
// program shares).
void RemoveWebserverListKey();

}  // namespace dvtest
