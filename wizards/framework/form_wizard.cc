// The common operations of the form wizards.
#include "wizards/framework/form_wizard.h"

#include <cstring>
#include <new>

#include "designer/kernel_strings.h"
#include "dvkernel.h"
#include "wizards/framework/webserver_list.h"
#include "wizards/framework/wizard_sheets.h"

namespace dv {

// Shows a wizard's pages, turns the flags that the page scripts leave behind into one run result,
// and holds the records of what is to be generated. After Finish, BuildSummary of the derived
// wizard fills the record array through the Add methods; ExecuteGeneratedObjects later walks the
// same array, so the order of adding is the order of execution. The parent, connection and
// webserver list are plain pointers that are not freed here, so they must outlive the wizard.
FormWizard::FormWizard(void* parent, void* connection, int page_count, const char* title,
                       const char* description, WebserverList* webservers)
    : WizardCatalogItem(kCatalogWizard, title, description),
      parent_(parent),
      connection_(connection),
      page_count_(page_count),
      webservers_(webservers) {}

FormWizard::~FormWizard() {
  FreeKernelBlock(summary_caption_);
}

int FormWizard::ShowPages(int start) {
  if (page_count_ <= 0 || !CreatePages()) return kRunCancelled;
  start_page_ = start;
  // Both flags are set anew because one wizard can be shown repeatedly, and a Back from an earlier
  // run would otherwise decide this one. Starting as cancelled makes pages that end without
  // ReturnToCatalogue or FinishPages count as cancelled.
  cancelled_ = 1;
  back_ = 0;
  Sheets().ShowWizardPages(*this, start);
  if (back_) return kRunBackToCatalogue;
  if (cancelled_) return kRunCancelled;
  return BuildSummary(parent_) ? kRunSummaryBuilt : kRunCancelled;
}

int FormWizard::Run() {
  return ShowPages(0);
}

int FormWizard::RunFromLastPage() {
  // BuildSummary adds the records again after Finish, so keeping the old ones would list and
  // execute them twice. With three pages the run starts at index 2.
  generated_.Clear();
  return ShowPages(page_count_ - 1);
}

void FormWizard::Reset() {
  generated_.Clear();
  SetSummaryCaption(nullptr);
  html_code_.Clear();
  source_window_ = nullptr;
}

void FormWizard::SetSummaryCaption(const char* text) {
  // The old caption is freed before the copy is made, so the text must not point into it.
  FreeKernelBlock(summary_caption_);
  summary_caption_ = KernelDupString(text);
}

GeneratedObject* FormWizard::AddRecord(const char* name, const char* description, int category,
                                       int action, int editable) {
  auto* record = new (std::nothrow) GeneratedObject;
  if (record == nullptr) return nullptr;
  record->action = action;
  record->category = static_cast<uint8_t>(category);
  record->editable = editable;
  // Add comes last, so after either failure the record is still outside the array and is deleted
  // here.
  if (!record->SetDescription(description) || generated_.Add(record) < 0) {
    delete record;
    return nullptr;
  }
  // MakeUniqueName reads the record's action and category, so both must be set by now.
  if (action == kCreateObject && editable) {
    record->MakeUniqueName(connection_, name);
  } else {
    record->SetName(name);
  }
  return record;
}

GeneratedObject* FormWizard::AddGeneratedWwwObject(const char* name, const char* description,
                                                   int category) {
  return AddRecord(name, description, category, kCreateObject, 1);
}

GeneratedObject* FormWizard::AddGeneratedObject(const char* name, const char* description,
                                                int category) {
  return AddRecord(name, description, category, kCreateObject, 0);
}

GeneratedObject* FormWizard::AddActionLine(const char* name, const char* description) {
  return AddRecord(name, description, kDvCategoryWww, kSummaryLine, 0);
}

bool FormWizard::ExecuteGeneratedObjects(void* owner) {
  DvNumber role = DV_NO_NUMBER;
  // The role is looked up before the loop, so a missing role stops the run with no record carried
  // out.
  if (ObjectFind(connection_, kWebUserRole, kDvCategoryRole, &role) != 0) return false;
  for (int i = 0; i < generated_.Count(); ++i) {
    // Records done before a failure are not undone here; that is left to the caller's transaction.
    if (!generated_.At(i)->Execute(connection_, owner, role)) return false;
  }
  return true;
}

void FormWizard::BuildClientUrl(StringBuilder& builder, bool dynamic) const {
  if (dynamic) {
    builder.Append("<%dv_url%>");
    return;
  }
  const WebserverRecord* server = webservers_ != nullptr ? webservers_->Selected() : nullptr;
  if (server == nullptr) return;
  // With mapped extensions the URL starts directly at the quoted server and application names;
  // otherwise the alias and client program come first.
  if (!server->mapped_extensions) {
    builder.Append(server->alias);
    builder.Append("/");
    builder.Append(ClientProgramName(server->client_kind));
  }
  char application[DV_NAME_BUFFER] = {};
  char server_name[DV_NAME_BUFFER] = {};
  if (ApplicationInfoGet(connection_, nullptr, application, server_name) != 0) {
    application[0] = server_name[0] = '\0';
  }
  builder.Append("/`");
  builder.Append(server_name);
  builder.Append("`/`");
  builder.Append(application);
  builder.Append("`");
}

void FormWizard::ReturnToCatalogue() {
  back_ = 1;
  cancelled_ = 0;
}

void MakeIdentifier(char* text) {
  if (text == nullptr) return;
  for (char* p = text; *p != '\0'; ++p) {
    // Where char is signed, UTF-8 bytes would be negative and fail the test for above 127. The
    // length never changes: "a b-1" becomes "a_b_1".
    auto c = static_cast<unsigned char>(*p);
    bool keep = c > 127 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                (c >= 'A' && c <= 'Z');
    if (!keep) *p = '_';
  }
}

}  // namespace dv
