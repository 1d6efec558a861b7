// The rules of the final sheet's pages: renaming a generated WWW object (objects page), the
// generation itself, delivering the HTML code to a file and an external editor (HTML code
// page), and keeping the answers under a name (keep page).
#pragma once

#include <string>

#include "designer/dvcedit_settings.h"
#include "wizards/framework/form_wizard.h"
#include "wizards/framework/saved_configuration.h"
#include "wizards/framework/wizard_sheets.h"

namespace dv {

// Message box answer of Yes.
inline constexpr int kAnswerYes = 6;

// A new name typed for a generated record: only an editable record takes one; when a WWW
// object of that name exists the user is asked "WWW objekt tohoto jména už existuje.
// Přepsat jej?" and only Yes takes it. True when the record took the name.
bool RenameGeneratedObject(GeneratedObject& record, void* connection, void* owner,
                           const char* text);

// EnsureWebUserAndRole, then the generating dialog over GenerateInOneTransaction.
GenerationResult RunGenerationOf(void* owner, FormWizard& wizard);
// RunGenerationOf, true when it is kDone.
bool RunGeneration(void* owner, FormWizard& wizard);
// The steps themselves, with `owner` as the owner of their messages: Generate and
// ExecuteGeneratedObjects in one transaction, which a failure of either (or of the commit)
// rolls back so that no table, sequence or WWW object is left half made; then Finish.
GenerationResult GenerateInOneTransaction(void* owner, FormWizard& wizard);
// GenerateInOneTransaction, true when it is kDone.
bool RunGenerationSteps(void* owner, FormWizard& wizard);

// The command line that opens `path` in the editor `command` (trimmed): its first '%'
// replaced by the path, or without '%' the command, a blank and the path in double quotes.
// Empty when the command is empty.
std::string EditorCommandLine(const std::string& command, const std::string& path);

// The full path of `name` with `folder` as the current folder (a name that is already
// absolute stays as it is); empty when it cannot be had.
std::string ResolveHtmlFilePath(const std::string& name, const std::string& folder);
// The folder part of a full path (what the folder setting becomes).
std::string FolderOfPath(const std::string& path);

enum class HtmlFileResult { kWritten, kCannotCreate, kWriteFailed };
// Writes the page around `code` into `path` (its head declares charset utf-8), as
// WriteTextFile does.
HtmlFileResult WriteHtmlFile(const std::string& path, const char* code);
// The page text WriteHtmlFile writes.
std::string HtmlFileText(const char* code);
// The page text the HTML source window saves around its (edited) text.
std::string SourceWindowFileText(const std::string& text);
// Writes `text` into `path`, replacing a file that is there only once the whole text is
// written: after a failure no new file is left and an old one keeps its bytes.
HtmlFileResult WriteTextFile(const std::string& path, const std::string& text);

// The choices of the HTML code page.
struct HtmlOutputChoices {
  bool text_window = false;
  bool clipboard = false;
  bool save_to_file = false;
  bool external_editor = false;
  std::string file_name;
  std::string editor_command;
};
// What the page does next: stay (after a message), or move on after writing the file and
// with the steps that the window carries out (starting the editor with `editor_command_line`
// through CreateProcess, never a shell; the clipboard; the source window).
struct HtmlOutputPlan {
  bool stay = false;
  std::string full_path;          // of the written file
  std::string editor_command_line;  // empty: no editor to start
  bool copy_to_clipboard = false;
  bool show_source_window = false;
};
// The page's Next or Finish: an empty code moves on and touches nothing; otherwise the
// choices become the settings, then the file is written (see WriteHtmlFile) and the editor's
// command line made. Failures are reported to the user here.
HtmlOutputPlan DeliverHtmlCode(void* owner, const char* code, const HtmlOutputChoices& choices,
                               DvceditSettings& settings);

// The keep page's Finish.
enum class KeepResult {
  kKept,
  kNotKept,     // "&ne" is checked
  kEmptyName,   // "Zadejte pojmenování parametrů."
  kSaveFailed,  // "Nelze uschovat tyto parametry, ..."
  kNoMemory,
};
// Keeps the wizard's answers: into configuration `selected` (overwriting it) when it is a
// valid index, else into a new entry named `name` appended to the list. An overwrite saves
// into a fresh entry that takes the old one's place only when the save succeeded, so a
// failed save leaves the old configuration as it was.
KeepResult KeepAnswers(FormWizard& wizard, SavedConfigurationArray& configurations, bool keep,
                       int selected, const char* name, const char* description);

// The keep page's status line for a selected entry's name or a typed name.
std::string SaveStatusText(bool selected, const std::string& name);

}  // namespace dv
