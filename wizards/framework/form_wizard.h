// FormWizard: the common base of the form wizards. A wizard is a catalogue node (kind 1)
// and writes its answers to a parameter stream (Persistable). It collects answers on its
// own pages, builds a summary of the records of what it will generate, generates their
// texts and the HTML code of the user's page, and carries the records out.
//
// The pages are shown through the sheet seam (wizard_sheets.h): the windowed library shows
// real property sheets, tests script them. A page script presses Back on the first page
// with ReturnToCatalogue and Finish on the last with FinishPages; anything else cancels.
#pragma once

#include "common/pointer_array.h"
#include "designer/string_builder.h"
#include "wizards/framework/catalog_nodes.h"
#include "wizards/framework/generated_object.h"
#include "wizards/framework/saved_configuration.h"

namespace dv {

class WebserverList;

// Kinds of wizard (KindId, and the wizard type of a kept configuration).
enum FormWizardKind : int {
  kWizardInput = 1,
  kWizardEmail = 2,
  kWizardOutput = 3,
  kWizardSurvey = 4,
};

// Results of Run and RunFromLastPage.
inline constexpr int kRunCancelled = 0;
inline constexpr int kRunBackToCatalogue = -1;
inline constexpr int kRunSummaryBuilt = 1;

using GeneratedObjectArray = ObjectArray<GeneratedObject>;

class FormWizard : public WizardCatalogItem, public Persistable {
 public:
  FormWizard(void* parent, void* connection, int page_count, const char* title,
             const char* description, WebserverList* webservers);
  ~FormWizard() override;

  // Prepares the pages; false when they cannot be had.
  virtual bool CreatePages() = 0;
  // Shows the pages from the first one: kRunCancelled, kRunBackToCatalogue, or (after
  // Finish) kRunSummaryBuilt when BuildSummary succeeded and kRunCancelled when it failed.
  virtual int Run();
  // Drops the generated-object records, then shows the pages from the last one.
  virtual int RunFromLastPage();
  // Fills the texts of the records and the HTML code; true on success.
  virtual bool Generate(void* owner) = 0;
  // A step after the records were carried out.
  virtual bool Finish(void* owner) { return true; }
  // Sets the summary caption and adds the records the objects page lists.
  virtual bool BuildSummary(void* owner) = 0;
  // Drops the records, the summary caption and the HTML code and forgets the source
  // window; a derived wizard also clears its answers (and calls this one).
  virtual void Reset();
  virtual int KindId() const = 0;

  // Replaces the summary caption with a copy (null clears it).
  void SetSummaryCaption(const char* text);
  // A WWW object record (action 0, editable) named by MakeUniqueName from `name`.
  GeneratedObject* AddGeneratedWwwObject(const char* name, const char* description,
                                         int category);
  // A table or sequence record (action 0, the name unchanged, not editable).
  GeneratedObject* AddGeneratedObject(const char* name, const char* description, int category);
  // A summary line (action 2, not editable).
  GeneratedObject* AddActionLine(const char* name, const char* description);
  // Finds the role "Web_user" (none: false, no message) and carries out every record in
  // order; false at the first that fails.
  bool ExecuteGeneratedObjects(void* owner);
  // Appends the URL prefix of the dvcgi client for this application: "<%dv_url%>" when
  // dynamic, else from the selected webserver (none: nothing).
  void BuildClientUrl(StringBuilder& builder, bool dynamic) const;

  // The page scripts' buttons: Back on the first page, Finish on the last.
  void ReturnToCatalogue();
  void FinishPages() { cancelled_ = 0; }

  int page_count() const { return page_count_; }
  int start_page() const { return start_page_; }
  void* parent() const { return parent_; }
  void* connection() const { return connection_; }
  WebserverList* webservers() const { return webservers_; }
  const char* summary_caption() const { return summary_caption_; }
  StringBuilder& html_code() { return html_code_; }
  GeneratedObjectArray& generated() { return generated_; }
  void* source_window() const { return source_window_; }
  void set_source_window(void* window) { source_window_ = window; }
  bool keepable() const { return keepable_ != 0; }
  int cancelled() const { return cancelled_; }
  int back() const { return back_; }

 protected:
  void set_keepable(bool keepable) { keepable_ = keepable ? 1 : 0; }

 private:
  // Shows the pages from `start` and turns the flags into the result.
  int ShowPages(int start);
  GeneratedObject* AddRecord(const char* name, const char* description, int category,
                             int action, int editable);

  void* parent_;
  void* connection_;
  int page_count_;
  int start_page_ = 0;
  char* summary_caption_ = nullptr;
  StringBuilder html_code_;
  void* source_window_ = nullptr;
  GeneratedObjectArray generated_{kGeneratedObjectGrowth, kGeneratedObjectGrowth};
  int cancelled_ = 0;
  int back_ = 0;
  WebserverList* webservers_;
  int keepable_ = 1;
};

// Replaces every byte that is not an ASCII letter or digit, not '_' and not above 127 by
// '_', in place (accented letters in UTF-8 stay).
void MakeIdentifier(char* text);

}  // namespace dv
