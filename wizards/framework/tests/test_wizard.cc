// The tests' own wizard.
#include "test_wizard.h"

#include "dvkernel.h"
#include "platform/registry.h"

namespace dvtest {

// Implements a minimal wizard whose two answers pass through saving, loading and page generation,
// and counts its resets both per object and across all objects. BuildSummary has to run before
// Generate, since it adds the object that Generate fills. Save and Load must handle the answers in
// the same order.
int TestWizard::all_resets = 0;

void RemoveWebserverListKey() {
  platform::RegistryKey parent;
  if (parent.Open(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit",
                  true)) {
    (void)parent.DeleteSubkeyTree("FW Webserver List");
  }
}

bool TestWizard::BuildSummary(void* owner) {
  SetSummaryCaption("Zkušební stránka");
  return AddGeneratedWwwObject("zkouska", "šablona s titulkem", kDvCategoryWww) != nullptr;
}

bool TestWizard::Generate(void* owner) {
  // Without a summary there is no object to fill, so generation fails instead of reaching for
  // element 0.
  if (generated().Count() == 0) return false;
  dv::GeneratedObject* page = generated().At(0);
  // Clearing first lets Generate run repeatedly without piling up text.
  page->text.Clear();
  page->text.Append("<html><body><h1>");
  page->text.Append(title.c_str());
  page->text.Append("</h1></body></html>");
  html_code().Clear();
  html_code().Append("<a href=\"");
  BuildClientUrl(html_code(), false);
  html_code().Append("/`");
  html_code().Append(page->name);
  html_code().Append("`.htd\">");
  html_code().Append(title.c_str());
  html_code().Append("</a>\r\n");
  return true;
}

void TestWizard::Reset() {
  FormWizard::Reset();
  title.clear();
  count = 0;
  ++resets;
  ++all_resets;
}

bool TestWizard::Save(dv::SavedConfiguration& entry) {
  if (entry.error()) return false;
  entry.TakeTypeFrom(*this);
  entry.TakeVersionFrom(*this);
  entry.WriteString(title.c_str());
  entry.WriteInt(count);
  return !entry.error();
}

bool TestWizard::Load(dv::SavedConfiguration& entry) {
  if (entry.error()) return false;
  // The reset comes before the version check, so a refused version leaves blank answers and still
  // counts as a reset.
  Reset();
  if (!AcceptsVersion(entry.stream_version())) return false;
  char buffer[64];
  if (entry.ReadStringInto(buffer, sizeof buffer)) title = buffer;
  int32_t number = 0;
  if (entry.ReadInt(&number)) count = number;
  return !entry.error();
}

}  // namespace dvtest
